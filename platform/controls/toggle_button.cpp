// JCheckBox and JRadioButton: drawn by the framework, tracked press to
// release; a release over the view flips the state, and so does Space
// while the view holds the keyboard focus (its mark round the title).
// Making radio buttons exclusive is their owner's business.
#include "core/memory.h"
#include "core/text.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/native_control.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text_drawing.h"
#include "platform/input/key_event.h"
#include "platform/input/key_focus.h"
#include "platform/input/modifier_keys.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

// Implements both toggle controls with one set of functions, installed in two view classes whose
// addresses tell a check box from a radio button. A view owns a ToggleRecord through privateData
// from Init to Dispose. Mouse and key handlers change the record and invalidate the view, and Draw
// paints from it. SetSize works out the title offsets that Draw uses. JInitToggleClasses has to
// run before a toggle is made from either class.
JViewClass JCheckBox;
JViewClass JRadioButton;

namespace {

struct ToggleRecord {
    std::uint8_t checked;
    JToggleAction action;
    char* title;
    std::int16_t boxSize; // at 96 dpi
    // titleX counts from the box's right edge and titleY from the view's top; SetSize computes
    // both.
    std::int16_t titleX, titleY;
    // Follows the pointer during a press: 1 over the view, 0 off it. tracking stays 1 until the
    // release, so dragging out and back in shows the pressed look again.
    std::uint8_t pressed;
    std::uint8_t tracking;
};

ToggleRecord* Record(const JView* view) { return static_cast<ToggleRecord*>(view->privateData); }

// Compares addresses, so a view has to point at the JCheckBox global itself; one pointing at a
// copy would be treated as a radio button.
bool IsCheckBox(const JView* view) { return view->viewClass == &JCheckBox; }

void Init(JView* view) {
    auto* record = static_cast<ToggleRecord*>(JAlloc(sizeof(ToggleRecord)));
    *record = {0, nullptr, JStrDup(""), IsCheckBox(view) ? kCheckBoxSize : kRadioButtonSize, 4, 0, 0, 0};
    view->privateData = record;
}

void Dispose(JView* view) {
    // The title goes first, because its pointer lives in the record freed next.
    JStrFree(Record(view)->title);
    JFree(Record(view));
}

// The given size is only a request: the layout decides the final one. The view is invalidated
// before and after the change so that both the old and the new area are repainted.
void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    ToggleRecord* record = Record(view);
    JViewSize title = JControlTextSize(view, record->title);
    JToggleLayout layout = JLayOutToggle(JViewScaled(view, record->boxSize), {width, height}, title,
                                         record->title[0] != 0, JViewDpi(view));
    record->titleX = layout.titleX;
    record->titleY = layout.titleY;
    JInvalidateView(view);
    view->width = layout.size.width;
    view->height = layout.size.height;
    JInvalidateView(view);
}

// Positive amounts shrink the rectangle. The order is top, left, bottom, right, unlike
// JRectFromLTRB: 2, 2, 3, 3 turns edges 0, 0, 12, 12 into 2, 2, 9, 9.
JRect Inset(JRect rect, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right) {
    return JRectFromLTRB(rect.left + left, rect.top + top, rect.right - right, rect.bottom - bottom);
}

void FillCircle(JRect rect) {
    auto w = static_cast<std::int16_t>((rect.right - rect.left) / 2);
    auto h = static_cast<std::int16_t>((rect.bottom - rect.top) / 2);
    JFillRoundRect(rect, w, h);
}

