// A small program on the framework for the window scenarios: it shows
// framework windows and reports on standard output what it was given.
//
//   window_probe cover      a class-0 pop-up over the whole screen; prints
//                           "shown" once painted and "down X Y" (screen
//                           coordinates) for the first press, then ends
//   window_probe place      the main window's content at (60, 40), 700 by
//                           500, with a red child window and a blue modal
//                           alert; prints the platform's rectangles, then
//                           "shown" once both are painted
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/colour.h"
#include "platform/desktop.h"
#include "platform/draw_state.h"
#include "platform/drawing.h"
#include "platform/event_loop.h"
#include "platform/framework.h"
#include "platform/window.h"

namespace {

int paintsWanted = 0;

void Report(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void CountPaint() {
    if (--paintsWanted == 0) Report("shown");
}

void ReportPress(JWindow* window, std::uint16_t, std::int16_t x, std::int16_t y) {
    POINT screen{x, y};
    ClientToScreen(window->handle, &screen);
    char line[64];
    std::snprintf(line, sizeof line, "down %ld %ld", screen.x, screen.y);
    Report(line);
    JCloseWindow(window);
    JStopEventLoop();
}

void PaintOnce(JWindow*) {
    static bool painted = false;
    if (!painted) CountPaint();
    painted = true;
}

void Fill(JWindow* window, JColour colour) {
    static JDrawState* state = JNewState();
    JSelectState(state);
    JSetForeColour(colour);
    JFillRect(JLocalContentRect(window));
}

bool childPainted = false, alertPainted = false;

void DrawChild(JWindow* window) {
    Fill(window, {65535, 0, 0});
    if (!childPainted) CountPaint();
    childPainted = true;
}

void DrawAlert(JWindow* window) {
    Fill(window, {0, 0, 65535});
    if (!alertPainted) CountPaint();
    alertPainted = true;
}

// "name left top right bottom" of the client and outer rectangles on the screen.
void ReportRects(const char* name, HWND handle) {
    RECT outer, client;
    GetWindowRect(handle, &outer);
    GetClientRect(handle, &client);
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    char line[160];
    std::snprintf(line, sizeof line, "%s %ld %ld %ld %ld %ld %ld %ld %ld", name, client.left, client.top, client.right,
                  client.bottom, outer.left, outer.top, outer.right, outer.bottom);
    Report(line);
}

void Cover() {
    const JDesktop* desktop = JTheDesktop();
    JSelectWindowClass(200);
    JWindow* cover = JCreateWindow(nullptr, "", kWindowFreePlacement | kWindowModal | kWindowPopup,
                                   static_cast<std::int16_t>(-desktop->originX),
                                   static_cast<std::int16_t>(-desktop->originY), desktop->screenWidth,
                                   desktop->screenHeight);
    JSetWindowHandler(cover, JWindowEvent::draw, PaintOnce);
    JSetWindowHandler(cover, JWindowEvent::mouseDown, ReportPress);
    paintsWanted = 1;
    JShowWindowInFront(cover);
}

void Place() {
    JPlaceMainWindow(60, 40, 700, 500);
    JEventPass(nullptr);
    JWindow* child = JNewWindow(nullptr, "Child", 0);
    JSetWindowHandler(child, JWindowEvent::draw, DrawChild);
    JWindow* alert = JCreateWindow(nullptr, "Alert", 0x828, 0, 0, 200, 80);
    JPlaceAlert(alert);
    JSetWindowHandler(alert, JWindowEvent::draw, DrawAlert);
    ReportRects("main", JTheDesktop()->mainWindow);
    ReportRects("child", child->handle);
    ReportRects("alert", alert->handle);
    paintsWanted = 2;
    JShowWindow(child);
    JShowWindow(alert);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    JStartFramework(instance, previous, GetCommandLineA(), show);
    const char* line = GetCommandLineA();
    if (std::strstr(line, " cover")) Cover();
    else Place();
    JRunEventLoop();
    JEndFramework();
    return 0;
}
