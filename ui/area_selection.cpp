#include "ui/area_selection.h"

#include "app/area_outline.h"
#include "app/area_texts.h"
#include "app/capture_area.h"
#include "core/timers.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/loop/framework.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/cursor.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "ui/platform_adapters.h"

namespace {

// The extra window class without background erase: the screen stays as it is.
constexpr int kNoEraseWindowClass = 200;
constexpr std::int16_t kSelectionSize = 4000;
constexpr std::int16_t kSelectionOrigin = -2000;
constexpr std::int32_t kTrackCursorMs = 100;
constexpr std::uint8_t kSpace = 32;

struct SelectionState {
    bool selecting = false;
    bool dragging = false;
    JWindow* window = nullptr;
    JTimerTask* trackTask = nullptr;
    JBitmap* frozenScreen = nullptr; // what the screen showed when the selection began
};

SelectionState selection;

// A point local to `window` on the screen: its content origin in desktop
// coordinates, then the main window's screen origin.
JPoint ScreenPoint(JWindow* window, std::int16_t x, std::int16_t y) {
    JPoint p = JLocalToDesktop(window, {x, y});
    const JDesktop* desktop = JTheDesktop();
    return {static_cast<std::int16_t>(p.x + desktop->originX), static_cast<std::int16_t>(p.y + desktop->originY)};
}

JPoint CursorOnScreen() { return ScreenPoint(nullptr, JMousePosition().x, JMousePosition().y); }

void MoveCursorOnScreen(JPoint p) {
    const JDesktop* desktop = JTheDesktop();
    JSetMousePosition({static_cast<std::int16_t>(p.x - desktop->originX), static_cast<std::int16_t>(p.y - desktop->originY)});
}

std::uint8_t RefuseClose(JWindow*) { return 0; }

// The screen in desktop coordinates.
JRect ScreenInDesktop() {
    const JDesktop* d = JTheDesktop();
    return JRectFromSize(-d->originX, -d->originY, d->screenWidth, d->screenHeight);
}

// A window that erases nothing does not show what lies below it everywhere
// (Wine without a compositor shows black): it shows the screen as it was.
// What the program drew on the screen (the outline) is left out, as the copy
// stays while the outline moves on; the layer comes back over the cover.
void FreezeScreen() {
    const JDesktop* d = JTheDesktop();
    selection.frozenScreen = JNewBitmap(d->screenWidth, d->screenHeight, true);
    if (!selection.frozenScreen) return;
    JHideScreenLayer(true);
    JMakeBitmapPortCurrent(selection.frozenScreen);
    JSelectState(JStates().defaultState);
    JCopyBits(JTheDesktop(), ScreenInDesktop(), JBitmapBounds(selection.frozenScreen), JTransferMode::Copy);
    JReleasePort();
}

// The cover and its copy of the screen go: the screen shows live again.
void RemoveCover() {
    JReleaseMouse();
    if (selection.window) JCloseWindow(selection.window);
    selection.window = nullptr;
    if (selection.frozenScreen) JFreeBitmap(selection.frozenScreen);
    selection.frozenScreen = nullptr;
}

void DrawFrozenScreen(JWindow* window) {
    if (!selection.frozenScreen) return;
    const JRect screen = ScreenInDesktop();
    const JPoint topLeft = JDesktopToLocal(window, {screen.left, screen.top});
    const JRect to = JRectFromSize(topLeft.x, topLeft.y, screen.right - screen.left, screen.bottom - screen.top);
    JSelectState(JStates().defaultState);
    JCopyBits(selection.frozenScreen, JBitmapBounds(selection.frozenScreen), to, JTransferMode::Copy);
}

void DragTo(JPoint p) {
    if (!selection.dragging || (p.x == secondCorner.x && p.y == secondCorner.y)) return;
    secondCorner = p;
    UpdateArea();
}

void StartDragAt(JPoint p) {
    if (!selection.selecting) return;
    selection.selecting = false;
    selection.dragging = true;
    firstCorner = secondCorner = p;
    UpdateArea();
}

// Follows the pointer during a drag begun with Space, even when the window
// gets no mouse movement.
void TrackCursorTask(void*) {
    selection.trackTask = JScheduleTask(TrackCursorTask, nullptr, kTrackCursorMs);
    DragTo(CursorOnScreen());
}

std::int16_t Step(std::int16_t v, int by) { return static_cast<std::int16_t>(v + by); }

} // namespace

void InitCaptureArea() {
    InstallOutlinePlatform();
    const JDesktop* desktop = JTheDesktop();
    if (desktop) SetAreaScreenSize(desktop->screenWidth, desktop->screenHeight);
    firstCorner = {0, 0};
    secondCorner = DefaultSecondCorner(JNewShell());
    AreaFromCorners();
    UpdateAreaTexts();
}

