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
//   window_probe controls   every control kind in a window; prints the push
//                           button's, the "Loop" check box's and the pop-up's
//                           rectangles, "shown", then "pushed", "picked N",
//                           "checked 1" (which opens an alert) and
//                           "answered 0" or "answered 1"
//   window_probe keys       the main window at (60, 40), Ctrl+Shift+Space
//                           registered as a hot key ("registered 1" or "0");
//                           prints "pressed" for each press it reports,
//                           "polled" each time the key state, looked at every
//                           50 ms, shows the three keys newly held, and
//                           "looked N" after its Nth look, so a scenario can
//                           tell how often it has really looked
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/colour.h"
#include "core/timers.h"
#include "platform/controls/alert.h"
#include "platform/controls/controls.h"
#include "platform/controls/popup_view.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/input/async_keys.h"
#include "platform/input/hot_keys.h"
#include "platform/input/modifier_keys.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"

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

// "name left top right bottom" of a view on the screen.
void ReportView(const char* name, JView* view) {
    POINT corner{view->x, view->y};
    ClientToScreen(view->window->handle, &corner);
    char line[160];
    std::snprintf(line, sizeof line, "%s %ld %ld %ld %ld", name, corner.x, corner.y, corner.x + view->width,
                  corner.y + view->height);
    Report(line);
}

JView* AddView(const JViewClass* viewClass, JWindow* window, std::int16_t x, std::int16_t y) {
    return JNewRootView(viewClass, window, x, y);
}

JView* AddButton(JWindow* window, std::int16_t x, std::int16_t y, const char* title, bool enabled) {
    JView* button = AddView(&JPushButton, window, x, y);
    JSetPushButtonTitle(button, title);
    JFitView(button);
    JSetViewEnabled(button, enabled);
    return button;
}

JView* AddToggle(const JViewClass* viewClass, JWindow* window, std::int16_t x, std::int16_t y, const char* title,
                 bool checked, bool enabled) {
    JView* toggle = AddView(viewClass, window, x, y);
    JSetToggleTitle(toggle, title);
    JFitView(toggle);
    JSetToggleChecked(toggle, checked, false);
    JSetViewEnabled(toggle, enabled);
    return toggle;
}

JView* AddLabel(JWindow* window, std::int16_t x, std::int16_t y, const char* text, bool enabled) {
    JView* label = AddView(&JLabelView, window, x, y);
    JSetLabelText(label, text);
    JFitView(label);
    JSetViewEnabled(label, enabled);
    return label;
}

void ButtonPushed(JView*) { Report("pushed"); }

void Picked(JView*, std::int16_t index) {
    char line[32];
    std::snprintf(line, sizeof line, "picked %d", index);
    Report(line);
}

void AlertAnswered(void*, std::uint8_t first) { Report(first ? "answered 1" : "answered 0"); }

void Toggled(JView*, bool checked) {
    Report(checked ? "checked 1" : "checked 0");
    if (checked) JAlertAsync(nullptr, nullptr, 130, "Save the changes to the animation?", "Save", "Discard",
                             AlertAnswered, nullptr);
}

void ShowViews(JWindow* window) {
    for (std::uint16_t i = 0; i < window->rootViewCount; ++i) JShowView(window->rootViews[i]);
}

// Every control kind enabled, disabled and checked; the enabled push button
// and the "Loop" check box report their actions, and checking "Loop" opens
// a two-button alert.
void Controls() {
    JPlaceMainWindow(60, 40, 700, 500);
    JEventPass(nullptr);
    JWindow* window = JCreateWindow(nullptr, "Controls", kWindowFillBackground, 100, 40, 420, 220);
    JView* push = AddButton(window, 10, 10, "Press", true);
    JSetPushButtonDefault(push, true);
    JSetPushButtonAction(push, ButtonPushed);
    AddButton(window, 100, 10, "Disabled", false);
    JView* loop = AddToggle(&JCheckBox, window, 10, 50, "Loop", false, true);
    JSetToggleAction(loop, Toggled);
    AddToggle(&JCheckBox, window, 100, 50, "Border", true, true);
    AddToggle(&JCheckBox, window, 200, 50, "Cursor", true, false);
    AddToggle(&JRadioButton, window, 10, 80, "25%", false, true);
    AddToggle(&JRadioButton, window, 100, 80, "44%", true, true);
    AddToggle(&JRadioButton, window, 200, 80, "100%", false, false);
    AddLabel(window, 10, 115, "Label", true);
    AddLabel(window, 100, 115, "Dimmed label", false);
    JView* text = AddView(&JTextView, window, 10, 140);
    JSetTextViewText(text, "A multi-line text view wraps its words.");
    JFitView(text);
    const char* rates[] = {"5 fps", "10 fps", nullptr, "20 fps", "40 fps"};
    JView* popup = AddView(&JPopupView, window, 200, 140);
    JSetPopupItems(popup, 5, rates);
    JSetPopupSelection(popup, 1);
    JFitView(popup);
    JSetPopupAction(popup, Picked);
    JView* icon = AddView(&JIconView, window, 360, 10);
    JSetIconPicture(icon, 130);
    ShowViews(window);
    ReportView("push", push);
    ReportView("loop", loop);
    ReportView("popup", popup);
    paintsWanted = 1;
    JSetWindowHandler(window, JWindowEvent::draw, PaintOnce);
    JShowWindowInFront(window);
}

void ReportPressed(void*) { Report("pressed"); }

void PollKeys(void*) {
    static bool held = false;
    static unsigned looks = 0;
    const bool now = JAsyncKeyDown(JAsyncKey::Ctrl) && JAsyncKeyDown(JAsyncKey::Shift) && JAsyncKeyDown(JAsyncKey::Space);
    if (now && !held) Report("polled");
    held = now;
    char line[32];
    std::snprintf(line, sizeof line, "looked %u", ++looks);
    Report(line);
    JScheduleTask(PollKeys, nullptr, 50);
}

void Keys() {
    JPlaceMainWindow(60, 40, 300, 200);
    Report(JRegisterHotKey(kModifierCtrl | kModifierShift, ' ', ReportPressed, nullptr) ? "registered 1"
                                                                                       : "registered 0");
    JScheduleTask(PollKeys, nullptr, 50);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    JStartFramework(instance, previous, GetCommandLineA(), show);
    const char* line = GetCommandLineA();
    if (std::strstr(line, " cover")) Cover();
    else if (std::strstr(line, " controls")) Controls();
    else if (std::strstr(line, " keys")) Keys();
    else Place();
    JRunEventLoop();
    JEndFramework();
    return 0;
}
