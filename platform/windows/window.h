// Framework windows: a JWindow owns one platform window, a title, 22 handler
// slots by event kind, its root views, native controls and geometry. All of
// them are children of the main window the JDesktop describes; positions are
// content positions in desktop coordinates unless said otherwise.
#pragma once

#include <cstdint>

#include "core/frame_geometry.h"
#include "core/listeners.h"
#include "core/platform_handles.h"
#include "core/slot_table.h"
#include "platform/input/key_event.h"

struct JDesktop;
struct JListNode;
struct JMenuItem;
struct JView;

// Fixed when the window is created, except closing.
enum JWindowFlags : std::uint32_t {
    kWindowResizable = 0x002,
    kWindowFillBackground = 0x008,
    kWindowPopup = 0x010,
    kWindowModal = 0x020,
    kWindowPopupAlt = 0x040,
    kWindowClosing = 0x100,
    kWindowNoMinimize = 0x200,
    kWindowFreePlacement = 0x800,
    // Above every other window, the program's own included: a picture shown
    // on its way out.
    kWindowAboveAll = 0x1000,
};

enum class JWindowEvent : std::uint8_t {
    draw,
    mouseDown,
    mouseUp,
    menuCommand,
    mouseMoved,
    keyDown,
    keyUp,
    closeQuery,
    closing,
    resized,
    activated,
    deactivated,
    mouseEntered,
    mouseLeft,
    hScrollLine,
    hScrollPage,
    hScrollEnd,
    hScrollThumb,
    vScrollLine,
    vScrollPage,
    vScrollEnd,
    vScrollThumb,
};

inline constexpr int kWindowEventCount = 22;

struct JWindow;

// Handler signatures by event kind; coordinates are local to the window.
using JPlainHandler = void (*)(JWindow* window); // draw, closing, resized, (de)activated, entered, left
using JMouseHandler = void (*)(JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);
using JMenuCommandHandler = void (*)(JWindow* window, JMenuItem* item);
// mouseMoved (x, y) and the scroll slots (part, amount).
using JNumbersHandler = void (*)(JWindow* window, std::int16_t first, std::int16_t second);
using JKeyHandler = void (*)(JWindow* window, const JKeyEvent& event, std::int16_t x, std::int16_t y);
using JCloseQueryHandler = std::uint8_t (*)(JWindow* window); // non-zero allows closing

enum class JHandlerShape : std::uint8_t { Plain, Mouse, MenuCommand, Numbers, Key, CloseQuery };

// One slot's function, tagged with its signature so that a handler is only
// ever called with the arguments it was written for.
struct JWindowHandler {
    JHandlerShape shape;
    union {
        JPlainHandler plain;
        JMouseHandler mouse;
        JMenuCommandHandler menuCommand;
        JNumbersHandler numbers;
        JKeyHandler key;
        JCloseQueryHandler closeQuery;
    };
    constexpr JWindowHandler(JPlainHandler h) : shape(JHandlerShape::Plain), plain(h) {}
    constexpr JWindowHandler(JMouseHandler h) : shape(JHandlerShape::Mouse), mouse(h) {}
    constexpr JWindowHandler(JMenuCommandHandler h) : shape(JHandlerShape::MenuCommand), menuCommand(h) {}
    constexpr JWindowHandler(JNumbersHandler h) : shape(JHandlerShape::Numbers), numbers(h) {}
    constexpr JWindowHandler(JKeyHandler h) : shape(JHandlerShape::Key), key(h) {}
    constexpr JWindowHandler(JCloseQueryHandler h) : shape(JHandlerShape::CloseQuery), closeQuery(h) {}
};

// The signature slot `kind` takes.
JHandlerShape JHandlerShapeOf(JWindowEvent kind);

// The do-nothing handler of slot `kind` (JDefaultCloseQuery for closeQuery).
JWindowHandler JDefaultHandler(JWindowEvent kind);
// Allows closing: returns 1.
std::uint8_t JDefaultCloseQuery(JWindow* window);

