// Drives a running program's windows from outside, as the user's window
// system does. Run under Wine beside the program (same prefix):
//   kintavo-e2e-driver wait CLASS TIMEOUT_MS   prints "left top right bottom"
//   kintavo-e2e-driver close CLASS             the close box: WM_SYSCOMMAND SC_CLOSE
//   kintavo-e2e-driver move CLASS X Y          moves the window (for screenshots)
//   kintavo-e2e-driver client CLASS            prints the client area's top-left "x y" on the screen
//   kintavo-e2e-driver button TEXT TIMEOUT_MS  prints the screen centre "x y" of a
//                                              visible push button with that text
//   kintavo-e2e-driver button-state TEXT MS    prints "enabled" or "disabled" for it
//   kintavo-e2e-driver button-rect TEXT MS     prints its "left top right bottom" on the screen
//   kintavo-e2e-driver focus CLASS             brings the window to the front with the keyboard
//   kintavo-e2e-driver hook N [TEXT]           runs the hooked build's test hook N with TEXT
//   kintavo-e2e-driver message-windows         prints the class of every message-only window, one a line
//   kintavo-e2e-driver caption CLASS           prints the window's caption
// Any top-level window, found by a visible push button in it:
//   kintavo-e2e-driver x-window TEXT MS        prints its X window (for xdotool)
//   kintavo-e2e-driver close-of TEXT           its close box: WM_SYSCOMMAND SC_CLOSE
//   kintavo-e2e-driver field TEXT              prints the text of its first edit field
// The clipboard, as another program changes it:
//   kintavo-e2e-driver clipboard [TEXT]        holds TEXT from now on (nothing without it)
// Texts are printed in UTF-8.
// Dialogs and message boxes (class #32770), found by their title:
//   kintavo-e2e-driver dialog TITLE TIMEOUT_MS  waits for it, prints "left top right bottom"
//   kintavo-e2e-driver gone TITLE TIMEOUT_MS    waits until none is left
//   kintavo-e2e-driver text TITLE ID            prints control ID's text (65535: a message box's)
//   kintavo-e2e-driver items TITLE ID           prints a list box's entries, one a line
//   kintavo-e2e-driver selected TITLE ID        prints a list box's selected entry, followed by
//                                              " (out of view)" when it is scrolled away
//   kintavo-e2e-driver enabled TITLE ID         prints 1 or 0
//   kintavo-e2e-driver centre TITLE ID          prints the control's centre "x y" on the screen
//   kintavo-e2e-driver entry TITLE ID INDEX     prints the centre of a list box's entry on the screen
//   kintavo-e2e-driver set-text TITLE ID TEXT   puts TEXT (any characters) into control ID, as pasting would
// Exit code 0 on success, 1 when the window is not there, 2 on bad usage.
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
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

