// Views: rectangles of a framework window with a class of operations. A
// window's content is a tree of them; classes are tables of operations that
// start as a copy of the base operations and replace some of them.
#pragma once

#include <cstdint>
#include <span>

#include "core/geometry.h"
#include "core/listeners.h"
#include "core/platform_handles.h"

struct JWindow;
struct JDrawState;
struct JKeyEvent;
struct JView;

// Bits of JView::flags.
enum JViewFlags : std::uint32_t {
    kViewShown = 0x1,
    kViewEnabled = 0x2,
    kViewDisposing = 0x4,
};

// A width and height in pixels; 0 in a request asks for the natural size.
struct JViewSize {
    std::int16_t width;
    std::int16_t height;
};

// The platform window procedure of a native control, as the platform casts it.
using JNativeProcedure = void (*)();

// The operations of a class, in this order. Every operation receives the
// view first; coordinates are local to the view's window.
struct JViewClass {
    void (*init)(JView* view);
    void (*dispose)(JView* view);
    void (*setStyle)(JView* view, JDrawState* state);
    bool (*hitTest)(JView* view, std::int16_t x, std::int16_t y);
    void (*draw)(JView* view);
    void (*mouseEntered)(JView* view);
    void (*mouseLeft)(JView* view);
    void (*mouseDown)(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
    void (*mouseMoved)(JView* view, std::int16_t x, std::int16_t y);
    void (*mouseUp)(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y);
    void (*keyDown)(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y);
    void (*keyUp)(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y);
    void (*setSize)(JView* view, std::int16_t width, std::int16_t height);
    void (*setPosition)(JView* view, std::int16_t x, std::int16_t y);
    void (*hide)(JView* view);
    void (*show)(JView* view);
    void (*enable)(JView* view);
    void (*disable)(JView* view);
    void (*childAdded)(JView* view, JView* child);
    void (*childRemoved)(JView* view, JView* child);
    void (*childSizeRequest)(JView* view, JView* child, std::int16_t width, std::int16_t height);
    void (*childPositionRequest)(JView* view, JView* child, std::int16_t x, std::int16_t y);
    void (*controlCommand)(JView* view, std::uint16_t notification);
    void (*controlScroll)(JView* view, std::int16_t part, std::int16_t position);
    JWindowHandle (*nativeHandle)(JView* view);
    JNativeProcedure (*nativeProcedure)(JView* view);
    // A container's children in drawing order; none for other views.
    std::span<JView* const> (*children)(JView* view);
    // Whether the view can hold the keyboard focus (while shown and
    // enabled), and the news that it got or lost it.
    bool (*acceptsFocus)(JView* view);
    void (*focusChanged)(JView* view, bool focused);
};

struct JView {
    JWindow* window;
    JView* parent; // null for a root view of the window
    const JViewClass* viewClass;
    JDrawState* style; // made current before the view draws
    std::int16_t x, y;
    std::int16_t width, height;
    std::uint32_t flags; // JViewFlags
    void* privateData; // the class's record, made by its init
    void* userData; // the application's
    JListeners listeners; // notified once at disposal; and the property table
};

// The base operations: what a class has unless it replaces them.
const JViewClass& JBaseViewClass();

// The base setSize and setPosition, for classes that extend rather than
// replace them: invalidate, store (a 0 size is 16), invalidate.
void JBaseSetViewSize(JView* view, std::int16_t width, std::int16_t height);
void JBaseSetViewPosition(JView* view, std::int16_t x, std::int16_t y);

// Fills the view classes of the toolkit; part of the framework's start.
void JStartViewToolkit();

// A new hidden, enabled root view at (x, y), appended to the window's roots.
JView* JNewRootView(const JViewClass* viewClass, JWindow* window, std::int16_t x, std::int16_t y);

// A new hidden, enabled view inside `parent`; the parent's childAdded places it.
JView* JNewView(const JViewClass* viewClass, JView* parent);

// Disposes the view and, through its class, its descendants. The record stays
// readable until the end of the event-loop pass, so a view may dispose itself
// from inside one of its own operations. A second call does nothing.
void JDisposeView(JView* view);

// Nothing when both equal the current size; otherwise the parent's
// childSizeRequest, or the view's own setSize for a root view.
void JSetViewSize(JView* view, std::int16_t width, std::int16_t height);

// JSetViewSize(view, 0, 0): the natural size.
void JFitView(JView* view);

// The parent's childPositionRequest (whose class gives the numbers their
// meaning), or the view's own setPosition for a root view.
void JSetViewPosition(JView* view, std::int16_t x, std::int16_t y);

// Each acts only on a change of the bit.
void JShowView(JView* view);
void JHideView(JView* view);
void JEnableView(JView* view);
void JDisableView(JView* view);
void JSetViewEnabled(JView* view, bool enabled);

// The class's setStyle.
void JSetViewStyle(JView* view, JDrawState* state);

// (y, x, y + height, x + width).
JRect JViewRect(const JView* view);

// True when the view is shown and enabled and (x, y) lies inside it.
bool JViewContains(const JView* view, std::int16_t x, std::int16_t y);

// True when `view` is `other` or one of its descendants.
bool JIsViewWithin(const JView* view, const JView* other);

// Invalidates the view's rectangle (or its part within `rect`) in its window,
// when both the window and the view are shown.
void JInvalidateView(JView* view);
void JInvalidateViewPart(JView* view, JRect rect);

// When the view and its window are shown: makes the view current and calls
// its draw operation. Used during a paint pass.
void JDrawView(JView* view);

// Listeners are called with the view being disposed and their user data.
void JAddViewListener(JView* view, JListenerFunction function, void* userData);
void JRemoveViewListener(JView* view, JListenerFunction function, void* userData);

void JSetViewProperty(JView* view, std::uintptr_t key, void* value);
void* JViewProperty(const JView* view, std::uintptr_t key);
bool JHasViewProperty(const JView* view, std::uintptr_t key);
void* JTakeViewProperty(JView* view, std::uintptr_t key);

// The window's hit test: the last of its root views that contains the point
// (searching from the last to the first), or null.
JView* JRootViewAt(std::uint16_t count, JView* const* roots, std::int16_t x, std::int16_t y);

// The window's paint pass, for each root view: JDrawView when the view meets
// the update region.
void JDrawRootView(JView* root);