struct JWindow {
    std::int16_t kind = 1; // the desktop has 3
    std::uint8_t marker = 1;
    char* title = nullptr; // owned copy
    JWindowHandler handlers[kWindowEventCount] = {
        JDefaultHandler(JWindowEvent::draw),         JDefaultHandler(JWindowEvent::mouseDown),
        JDefaultHandler(JWindowEvent::mouseUp),      JDefaultHandler(JWindowEvent::menuCommand),
        JDefaultHandler(JWindowEvent::mouseMoved),   JDefaultHandler(JWindowEvent::keyDown),
        JDefaultHandler(JWindowEvent::keyUp),        JDefaultHandler(JWindowEvent::closeQuery),
        JDefaultHandler(JWindowEvent::closing),      JDefaultHandler(JWindowEvent::resized),
        JDefaultHandler(JWindowEvent::activated),    JDefaultHandler(JWindowEvent::deactivated),
        JDefaultHandler(JWindowEvent::mouseEntered), JDefaultHandler(JWindowEvent::mouseLeft),
        JDefaultHandler(JWindowEvent::hScrollLine),  JDefaultHandler(JWindowEvent::hScrollPage),
        JDefaultHandler(JWindowEvent::hScrollEnd),   JDefaultHandler(JWindowEvent::hScrollThumb),
        JDefaultHandler(JWindowEvent::vScrollLine),  JDefaultHandler(JWindowEvent::vScrollPage),
        JDefaultHandler(JWindowEvent::vScrollEnd),   JDefaultHandler(JWindowEvent::vScrollThumb),
    };
    void* userData = nullptr; // the application's
    JFrameGeometry geometry = JResetGeometry();
    std::int16_t showCount = 0; // outstanding show requests
    JDesktop* desktop = nullptr;
    std::int16_t maxWidth = 0, maxHeight = 0; // largest content size
    std::int16_t minWidth = 40, minHeight = 40; // smallest content size
    std::uint16_t rootViewCount = 0; // top-level views in drawing order (the view toolkit's)
    JView** rootViews = nullptr;
    JView* keyFocus = nullptr; // the view holding the keyboard focus inside the window, if any
    std::uint32_t flags = 0; // JWindowFlags
    bool vScrollShown = false;
    std::int16_t vScrollMax = 0, vScrollPos = 0;
    bool hScrollShown = false;
    std::int16_t hScrollMax = 0, hScrollPos = 0;
    JListeners listeners{}; // notified with the window when it closes; properties by key
    JWindowHandle handle = nullptr; // set when the platform window is bound
    bool active = false; // the active (front) framework window
    JSlotTable controls{0, 4, -1, nullptr}; // native controls by control id
    std::int16_t* cursorMemo = nullptr; // the shape last applied to this window's platform class
    bool minimized = false; // the platform window is iconic
    JWindow* savedModal = nullptr; // the modal window in force when this one was shown
    JListNode* listNode = nullptr; // this window's node in the window list
};

// Creation, showing and closing.

// A hidden window with half the main window's outer size, centred. A null
// desktop means the framework's.
JWindow* JNewWindow(JDesktop* desktop, const char* title, std::uint32_t flags);
// A hidden window whose content is (left, top, width, height).
JWindow* JCreateWindow(JDesktop* desktop, const char* title, std::uint32_t flags, std::int16_t left,
                       std::int16_t top, std::int16_t width, std::int16_t height);
// Counts a show request; the first one shows the window (without raising it).
void JShowWindow(JWindow* window);
// As JShowWindow, and brings the window to the front.
void JShowWindowInFront(JWindow* window);
// Ends text editing and brings the window to the front.
void JSelectWindow(JWindow* window);
// Asks closeQuery; when it allows, calls closing and closes the window.
void JRequestClose(JWindow* window);
// Destroys the window and frees the record; a second call does nothing.
void JCloseWindow(JWindow* window);
// Stores `handler` in slot `kind`; a handler of another signature than the
// slot's is ignored.
void JSetWindowHandler(JWindow* window, JWindowEvent kind, JWindowHandler handler);
// Replaces the title copy and the platform caption.
void JSetWindowTitle(JWindow* window, const char* title);
// The next JCreateWindow uses the extra class of icon number `number` (when
// it is one of the extra classes' numbers); used once.
void JSelectWindowClass(int number);

