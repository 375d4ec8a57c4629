// The view toolkit on the framework's windows, drawing port and input
// routing: the seam the toolkit calls, and the hooks through which the window
// procedures and the input routing reach the views.
#include "platform/loop/view_seam_win.h"

#include <cstring>

#include "core/display_scale.h"
#include "core/pointer_array.h"
#include "core/text.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/input_routing.h"
#include "platform/input/routing_hooks.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "platform/windows/window_handlers.h"
#include "views/view.h"
#include "views/view_group.h"
#include "views/view_seam.h"

namespace {

// The platform's text calls take zero-terminated texts; pieces of a layout
// are copied into this much stack before falling back to the heap.
constexpr int kPieceBuffer = 256;

// A zero-terminated copy of text[0, length).
class PieceText {
public:
    // A length of 255 still fits the buffer, with its zero at buffer_[255]; from 256 on the copy
    // is made on the heap. The length must be zero or more, because it is cast to an unsigned
    // count.
    PieceText(const char* text, int length) : heap_(length >= kPieceBuffer ? JStrDupN(text, length) : nullptr) {
        if (!heap_) {
            std::memcpy(buffer_, text, static_cast<std::size_t>(length));
            buffer_[length] = 0;
        }
    }
    // heap_ is null for a piece that lives in the buffer, so it also tells which storage get()
    // hands out.
    ~PieceText() { JStrFree(heap_); }
    // A copied holder would release the same heap text twice.
    PieceText(const PieceText&) = delete;
    PieceText& operator=(const PieceText&) = delete;
    // The pointer is good only while the holder lives, so callers keep the holder as a named local
    // until the platform call has returned.
    const char* get() const { return heap_ ? heap_ : buffer_; }

private:
    char buffer_[kPieceBuffer];
    char* heap_;
};

// showCount is a counter, not a flag: any value above zero counts as shown, and a null window as
// not shown.
bool WindowShown(void*, JWindow* window) { return window && window->showCount > 0; }

// The count and the array pointer are both passed by address, so the call can update them
// together. HitTest reads the same pair.
void AddRootView(void*, JWindow* window, JView* view) { JPtrAppend(&window->rootViewCount, &window->rootViews, view); }

void RemoveRootView(void*, JWindow* window, JView* view) {
    JPtrRemove(&window->rootViewCount, &window->rootViews, view);
}

void Invalidate(void*, JWindow* window, JRect rect) {
    JInvalidateRect(window, rect.left, rect.top, rect.right, rect.bottom);
}

bool MeetsUpdateRegion(void*, JRect rect) { return JRectNeedsDrawing(rect); }

// Down and up share JCallMouseHandler and differ only in the event kind passed, while a move has a
// handler call of its own.
void WindowMouseDown(void*, JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    JCallMouseHandler(window, JWindowEvent::mouseDown, buttons, x, y);
}

void WindowMouseMoved(void*, JWindow* window, std::int16_t x, std::int16_t y) { JCallMovedHandler(window, x, y); }

void WindowMouseUp(void*, JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    JCallMouseHandler(window, JWindowEvent::mouseUp, buttons, x, y);
}

void ForgetView(void*, JView* view) { JForgetView(view); }

JView* FocusView(void*) { return JFocusView(); }

void PostKeyDown(void*, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JPostKeyDown(hitTest, event, x, y);
}

void PostKeyUp(void*, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    JPostKeyUp(hitTest, event, x, y);
}

JDrawState* DefaultState(void*) { return JStates().defaultState; }

// Each step is skipped when it would change nothing. The port goes first, so the state is compared
// with the one in force after the switch; a null state leaves that one selected.
void MakeCurrent(void*, JWindow* window, JDrawState* state) {
    if (JCurrentPort() != window) JMakeWindowPortCurrent(window);
    if (state && JCurrentState() != state) JSelectState(state);
}

// The default state stays selected afterwards, so a caller that draws on in another state must
// select it again.
void FrameRect(void*, JRect rect) {
    JSelectState(JStates().defaultState);
    JFrameRectWidth(rect, JLineWidth(JFrameworkDpi()));
}

// The caller holds the returned save and hands it to RestoreClip or ReleaseClip; nothing here
// keeps track of it.
JClipSave* NarrowClip(void*, JRect rect) { return JIntersectClip(rect); }

void RestoreClip(void*, JClipSave* saved) { JRestoreClip(saved); }

void ReleaseClip(void*, JClipSave* saved) { JFreeClip(saved); }

// Measures in whatever font is current, so SetFont has to come first. The result is filled by
// position: left, right, ascent, descent, advance.
JTextMeasure TextExtent(void*, const char* text, int length) {
    PieceText piece(text, length);
    JExtent e = JTextExtent(piece.get());
    return {e.left, e.right, e.ascent, e.descent, e.advance};
}

JLineMetrics LineMetrics(void*) {
    JFontMetrics m = JCurrentFontMetrics();
    return {m.ascent, m.descent, m.leadingAbove, m.leadingBelow};
}

// Without a current state or font the answer is a default JTextFont, so callers need no null
// check.
JTextFont CurrentFont(void*) {
    JDrawState* state = JCurrentState();
    if (!state || !state->font) return {};
    return {state->font->face, state->font->size};
}

void SetFont(void* user, JTextFont font) {
    // Measuring puts the font back after every piece; mostly it is unchanged.
    JTextFont now = CurrentFont(user);
    // Faces are compared by pointer; both face and size must match for the change to be skipped.
    if (now.face == font.face && now.size == font.size) return;
    // A null face or a size of 0 keeps the current one.
    JChangeStateFont(const_cast<JFontFace*>(static_cast<const JFontFace*>(font.face)), font.size, -1, 0.0);
}

// An unknown name gives a null face and returns false before the state is touched, so the current
// font stays.
bool SetFontFace(void*, const char* name, int length) {
    PieceText faceName(name, length);
    JFontFace* face = JFontFaceNamed(faceName.get());
    return face && JChangeStateFont(face, 0, -1, 0.0);
}

void DrawText(void*, std::int16_t x, std::int16_t y, const char* text, int length, bool dimmed) {
    PieceText piece(text, length);
    if (dimmed)
        JDrawDimmedText(x, y, piece.get());
    else
        JDrawText(x, y, piece.get());
}

// Every framework window is laid out at the main window's dpi.
std::int16_t WindowDpi(void*, JWindow*) { return JFrameworkDpi(); }

// The hooks of the window procedures and the input routing.

JView* HitTest(JWindow* window, JPoint local) {
    // The point is in the window's own coordinates, and only the root views kept by AddRootView
    // and RemoveRootView are handed to the search.
    return JRootViewAt(window->rootViewCount, window->rootViews, local.x, local.y);
}

// This and the four functions after it dispatch through the view's class table. Neither the view
// nor the table entry is checked, so both must be set.
void ViewMouseDown(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    view->viewClass->mouseDown(view, buttons, x, y);
}
void ViewMouseUp(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    view->viewClass->mouseUp(view, buttons, x, y);
}
void ViewMouseMoved(JView* view, std::int16_t x, std::int16_t y) { view->viewClass->mouseMoved(view, x, y); }
void ViewKeyDown(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    view->viewClass->keyDown(view, event, x, y);
}
void ViewKeyUp(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    view->viewClass->keyUp(view, event, x, y);
}

} // namespace

void JInstallWindowsViewSeam() {
    // The entries are matched by position. Neighbours with the same signature, such as RestoreClip
    // and ReleaseClip, could be swapped without a compile error. The leading null is the user
    // pointer, which is why the functions above ignore their first argument.
    JInstallViewSeam({nullptr,        WindowShown,  AddRootView, RemoveRootView, Invalidate,  MeetsUpdateRegion,
                      WindowMouseDown, WindowMouseMoved, WindowMouseUp, ForgetView, FocusView, PostKeyDown,
                      PostKeyUp,      DefaultState, MakeCurrent, FrameRect,      NarrowClip,  RestoreClip,
                      ReleaseClip,    TextExtent,   LineMetrics, CurrentFont,    SetFont,     SetFontFace,
                      DrawText,       WindowDpi});
    // Also matched by position: ViewMouseDown and ViewMouseUp have the same signature, so their
    // order matters. The entries that start with J are passed on directly, without a wrapper here.
    JSetViewHooks({HitTest, JMakeViewCurrent, ViewMouseDown, ViewMouseUp, ViewMouseMoved, JSendMouseEntered,
                   JSendMouseLeft, ViewKeyDown, ViewKeyUp, JDrawRootView, JDisposeView});
}