// Prints the window's outer rectangle on the screen, "left top right bottom".
int PrintRect(HWND window) {
    if (!window) return 1;
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

// A window's centre on the screen, where a click lands on it.
int PrintCentre(HWND window) {
    if (!window) return 1;
    RECT rect;
    GetWindowRect(window, &rect);
    std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}

int Wait(const char* windowClass, DWORD timeoutMs) { return PrintRect(WaitForWindow(windowClass, timeoutMs)); }

// What the close box does: the system close command, handled by the window.
int Close(const char* windowClass) {
    HWND window = FindWindowA(windowClass, nullptr);
    if (!window) return 1;
    return PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

// The client area's top-left on the screen; the menu bar lies just above it,
// wherever the window's frame puts it.
int ClientOrigin(const char* windowClass) {
    HWND window = FindWindowA(windowClass, nullptr);
    POINT p{0, 0};
    if (!window || !ClientToScreen(window, &p)) return 1;
    std::printf("%ld %ld\n", p.x, p.y);
    return 0;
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

// A visible push button with exactly this text, in any top-level window,
// waited for up to `timeoutMs`; null when none appeared.
HWND FindButton(const char* text, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        ButtonSearch search{text, nullptr};
        EnumWindows(SearchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

int Button(const char* text, DWORD timeoutMs) { return PrintCentre(FindButton(text, timeoutMs)); }

// The top-level window that holds the button, or null.
HWND WindowOfButton(const char* text, DWORD timeoutMs) {
    HWND button = FindButton(text, timeoutMs);
    return button ? GetAncestor(button, GA_ROOT) : nullptr;
}

// Wine keeps the X window of a top-level window in this property.
int XWindow(const char* text, DWORD timeoutMs) {
    HWND window = WindowOfButton(text, timeoutMs);
    auto x = window ? reinterpret_cast<std::uintptr_t>(GetPropA(window, "__wine_x11_whole_window")) : 0;
    if (!x) return 1;
    std::printf("%lu\n", static_cast<unsigned long>(x));
    return 0;
}

int CloseOf(const char* text) {
    HWND window = WindowOfButton(text, 0);
    return window && PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

int PrintText(HWND window);

int Field(const char* text) {
    HWND window = WindowOfButton(text, 0);
    return window ? PrintText(FindWindowExA(window, nullptr, "Edit", nullptr)) : 1;
}

int Clipboard(const char* text) {
    if (!OpenClipboard(nullptr)) return 1;
    EmptyClipboard();
    bool held = true;
    if (text) {
        std::size_t size = std::strlen(text) + 1;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        if (void* bytes = memory ? GlobalLock(memory) : nullptr) {
            std::memcpy(bytes, text, size);
            GlobalUnlock(memory);
        }
        held = memory && SetClipboardData(CF_TEXT, memory);
    }
    CloseClipboard();
    return held ? 0 : 1;
}

int ButtonState(const char* text, DWORD timeoutMs) {
    HWND button = FindButton(text, timeoutMs);
    if (!button) return 1;
    std::printf("%s\n", IsWindowEnabled(button) ? "enabled" : "disabled");
    return 0;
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

int MessageWindows() {
    for (HWND window = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
         window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr)) {
        char name[256] = "";
        GetClassNameA(window, name, sizeof name);
        std::printf("%s\n", name);
    }
    return 0;
}

constexpr const char* kDialogClass = "#32770";

HWND WaitForDialog(const char* title, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        HWND dialog = FindWindowA(kDialogClass, title);
        if (dialog && IsWindowVisible(dialog)) return dialog;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

int Dialog(const char* title, DWORD timeoutMs) { return PrintRect(WaitForDialog(title, timeoutMs)); }

BOOL CALLBACK FindEnabled(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

// Gone, and the program takes input again: a closed dialog keeps the
// windows under it disabled until its modal loop has returned.
int Gone(const char* title, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    HWND dialog = FindWindowA(kDialogClass, title);
    DWORD thread = dialog ? GetWindowThreadProcessId(dialog, nullptr) : 0;
    while (FindWindowA(kDialogClass, title)) {
        if (GetTickCount() - start >= timeoutMs) return 1;
        Sleep(20);
    }
    for (bool found = thread == 0; !found; Sleep(20)) {
        EnumThreadWindows(thread, FindEnabled, reinterpret_cast<LPARAM>(&found));
        if (!found && GetTickCount() - start >= timeoutMs) return 1;
    }
    return 0;
}

HWND Control(const char* title, int id) {
    HWND dialog = FindWindowA(kDialogClass, title);
    return dialog ? GetDlgItem(dialog, id) : nullptr;
}

// Texts come as wide ones, intact across processes, and are printed in
// UTF-8.
void PrintWide(const wchar_t* wide, const char* after) {
    char text[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    std::printf("%s%s\n", text, after);
}

// A control's text, asked of the control.
int PrintText(HWND window) {
    if (!window) return 1;
    wchar_t text[1024] = L"";
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    PrintWide(text, "");
    return 0;
}

// A window's caption (across processes the system answers for it).
int PrintCaption(HWND window) {
    if (!window) return 1;
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    PrintWide(text, "");
    return 0;
}

void PrintEntry(HWND list, LRESULT index, const char* after) {
    wchar_t wide[MAX_PATH] = L"";
    if (SendMessageW(list, LB_GETTEXTLEN, index, 0) >= MAX_PATH) return;
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(wide));
    PrintWide(wide, after);
}

int Items(const char* title, int id) {
    HWND list = Control(title, id);
    if (!list) return 1;
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) PrintEntry(list, i, "");
    return 0;
}

// The entry the user sees selected; exit 1 without a selection.
int Selected(const char* title, int id) {
    HWND list = Control(title, id);
    if (!list) return 1;
    LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return 1;
    // Entries are of one height, the first visible one at the top.
    RECT client;
    GetClientRect(list, &client);
    LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    bool inView = height > 0 && index >= top && (index - top + 1) * height <= client.bottom;
    PrintEntry(list, index, inView ? "" : " (out of view)");
    return 0;
}

int Enabled(const char* title, int id) {
    HWND control = Control(title, id);
    if (!control) return 1;
    std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
    return 0;
}

int Centre(const char* title, int id) { return PrintCentre(Control(title, id)); }

// Entries are of one height; the first visible one is at the top.
int Entry(const char* title, int id, int index) {
    HWND list = Control(title, id);
    if (!list) return 1;
    LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    if (height <= 0 || top == LB_ERR) return 1;
    POINT point{4, static_cast<LONG>((index - top) * height + height / 2)};
    ClientToScreen(list, &point);
    std::printf("%ld %ld\n", point.x, point.y);
    return 0;
}

// The text comes from the wide command line: the ANSI one holds only the
// code page's characters.
int SetText(const char* title, int id) {
    HWND control = Control(title, id);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!control || !arguments || count != 5) return 1;
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arguments[4]));
    LocalFree(arguments);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "wait") == 0) return Wait(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) return Close(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "client") == 0) return ClientOrigin(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "move") == 0) return Move(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "button") == 0) return Button(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "button-rect") == 0)
        return PrintRect(FindButton(argv[2], std::strtoul(argv[3], nullptr, 10)));
    if (argc == 4 && std::strcmp(argv[1], "button-state") == 0)
        return ButtonState(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "focus") == 0) return Focus(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "x-window") == 0) return XWindow(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 3 && std::strcmp(argv[1], "close-of") == 0) return CloseOf(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "field") == 0) return Field(argv[2]);
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "clipboard") == 0) return Clipboard(argc == 3 ? argv[2] : nullptr);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "hook") == 0) return Hook(std::atoi(argv[2]), argc == 4 ? argv[3] : "");
    if (argc == 2 && std::strcmp(argv[1], "message-windows") == 0) return MessageWindows();
    if (argc == 3 && std::strcmp(argv[1], "caption") == 0) return PrintCaption(FindWindowA(argv[2], nullptr));
    if (argc == 4 && std::strcmp(argv[1], "dialog") == 0) return Dialog(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "gone") == 0) return Gone(argv[2], std::strtoul(argv[3], nullptr, 10));
    if (argc == 4 && std::strcmp(argv[1], "text") == 0) return PrintText(Control(argv[2], std::atoi(argv[3])));
    if (argc == 4 && std::strcmp(argv[1], "items") == 0) return Items(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "selected") == 0) return Selected(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "enabled") == 0) return Enabled(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "centre") == 0) return Centre(argv[2], std::atoi(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "entry") == 0) return Entry(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 5 && std::strcmp(argv[1], "set-text") == 0) return SetText(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: kintavo-e2e-driver wait CLASS MS | close CLASS | move CLASS X Y | button TEXT MS | button-state TEXT MS\n"
                         "       | button-rect TEXT MS | focus CLASS | hook N [TEXT] | message-windows\n"
                         "       | caption CLASS | x-window TEXT MS | close-of TEXT | field TEXT | clipboard [TEXT]\n"
                         "       | dialog TITLE MS | gone TITLE MS\n"
                         "       | text TITLE ID | items TITLE ID | selected TITLE ID | enabled TITLE ID | centre TITLE ID | entry TITLE ID INDEX\n"
                         "       | set-text TITLE ID TEXT\n");
    return 2;
}