// Geometry and placement.

// Content size clamped into the minimum and maximum, at the same position.
void JSizeWindow(JWindow* window, std::int16_t width, std::int16_t height);
// Content top-left to (x, y), kept 5 pixels inside the desktop's content
// unless the window has freePlacement.
void JMoveWindow(JWindow* window, std::int16_t x, std::int16_t y);
// As JMoveWindow, first shifting the outer rectangle into the desktop.
void JMoveWindowInside(JWindow* window, std::int16_t x, std::int16_t y);
// Centre of cell (column, row) of a grid over the placement area (1-based).
void JPlaceWindow(JWindow* window, int column, int columns, int row, int rows);
void JCentreWindow(JWindow* window);
// Centred across, one third down the placement area.
void JPlaceAlert(JWindow* window);
// Zero arguments take the defaults; the window grows to a new minimum.
void JSetMinSize(JWindow* window, std::int16_t width, std::int16_t height);
void JSetMaxSize(JWindow* window, std::int16_t width, std::int16_t height);
void JSizeWindowToMax(JWindow* window);
void JSizeWindowToMin(JWindow* window);
// The maximum becomes the desktop's content size.
void JSetMaxSizeToDesktop(JWindow* window);
// Cuts the main window's outer rectangle out of `window`, which covers it:
// the main window shows through, live, where the cover would show a copy.
void JUncoverMainWindow(JWindow* window);
JRect JOuterRect(const JWindow* window);
JRect JContentRect(const JWindow* window);
// (0, 0, content height, content width).
JRect JLocalContentRect(const JWindow* window);
// Desktop to local and back; a null window leaves the point as it is.
JPoint JDesktopToLocal(const JWindow* window, JPoint point);
JPoint JLocalToDesktop(const JWindow* window, JPoint point);
// 0 <= x < content width and 0 <= y < content height.
bool JLocalPointInside(const JWindow* window, JPoint point);
// The window of a platform handle, or null.
JWindow* JWindowOfHandle(JWindowHandle handle);
// The topmost platform child of the main window when it is a JWindow.
JWindow* JFrontWindow();

// Listeners notified with the window when it closes, and its properties.
void JAddWindowListener(JWindow* window, JListenerFunction function, void* userData);
void JRemoveWindowListener(JWindow* window, JListenerFunction function, void* userData);
void JSetWindowProperty(JWindow* window, std::uintptr_t key, void* value);
void* JWindowProperty(const JWindow* window, std::uintptr_t key);
bool JHasWindowProperty(const JWindow* window, std::uintptr_t key);
void* JTakeWindowProperty(JWindow* window, std::uintptr_t key);

// Invalidation (no background erase); local coordinates.
void JInvalidateRect(JWindow* window, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
void JInvalidateWindow(JWindow* window);
// The main window and every window and control inside it paint afresh.
void JRedrawMainWindow();
// During a paint pass: the update region's bounding box in local
// coordinates (false outside painting or when it is empty).
bool JUpdateRegionBounds(JRect* bounds);
// False outside painting.
bool JRectNeedsDrawing(JRect localRect);

// The window list in creation order: first and the one after `window`.
JWindow* JFirstWindow();
JWindow* JNextWindow(const JWindow* window);

// Invalidates a rectangle of the current port's window (local coordinates);
// nothing when the current port is not a window.
void JInvalidatePortRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);

// The window's own scroll bars. A negative maximum counts as 0 and lowers a
// larger position; a position is clamped into 0 to the maximum. Showing or
// hiding keeps the content size (the frame grows or shrinks instead).
enum class JWindowScrollBar : std::uint8_t { Horizontal, Vertical };
void JSetScrollMax(JWindow* window, JWindowScrollBar bar, std::int16_t maximum);
void JSetScrollPos(JWindow* window, JWindowScrollBar bar, std::int16_t position);
void JShowScrollBar(JWindow* window, JWindowScrollBar bar, bool shown);
