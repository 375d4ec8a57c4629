#include "tests/hooked/clicks_taken.h"

#include <windows.h>

namespace {

HHOOK hook = nullptr;
unsigned clicks = 0;

// Called for every message the thread takes, also through a peek.
LRESULT CALLBACK CountTaken(int code, WPARAM removed, LPARAM data) {
    if (code == HC_ACTION && removed == PM_REMOVE && reinterpret_cast<const MSG*>(data)->message == WM_LBUTTONUP)
        ++clicks;
    return CallNextHookEx(hook, code, removed, data);
}

} // namespace

void CountClicksTaken() {
    if (!hook) hook = SetWindowsHookExA(WH_GETMESSAGE, CountTaken, nullptr, GetCurrentThreadId());
}

void EndCountingClicks() {
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

unsigned ClicksTaken() { return clicks; }
