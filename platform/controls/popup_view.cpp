// JPopupView closed: the selected item and the arrow (views/popup_geometry
// has the arithmetic); opening and running its menu is popup_menu.cpp.
#include "platform/controls/popup_view.h"

#include "core/memory.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_face.h"
#include "platform/controls/native_control.h"
#include "platform/controls/popup_internal.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/input/key_event.h"
#include "platform/input/key_focus.h"
#include "platform/input/modifier_keys.h"
#include "views/popup_geometry.h"
#include "views/view_seam.h"

// Runs a control that shows one chosen item beside an arrow, and keeps the item list its menu
// opens on. JInitPopupViewClass fills the class table, and the handlers share one JPopupRecord
// that Init hangs on the view and Dispose frees. Items are made, measured, drawn and freed through
// the record's adapter. JSetPopupItems works out the row tops and list height that the menu code
// reads, while ApplySize keeps the arrow's points. Changes made here invalidate the view, and Draw
// paints from the record later.
JViewClass JPopupView;

namespace {

// Needs the adapter that made the items still in the record. The zero count left behind stops Draw
// and the menu from indexing the cleared arrays.
void FreeItems(JView* view) {
    JPopupRecord* record = JPopupOf(view);
    for (std::uint16_t i = 0; i < record->itemCount; ++i) record->adapter.freeItem(view, record->items[i]);
    JFree(record->items);
    JFree(record->itemWidths);
    JFree(record->tops);
    record->items = nullptr;
    record->itemWidths = nullptr;
    record->tops = nullptr;
    record->itemCount = 0;
}

void ApplySize(JView* view, std::int16_t width, std::int16_t height) {
    JPopupRecord* record = JPopupOf(view);
    JPopupShape shape =
        JShapePopup(view->x, view->y, {width, height}, {record->maxItemWidth, record->maxItemHeight}, JViewDpi(view));
    // Invalidated under the old size here and under the new one below, so that a shrinking control
    // also erases what it leaves.
    JInvalidateView(view);
    view->width = shape.size.width;
    view->height = shape.size.height;
    record->arrowWidth = shape.arrowWidth;
    for (int i = 0; i < 3; ++i) record->arrow[i] = shape.arrow[i];
    JInvalidateView(view);
}

void SetPosition(JView* view, std::int16_t x, std::int16_t y) {
    // The old place has to be invalidated before x and y change. ApplySize then runs although no
    // size was asked for, because the arrow's points include the view's position.
    JInvalidateView(view);
    view->x = x;
    view->y = y;
    ApplySize(view, view->width, view->height);
}

void Init(JView* view) {
    auto* record = static_cast<JPopupRecord*>(JAlloc(sizeof(JPopupRecord)));
    *record = JPopupRecord{};
    record->adapter = JTextItemAdapter();
    // ApplySize finds the record through privateData, so this comes first.
    view->privateData = record;
    ApplySize(view, 0, 0);
}

void Dispose(JView* view) {
    // The open menu and its scroll task work on this view and its record, so they go before either
    // is freed.
    JClosePopupMenu(view);
    FreeItems(view);
    JFree(JPopupOf(view));
}

void Draw(JView* view) {
    JPopupRecord* record = JPopupOf(view);
    JRect rect = JViewRect(view);
    JDrawControlFace(view, true);
    bool enabled = (view->flags & kViewEnabled) != 0;
    // The pattern is for the arrow alone; it is set back before the item is drawn.
    if (!enabled) JSetPattern(4);
    JFillPolygon(3, record->arrow);
    if (!enabled) JSetPattern(1);
    if (record->itemCount == 0) return;
    JRect area = JRectFromLTRB(view->x + JViewScaled(view, 6), view->y + JViewScaled(view, 2),
                               rect.right - record->arrowWidth - JViewScaled(view, 4), rect.bottom);
    area = JPopupItemArea(area, record->itemWidths[record->selected], record->justification);
    // A negative growth shrinks the rectangle by the frame's line width, keeping a long item off
    // the frame.
    const auto line = static_cast<std::int16_t>(-JViewLineWidth(view));
    JRect clip = JGrowRect(rect, line, line);
    JClipSave* saved = JIntersectClip(clip);
    record->adapter.drawItem(view, record->items[record->selected], area, clip, false);
    // The focus mark: inside the frame, round the text, clear of the arrow.
    if (enabled && JHasKeyFocus(view))
        JDrawFocusRect(JRectFromLTRB(view->x + JViewScaled(view, 3), view->y + JViewScaled(view, 2),
                                     record->arrow[0].x - 1, rect.bottom - JViewScaled(view, 2)));
    JRestoreClip(saved);
}

void Redraw(JView* view) { JInvalidateView(view); }

bool AcceptsFocus(JView*) { return true; }

void FocusChanged(JView* view, bool) { JInvalidateView(view); }

// Holding the keyboard focus, Space or Alt+Down opens the menu for the keys.
void KeyDown(JView* view, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    // Only Ctrl and Alt count: Ctrl+Space and Ctrl+Alt+Down both go on to the base class.
    const std::uint16_t held = event.modifiers & (kModifierCtrl | kModifierAlt);
    const bool opens =
        (event.character == kCharSpace && held == 0) || (event.character == kKeyDown && held == kModifierAlt);
    if (opens && JHasKeyFocus(view)) {
        JOpenPopupMenuByKey(view);
        return;
    }
    JBaseViewClass().keyDown(view, event, x, y);
}

} // namespace

