// The desktop record and the main window it describes.
#include "platform/desktop.h"

#include <windows.h>

#include <new>

#include "core/memory.h"
#include "core/scan.h"
#include "core/strings.h"

namespace {

// Creates the one desktop record, fills it with the screen's size and frame geometry, and opens
// the main window from it. JCreateDesktop sets this pointer before creating the window, because
// CreateMainWindow reads the screen size through it. Until then JTheDesktop returns null. The two
// derive functions convert between content and outer rectangles.
JDesktop* desktop = nullptr;

constexpr int kCaptionCapacity = 81; // 80 characters at most

int MainWindowMode() {
    char text[10];
    JLoadResourceText(101, sizeof text, text, "0");
    return static_cast<int>(JParseUnsigned(text));
}

HWND CreateMainWindow(HINSTANCE instance, int showCommand) {
    char caption[kCaptionCapacity];
    JLoadResourceText(100, sizeof caption, caption, "Test Application");
    JMainWindowLayout layout = JMainWindowLayoutFor(MainWindowMode(), desktop->screenWidth, desktop->screenHeight);
    HWND window = CreateWindowExA(0, kMainWindowClass, caption, layout.style, layout.x, layout.y, layout.width,
                                  layout.height, nullptr, nullptr, instance, nullptr);
    if (!window) return nullptr;
    // Clears the window's first extra bytes before showing it sends further messages to its
    // procedure.
    SetWindowLongA(window, 0, 0);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

} // namespace

JFrameGeometry JResetGeometry() {
    constexpr std::int16_t unset = 32767;
    return {unset, unset, unset, unset, unset, unset, unset, unset, 0, 0, 0, 0};
}

// Borders widen the content on both sides: left 100, width 200 and side borders of 4 give outer
// left 96 and width 208.
void JDeriveOuterFromContent(JFrameGeometry& g) {
    g.outerLeft = static_cast<std::int16_t>(g.contentLeft - g.leftBorder);
    g.outerTop = static_cast<std::int16_t>(g.contentTop - g.topBorder);
    g.outerWidth = static_cast<std::int16_t>(g.contentWidth + g.leftBorder + g.rightBorder);
    g.outerHeight = static_cast<std::int16_t>(g.contentHeight + g.topBorder + g.bottomBorder);
}

// The inverse of JDeriveOuterFromContent. Nothing is clamped: an outer width of 6 with side
// borders of 4 gives -2.
void JDeriveContentFromOuter(JFrameGeometry& g) {
    g.contentLeft = static_cast<std::int16_t>(g.outerLeft + g.leftBorder);
    g.contentTop = static_cast<std::int16_t>(g.outerTop + g.topBorder);
    g.contentWidth = static_cast<std::int16_t>(g.outerWidth - g.leftBorder - g.rightBorder);
    g.contentHeight = static_cast<std::int16_t>(g.outerHeight - g.topBorder - g.bottomBorder);
}

JMainWindowLayout JMainWindowLayoutFor(int mode, int screenWidth, int screenHeight) {
    // Only mode 0 gets a sizing frame and a maximize box.
    std::uint32_t style = mode == 0 ? WS_OVERLAPPEDWINDOW : WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Mode 1 parks the window to the right of the screen; the application
    // slides it into view.
    int x = mode == 1 ? screenWidth + 10 : 0;
    return {style | WS_CLIPCHILDREN, x, 0, screenWidth, screenHeight};
}

JDesktop* JTheDesktop() { return desktop; }

void JCreateDesktop(JInstanceHandle instance, int showCommand) {
    // Built in place in JAlloc's memory, with braces so that members without an initializer start
    // at zero.
    desktop = new (JAlloc(sizeof(JDesktop))) JDesktop{};
    desktop->geometry = JResetGeometry();
    HDC screen = GetDC(nullptr);
    desktop->screenWidth = static_cast<std::int16_t>(GetDeviceCaps(screen, HORZRES));
    desktop->screenHeight = static_cast<std::int16_t>(GetDeviceCaps(screen, VERTRES));
    ReleaseDC(nullptr, screen);
    JFrameGeometry& g = desktop->geometry;
    g.contentLeft = desktop->screenLeft;
    g.contentTop = desktop->screenTop;
    g.contentWidth = desktop->screenWidth;
    g.contentHeight = desktop->screenHeight;
    JDeriveOuterFromContent(g);
    // Creating and showing the window runs its procedure before this returns, so code called from
    // there finds mainWindow and the fields below not yet assigned.
    desktop->mainWindow = CreateMainWindow(instance, showCommand);
    desktop->instance = instance;
    desktop->minMainWidth = 250;
    desktop->minMainHeight = 250;
}