void DrawCheckBox(const JView* view, const ToggleRecord* record, JRect box) {
    JSelectState(JStates().inverseState);
    JFillRect(box);
    JSelectState(view->style);
    // The frame, the pressed frame inside it and the cross are lines of the
    // design's one pixel, drawn that many whole pixels wide.
    const std::int16_t line = JViewLineWidth(view);
    JFrameRectWidth(box, line);
    if (record->pressed) JFrameRectWidth(Inset(box, line, line, line, line), line);
    if (record->checked) {
        const std::int16_t two = JViewScaled(view, 2), three = JViewScaled(view, 3);
        JRect inner = Inset(box, two, two, three, three); // corner pixels, bottom and right included
        // A wider stroke grows to the right of each diagonal, within the inner box.
        for (std::int16_t k = 0; k < line; ++k) {
            // With an inner box of 2, 2, 9, 9 and a line of 2, the falling diagonal is drawn from
            // (2, 2) to (9, 9), then from (3, 2) to (9, 8).
            const auto left = static_cast<std::int16_t>(inner.left + k);
            JDrawLine(left, inner.top, inner.right, static_cast<std::int16_t>(inner.bottom - k));
            JDrawLine(left, inner.bottom, inner.right, static_cast<std::int16_t>(inner.top + k));
        }
    }
}

void DrawRadioButton(const JView* view, const ToggleRecord* record, JRect box) {
    JDrawState* style = view->style;
    JSelectState(JStates().inverseState);
    FillCircle(box);
    JSelectState(style);
    if (record->pressed) {
        // A filled disc with a smaller inverse disc on top leaves a ring two design pixels thick.
        // The view's style is selected again afterwards because the dot below needs it.
        FillCircle(box);
        JSelectState(JStates().inverseState);
        const std::int16_t two = JViewScaled(view, 2);
        FillCircle(Inset(box, two, two, two, two));
        JSelectState(style);
    } else {
        auto w = static_cast<std::int16_t>((box.right - box.left) / 2);
        JFrameRoundRect(box, w, w);
    }
    if (record->checked) {
        JRadioInsets inset = JRadioDotInsets(record->pressed, JViewDpi(view));
        FillCircle(Inset(box, inset.top, inset.left, inset.bottom, inset.right));
    }
}

// The focus mark goes round the title, a pixel clear of it, or round the
// box of a toggle without one.
JRect FocusMark(JRect box, JRect title, bool hasTitle) {
    return hasTitle ? JGrowRect(title, 2, 1) : JGrowRect(box, 1, 1);
}

void Draw(JView* view) {
    ToggleRecord* record = Record(view);
    JRect rect = JViewRect(view);
    JRect box = JToggleBox(rect, JViewScaled(view, record->boxSize), JViewDpi(view));
    JRect title = box;
    bool enabled = (view->flags & kViewEnabled) != 0;
    JClipSave* saved = JIntersectClip(rect);
    if (record->title[0]) {
        JExtent extent = JTextExtent(record->title);
        auto x = static_cast<std::int16_t>(box.right + record->titleX);
        auto top = static_cast<std::int16_t>(rect.top + record->titleY);
        title = JRectFromSize(x, top, extent.left + extent.right, extent.ascent + extent.descent);
        // The text's y is its top plus the ascent: a view top of 100, a titleY of 3 and an ascent
        // of 11 give 114.
        auto y = static_cast<std::int16_t>(top + extent.ascent);
        if (enabled)
            JDrawText(x, y, record->title);
        else
            JDrawDimmedText(x, y, record->title);
    }
    if (enabled && JHasKeyFocus(view)) JDrawFocusRect(FocusMark(box, title, record->title[0] != 0));
    // The clip covers the title and the focus mark; the box is drawn after it is lifted.
    JRestoreClip(saved);
    if (IsCheckBox(view))
        DrawCheckBox(view, record, box);
    else
        DrawRadioButton(view, record, box);
}

bool Inside(const JView* view, std::int16_t x, std::int16_t y) {
    // The right and bottom edges are outside: x 10 with width 20 accepts 10 to 29.
    return x >= view->x && x < view->x + view->width && y >= view->y && y < view->y + view->height;
}

