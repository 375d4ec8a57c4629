// The desktop record and the main window it describes.
#include "platform/windows/desktop.h"

#include <windows.h>

#include <new>

#include "core/memory.h"
#include "core/scan.h"
#include "core/strings.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/window_dpi.h"

namespace {

JDesktop* desktop = nullptr;

constexpr int kCaptionCapacity = 81; // 80 characters at most

// The "0" passed as the default text stands for mode 0, the sizable window.
int MainWindowMode() {
    char text[10];
    JLoadResourceText(ResourceNumber(JResourceString::MainWindowMode), sizeof text, text, "0");
    return static_cast<int>(JParseUnsigned(text));
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand) {
    char caption[kCaptionCapacity];
    JLoadResourceText(ResourceNumber(JResourceString::MainWindowCaption), sizeof caption, caption, "Test Application");
    // Uses the screen size from the desktop record, so JCreateDesktop has to fill it in before
    // calling this function.
    JMainWindowLayout layout = JMainWindowLayoutFor(MainWindowMode(), desktop->screenWidth, desktop->screenHeight);
    HWND window = CreateWindowExW(0, JWideText(kMainWindowClass).get(), JWideText(caption).get(), layout.style,
                                  layout.x, layout.y, layout.width, layout.height, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    // The place where a child window keeps its JWindow stays zero, as the main window has none.
    SetWindowLongA(window, 0, 0);
    // Bound before it is shown, so its procedure learns the borders and
    // follows its position from now on.
    desktop->mainWindow = window;
    // Forces a new non-client size computation. Those sent during creation taught nothing, because
    // OnNonClientSize compares the handle with desktop->mainWindow, which was still null.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

} // namespace

JMainWindowLayout JMainWindowLayoutFor(int mode, int screenWidth, int screenHeight) {
    // The fixed style leaves out the sizing border and the maximize box.
    std::uint32_t style = mode == 0 ? WS_OVERLAPPEDWINDOW : WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Mode 1 parks the window to the right of the screen; the application
    // slides it into view.
    int x = mode == 1 ? screenWidth + 10 : 0;
    // Clipping the children keeps the main window's own painting from drawing over the framework
    // windows inside it.
    return {style | WS_CLIPCHILDREN, x, 0, screenWidth, screenHeight};
}

JDesktop* JTheDesktop() { return desktop; }

void JCreateDesktop(JInstanceHandle instance, int showCommand) {
    // The global is set before the main window is created, because that window's procedure already
    // asks for the desktop during creation.
    desktop = new (JAlloc(sizeof(JDesktop))) JDesktop{};
    desktop->geometry = JResetGeometry();
    HDC screen = GetDC(nullptr);
    desktop->screenWidth = static_cast<std::int16_t>(GetDeviceCaps(screen, HORZRES));
    desktop->screenHeight = static_cast<std::int16_t>(GetDeviceCaps(screen, VERTRES));
    ReleaseDC(nullptr, screen);
    // Until the main window reports its real position, the content is taken to be the whole
    // screen.
    JFrameGeometry& g = desktop->geometry;
    g.contentLeft = desktop->screenLeft;
    g.contentTop = desktop->screenTop;
    g.contentWidth = desktop->screenWidth;
    g.contentHeight = desktop->screenHeight;
    JDeriveOuterFromContent(g);
    // CreateMainWindow has already stored the handle on success; if creation fails, this leaves it
    // null.
    desktop->mainWindow = CreateMainWindow(instance, showCommand);
    desktop->instance = instance;
    // Needs the window to exist, so it comes after the creation.
    desktop->dpi = JPlatformWindowDpi(desktop->mainWindow);
    desktop->minMainWidth = 250;
    desktop->minMainHeight = 250;
}