namespace {

// A drag begun with the keyboard needs no cover: the tracking task follows
// the pointer, the panel takes the keys, and the screen stays live.
void BeginSelection(bool covered) {
    if (selection.selecting || selection.dragging) return;
    selection.selecting = true;
    JSetCursorShape(static_cast<std::int16_t>(JCursorShape::Cross));
    if (!covered) {
        ShowAreaOutline();
        return;
    }
    FreezeScreen();
    JSelectWindowClass(kNoEraseWindowClass);
    JWindow* window = JCreateWindow(nullptr, "", kWindowPopup | kWindowModal | kWindowFreePlacement, kSelectionOrigin,
                                    kSelectionOrigin, kSelectionSize, kSelectionSize);
    selection.window = window;
    if (window) {
        JSetMaxSize(window, kSelectionSize, kSelectionSize);
        JSizeWindow(window, kSelectionSize, kSelectionSize);
        JMoveWindow(window, kSelectionOrigin, kSelectionOrigin);
        JSetWindowHandler(window, JWindowEvent::draw, DrawFrozenScreen);
        JSetWindowHandler(window, JWindowEvent::mouseDown, BeginAreaDrag);
        JSetWindowHandler(window, JWindowEvent::mouseMoved, MoveAreaDrag);
        JSetWindowHandler(window, JWindowEvent::mouseUp, FinishAreaDrag);
        JSetWindowHandler(window, JWindowEvent::keyDown, AreaKeyHandler);
        JSetWindowHandler(window, JWindowEvent::closeQuery, RefuseClose);
        JShowWindowInFront(window);
        // The panel's size and position texts follow the drag there.
        JUncoverMainWindow(window);
        JCaptureMouse(window);
    }
    JHideScreenLayer(false);
    JSetCursorShape(static_cast<std::int16_t>(JCursorShape::Cross));
    ShowAreaOutline();
}

void StartKeyboardDrag() {
    StartDragAt(CursorOnScreen());
    RemoveCover();
    if (selection.trackTask) JCancelTask(selection.trackTask);
    selection.trackTask = JScheduleTask(TrackCursorTask, nullptr, kTrackCursorMs);
}

} // namespace

void BeginAreaSelection() { BeginSelection(true); }

void AreaKeyHandler(JWindow*, const JKeyEvent& event, std::int16_t, std::int16_t) {
    // Ctrl+Shift+Space is the grab key's: its Space selects nothing.
    if (event.character == kSpace && (event.modifiers & kModifierCtrl)) return;
    const std::uint8_t key = event.character;
    if (!selection.selecting && !selection.dragging) {
        // Escape here stops the panel's slide-in, which the panel handles.
        if (key == kKeyEscape) return;
        if (key == kSpace) BeginSelection(false);
    }
    if (key == kKeyEscape) {
        EndAreaSelection();
        return;
    }
    if (key == kSpace) {
        if (selection.selecting) {
            StartKeyboardDrag();
        } else if (selection.dragging) {
            EndAreaSelection();
        }
        return;
    }
    // Moving the pointer produces mouse movement, so a drag follows the arrows.
    JPoint p = CursorOnScreen();
    switch (key) {
    case kKeyLeft: p.x = Step(p.x, -1); break;
    case kKeyUp: p.y = Step(p.y, -1); break;
    case kKeyRight: p.x = Step(p.x, 1); break;
    case kKeyDown: p.y = Step(p.y, 1); break;
    default: break;
    }
    MoveCursorOnScreen(p);
}

void BeginAreaDrag(JWindow* window, std::uint16_t, std::int16_t x, std::int16_t y) {
    StartDragAt(ScreenPoint(window, x, y));
}

void MoveAreaDrag(JWindow* window, std::int16_t x, std::int16_t y) { DragTo(ScreenPoint(window, x, y)); }

void FinishAreaDrag(JWindow*, std::uint16_t, std::int16_t, std::int16_t) {
    if (selection.dragging) EndAreaSelection();
}

void EndAreaSelection() {
    HideAreaOutline();
    // Closing the window repaints what lay under it: the outline is drawn
    // afresh 1.2 s later.
    RedrawOutlineLater();
    JSetCursorShape(static_cast<std::int16_t>(JCursorShape::Arrow));
    RemoveCover();
    if (selection.trackTask) JCancelTask(selection.trackTask);
    selection.trackTask = nullptr;
    selection.dragging = false;
    selection.selecting = false;
}

bool SelectingArea() { return selection.selecting; }
bool DraggingArea() { return selection.dragging; }
