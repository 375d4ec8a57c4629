#include "tests/hooked/hook_window.h"

#include <windows.h>

namespace {

constexpr const char* kHookClass = "KintavoTestHooks";
constexpr int kHookCount = 8;

struct Hook {
    TestHookFunction function = nullptr;
    void* user = nullptr;
};

Hook hooks[kHookCount + 1];
HWND hookWindow = nullptr;

// The text arrives with its terminator, or not at all.
LRESULT OnCopyData(const COPYDATASTRUCT* data) {
    const ULONG_PTR number = data->dwData;
    if (number < 1 || number > kHookCount || !hooks[number].function) return 0;
    const char* text = "";
    if (data->cbData > 0 && data->lpData && static_cast<const char*>(data->lpData)[data->cbData - 1] == 0)
        text = static_cast<const char*>(data->lpData);
    hooks[number].function(text, hooks[number].user);
    return 1;
}

LRESULT CALLBACK HookProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

void MakeHookWindow() {
    if (hookWindow) return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HookProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kHookClass;
    RegisterClassA(&windowClass);
    hookWindow = CreateWindowExA(0, kHookClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
}

} // namespace

void SetTestHook(int number, TestHookFunction function, void* user) {
    if (number < 1 || number > kHookCount) return;
    MakeHookWindow();
    hooks[number] = {function, user};
}

void EndTestHooks() {
    if (hookWindow) DestroyWindow(hookWindow);
    hookWindow = nullptr;
    for (Hook& hook : hooks) hook = Hook{};
}
