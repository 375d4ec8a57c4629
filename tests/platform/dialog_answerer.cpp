/*
 * A thread looks for a visible dialog with the given title every 20 ms, lets the optional callback
 * inspect it and posts the button's command; asking for the result or destroying the object first
 * waits for that thread to finish.
 */
#include "tests/platform/dialog_answerer.h"

#include <utility>

DialogAnswerer::DialogAnswerer(const char* title, int button, std::function<void(HWND)> inspect, DWORD timeoutMs)
    : title_(title) {
    thread_ = std::thread([this, button, inspect = std::move(inspect), timeoutMs] {
        DWORD start = GetTickCount();
        // The unsigned difference stays right even when the tick count wraps round to 0.
        while (GetTickCount() - start < timeoutMs) {
            HWND dialog = FindWindowA("#32770", title_.c_str());
            if (dialog && IsWindowVisible(dialog)) {
                if (inspect) inspect(dialog);
                seen_ = true;
                PostMessageA(dialog, WM_COMMAND, button, 0);
                return;
            }
            Sleep(20);
        }
    });
}

DialogAnswerer::~DialogAnswerer() { Join(); }

void DialogAnswerer::Join() {
    if (thread_.joinable()) thread_.join();
}

bool DialogAnswerer::Seen() {
    Join();
    return seen_;
}