// Valid from Init until Dispose; a const view still gives a record that can be changed.
JPopupRecord* JPopupOf(const JView* view) { return static_cast<JPopupRecord*>(view->privateData); }

void JInitPopupViewClass() {
    // The base table is copied first, since copying it later would wipe out the entries set below.
    JPopupView = JBaseViewClass();
    JPopupView.init = Init;
    JPopupView.dispose = Dispose;
    JPopupView.setSize = ApplySize;
    JPopupView.setPosition = SetPosition;
    JPopupView.draw = Draw;
    JPopupView.mouseDown = JOpenPopupMenu;
    JPopupView.enable = Redraw;
    JPopupView.disable = Redraw;
    JPopupView.keyDown = KeyDown;
    JPopupView.acceptsFocus = AcceptsFocus;
    JPopupView.focusChanged = FocusChanged;
}

void JSetPopupItems(JView* popup, std::uint16_t count, const char* const* texts) {
    FreeItems(popup);
    JPopupRecord* record = JPopupOf(popup);
    // An empty list still allocates room for one entry, so the request is never for zero bytes.
    record->items = static_cast<void**>(JAlloc(static_cast<std::int32_t>(sizeof(void*) * (count ? count : 1))));
    record->itemWidths = static_cast<std::int16_t*>(JAlloc(static_cast<std::int32_t>(2 * (count ? count : 1))));
    record->tops = static_cast<std::int16_t*>(JAlloc(static_cast<std::int32_t>(2 * (count + 1))));
    record->itemCount = count;
    record->maxItemWidth = record->maxItemHeight = 0;
    const std::int16_t gap = JViewScaled(popup, 1); // between rows, and above the first
    record->tops[0] = gap;
    // Measuring uses the current port and style, so the view's own must be current before the
    // loop.
    JMakeControlCurrent(popup);
    for (std::uint16_t i = 0; i < count; ++i) {
        record->items[i] = record->adapter.makeItem(popup, texts[i]);
        std::int16_t width = 0, height = 0;
        record->adapter.measureItem(popup, record->items[i], &width, &height);
        record->itemWidths[i] = width;
        if (width > record->maxItemWidth) record->maxItemWidth = width;
        if (height > record->maxItemHeight) record->maxItemHeight = height;
        // With a gap of 1 and three items 16 high, the tops are 1, 18, 35 and 52; the last one is
        // the list height.
        record->tops[i + 1] = static_cast<std::int16_t>(record->tops[i] + height + gap);
    }
    record->listHeight = record->tops[count];
    // With no items, index 0 names nothing; Draw and the menu test itemCount before using it.
    record->selected = 0;
    JInvalidateView(popup);
}

// The index is stored as given and later used to index the item arrays, so it must name an
// existing item. The action is not called; only a pick in the menu does that.
void JSetPopupSelection(JView* popup, std::int16_t index) {
    JPopupOf(popup)->selected = index;
    JInvalidateView(popup);
}

std::int16_t JPopupSelection(const JView* popup) { return JPopupOf(popup)->selected; }

const char* JPopupItemText(JView* popup, std::int16_t index) {
    JPopupRecord* record = JPopupOf(popup);
    if (index < 0 || index >= record->itemCount) return nullptr;
    return record->adapter.itemText(popup, record->items[index]);
}

void JSetPopupAction(JView* popup, JPopupAction action) { JPopupOf(popup)->action = action; }

void JSetPopupAdapter(JView* popup, const JItemAdapter& adapter) {
    // The old adapter must free its own items before it is replaced. The list is empty afterwards,
    // until JSetPopupItems fills it through the new adapter.
    FreeItems(popup);
    JPopupOf(popup)->adapter = adapter;
}

void JSetPopupJustification(JView* popup, JJustification justification) {
    JPopupOf(popup)->justification = justification;
    JInvalidateView(popup);
}

// Null while the menu is closed.
JWindow* JPopupMenuWindow(const JView* popup) { return JPopupOf(popup)->menu; }
