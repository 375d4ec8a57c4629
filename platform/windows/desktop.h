// The desktop: the one platform main window of class JMainWindow that hosts
// every framework window, and the display it sits on.
#pragma once

#include <cstdint>

#include "core/display_scale.h"
#include "core/frame_geometry.h"
#include "core/platform_handles.h"

struct JDesktop {
    std::int16_t kind = 3; // a JWindow has 1
    std::uint8_t marker = 1;
    JFrameGeometry geometry{};
    JWindowHandle mainWindow = nullptr;
    JInstanceHandle instance = nullptr;
    bool minimized = false;
    // Left and top stay 0; width and height are the display's resolution.
    std::int16_t screenLeft = 0, screenTop = 0, screenWidth = 0, screenHeight = 0;
    // The main window's outer top-left in screen coordinates.
    std::int16_t originX = 0, originY = 0;
    // The main window's minimum tracking size.
    std::int16_t minMainWidth = 250, minMainHeight = 250;
    // The main window's dpi, which every framework window is laid out at.
    std::int16_t dpi = kBaseDpi;
};

// The framework's desktop; null before framework start.
JDesktop* JTheDesktop();

// Allocates the desktop and creates the main window (framework start).
void JCreateDesktop(JInstanceHandle instance, int showCommand);

// Main window mode from string 101: 0 a sizable overlapped window, any other
// a fixed one; mode 1 also parks it to the right of the screen.
struct JMainWindowLayout {
    std::uint32_t style;
    int x, y, width, height;
};

JMainWindowLayout JMainWindowLayoutFor(int mode, int screenWidth, int screenHeight);

// Registers the window classes of the framework (only the first instance).
void JRegisterWindowClasses(JInstanceHandle instance);

// Class name of the main window.
inline constexpr const char* kMainWindowClass = "JMainWindow";

// The main window through the desktop. Positions and sizes are of its
// content; positions on the screen.
void JSetMainWindowCaption(const char* caption);
// Its content at (x, y) with this size, shown in its current state without
// activating it (also while minimized: the normal placement changes).
void JPlaceMainWindow(int x, int y, int width, int height);
void JSizeMainWindow(int width, int height); // keeping its position
void JMoveMainWindow(int x, int y); // keeping its content size
void JSetMainWindowMinSize(std::int16_t width, std::int16_t height);
bool JMainWindowMinimized();
