// Drives a running program's windows from outside, as the user's window
// system does. Run under Wine beside the program (same prefix):
//   kintavo-e2e-driver wait CLASS TIMEOUT_MS   prints "left top right bottom"
//   kintavo-e2e-driver close CLASS             the close box: WM_SYSCOMMAND SC_CLOSE
//   kintavo-e2e-driver move CLASS X Y          moves the window (for screenshots)
// Exit code 0 on success, 1 when the window is not there, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HWND WaitForWindow(const char* windowClass, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindWindowA(windowClass, nullptr)) return window;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

int Wait(const char* windowClass, DWORD timeoutMs) {
    HWND window = WaitForWindow(windowClass, timeoutMs);
    if (!window) return 1;
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

// What the close box does: the system close command, handled by the window.
int Close(const char* windowClass) {
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window) return 1;
    return PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

int Move(const char* windowClass, int x, int y) {
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window) return 1;
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "wait") == 0) return Wait(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return Close(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "move") == 0) return Move(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: kintavo-e2e-driver wait CLASS MS | close CLASS | move CLASS X Y\n");
    return 2;
}