// Flips the state and tells the action.
void Flip(JView* view) {
    ToggleRecord* record = Record(view);
    // The new state is stored before the action runs, so JToggleChecked already returns it there.
    // Callers still use the view afterwards, so the action must leave it alive.
    record->checked = record->checked ? 0 : 1;
    if (record->action) record->action(view, record->checked != 0);
}

void MouseDown(JView* view, std::uint16_t, std::int16_t, std::int16_t) {
    if (!(view->flags & kViewEnabled)) return;
    Record(view)->pressed = 1;
    Record(view)->tracking = 1;
    JInvalidateView(view);
}

void MouseMoved(JView* view, std::int16_t x, std::int16_t y) {
    ToggleRecord* record = Record(view);
    if (!(view->flags & kViewEnabled) || !record->tracking) return;
    std::uint8_t pressed = Inside(view, x, y) ? 1 : 0;
    // Repaints only when the pointer crosses the view's edge, not on every move.
    if (pressed == record->pressed) return;
    record->pressed = pressed;
    JInvalidateView(view);
}

void MouseUp(JView* view, std::uint16_t, std::int16_t, std::int16_t) {
    ToggleRecord* record = Record(view);
    if (!(view->flags & kViewEnabled)) return;
    record->tracking = 0;
    // The release position is not looked at: pressed, as last set by MouseDown or MouseMoved,
    // decides. A release without a press before it finds 0 and flips nothing.
    if (record->pressed) Flip(view);
    record->pressed = 0;
    JInvalidateView(view);
}

void Redraw(JView* view) { JInvalidateView(view); }

bool AcceptsFocus(JView*) { return true; }

void FocusChanged(JView* view, bool) { JInvalidateView(view); }

// Space flips the toggle holding the keyboard focus; disabled, it takes
// Space all the same, as the other controls do, so that Space does not fall
// through to the window.
void KeyDown(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    // Shift is not tested, so Shift+Space flips as well; with Ctrl or Alt the key goes to the base
    // class.
    if (event.character == kCharSpace && !(event.modifiers & (kModifierCtrl | kModifierAlt)) && JHasKeyFocus(view)) {
        if (!(view->flags & kViewEnabled)) return;
        Flip(view);
        JInvalidateView(view);
        return;
    }
    JBaseViewClass().keyDown(view, event, x, y);
}

JViewClass MakeClass() {
    // Starts from a copy of the base class, so entries not replaced below keep the base behaviour.
    JViewClass c = JBaseViewClass();
    c.init = Init;
    c.dispose = Dispose;
    c.setSize = SetSize;
    c.draw = Draw;
    c.mouseDown = MouseDown;
    c.mouseMoved = MouseMoved;
    c.mouseUp = MouseUp;
    c.enable = Redraw;
    c.disable = Redraw;
    c.keyDown = KeyDown;
    c.acceptsFocus = AcceptsFocus;
    c.focusChanged = FocusChanged;
    return c;
}

} // namespace

void JInitToggleClasses() {
    JCheckBox = MakeClass();
    JRadioButton = MakeClass();
}

void JSetToggleTitle(JView* toggle, const char* title) {
    ToggleRecord* record = Record(toggle);
    JStrFree(record->title);
    // A null title is stored as an empty one, so code reading title[0] needs no null check.
    record->title = JStrDup(title ? title : "");
    JInvalidateView(toggle);
}

void JSetToggleChecked(JView* toggle, bool checked, bool callAction) {
    ToggleRecord* record = Record(toggle);
    // Setting the state it already has neither repaints nor calls the action, so an action that
    // sets the same state again does not recurse.
    if ((record->checked != 0) == checked) return;
    record->checked = checked ? 1 : 0;
    JInvalidateView(toggle);
    if (callAction && record->action) record->action(toggle, checked);
}

bool JToggleChecked(const JView* toggle) { return Record(toggle)->checked != 0; }

// Null removes the action; both places that call it test for that.
void JSetToggleAction(JView* toggle, JToggleAction action) { Record(toggle)->action = action; }
