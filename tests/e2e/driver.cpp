// Drives a running program's windows from outside, as the user's window
// system does. Run under Wine beside the program (same prefix):
//   kintavo-e2e-driver wait CLASS TIMEOUT_MS   prints "left top right bottom"
//   kintavo-e2e-driver close CLASS             the close box: WM_SYSCOMMAND SC_CLOSE
//   kintavo-e2e-driver move CLASS X Y          moves the window (for screenshots)
//   kintavo-e2e-driver button TEXT TIMEOUT_MS  prints the screen centre "x y" of a
//                                              visible push button with that text
//   kintavo-e2e-driver focus CLASS             brings the window to the front with the keyboard
//   kintavo-e2e-driver hook N [TEXT]           runs the program's test hook N with TEXT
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

struct ButtonSearch {
    const char* text;
    HWND found;
};

BOOL CALLBACK MatchButton(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ButtonSearch*>(data);
    char name[16] = {}, text[128] = {};
    GetClassNameA(child, name, sizeof name);
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(name, "Button") == 0 && std::strcmp(text, search->text) == 0 && IsWindowVisible(child)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK SearchTopLevel(HWND window, LPARAM data) {
    if (IsWindowVisible(window)) EnumChildWindows(window, MatchButton, data);
    return reinterpret_cast<ButtonSearch*>(data)->found ? FALSE : TRUE;
}

// A visible push button with exactly this text, in any top-level window.
int Button(const char* text, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        ButtonSearch search{text, nullptr};
        EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            RECT rect;
            GetWindowRect(search.found, &rect);
            std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            return 0;
        }
        if (GetTickCount() - start >= timeoutMs) return 1;
        Sleep(50);
    }
}

int Focus(const char* windowClass) {
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    return SetFocus(window) || GetForegroundWindow() == window ? 0 : 1;
}

// Waits for the program's hook window, then sends the hook with its text.
int Hook(int number, const char* text) {
    HWND window = nullptr;
    for (DWORD start = GetTickCount(); !window && GetTickCount() - start < 30000; Sleep(50))
        window = FindWindowExA(HWND_MESSAGE, nullptr, "KintavoTestHooks", nullptr);
    if (!window) return 1;
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(number), static_cast<DWORD>(std::strlen(text) + 1),
                        const_cast<char*>(text)};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL, 30000, &result))
        return 1;
    return result ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "wait") == 0) return Wait(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return Close(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "move") == 0) return Move(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "button") == 0) return Button(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "focus") == 0) return Focus(argv[2]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "hook") == 0) return Hook(std::atoi(argv[2]), argc == 4 ? argv[3] : "");
    std::fprintf(stderr, "usage: kintavo-e2e-driver wait CLASS MS | close CLASS | move CLASS X Y | button TEXT MS | focus CLASS\n"
                         "       | hook N [TEXT]\n");
    return 2;
}
