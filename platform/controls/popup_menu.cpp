// The open pop-up menu: a modal pop-up window over the control that takes
// the press over, highlights the row under the pointer, scrolls through its
// arrow zones when it is taller than the room, and picks on the release
// after a drag; after a click, or opened by a key, it stays open for a
// second click or the keys.
#include <windows.h>

#include <cstdlib>

#include "core/colour.h"
#include "core/memory.h"
#include "core/timers.h"
#include "platform/controls/popup_internal.h"
#include "platform/controls/popup_view.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/input_routing.h"
#include "platform/input/key_event.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "views/popup_geometry.h"
#include "views/view_seam.h"

namespace {

constexpr std::uint16_t kHeldButtons = 128 | 256 | 512;
constexpr std::uint32_t kMenuFlags = kWindowPopup | kWindowPopupAlt | kWindowModal | kWindowFillBackground;

JView* ViewOf(JWindow* menu) { return static_cast<JView*>(menu->userData); }

JPopupMenu Shape(const JView* view) {
    const JPopupRecord* record = JPopupOf(view);
    JRect content = JLocalContentRect(record->menu);
    return {record->itemCount,   record->tops,   content.right, content.bottom,
            record->scrolls,     record->scroll, JViewScaled(view, kPopupZone)};
}

// The design's one pixel between rows.
std::int16_t RowGap(const JView* view) { return JViewScaled(view, 1); }

// How far right of the control the menu opens: its items' text then lies
// over the control's.
std::int16_t MenuShift(const JView* view) {
    return static_cast<std::int16_t>(JViewScaled(view, 6) - JViewScaled(view, 5));
}

JRect RowRect(const JView* view, std::uint16_t row) {
    JPopupMenu menu = Shape(view);
    return JRectFromLTRB(0, JPopupRowTop(menu, row) - RowGap(view), menu.width,
                         JPopupRowTop(menu, static_cast<std::uint16_t>(row + 1)));
}

void FillTriangle(const JPoint (&points)[3], bool white) {
    JSelectState(white ? JStates().inverseState : JStates().defaultState);
    JFillPolygon(3, points);
}

void DrawRow(JView* view, std::uint16_t row) {
    JPopupRecord* record = JPopupOf(view);
    JPopupMenu menu = Shape(view);
    bool highlighted = static_cast<int>(row) == record->highlighted && row != static_cast<std::uint16_t>(-1);
    JRect rect = RowRect(view, row);
    JSelectState(highlighted ? JStates().defaultState : JStates().inverseState);
    JFillRect(rect);
    const std::int16_t top = JPopupRowTop(menu, row);
    JRect area = JRectFromLTRB(JViewScaled(view, 5), top, menu.width - record->arrowWidth - JViewScaled(view, 4),
                               JPopupRowTop(menu, static_cast<std::uint16_t>(row + 1)) - 2 * RowGap(view));
    area = JPopupItemArea(area, record->itemWidths[row], record->justification);
    JRect clip = JRectFromLTRB(0, rect.top, menu.width - 1, rect.bottom);
    JClipSave* saved = JIntersectClip(clip);
    record->adapter.drawItem(view, record->items[row], area, clip, highlighted);
    if (row == static_cast<std::uint16_t>(record->selected)) {
        JPoint arrow[3];
        for (int i = 0; i < 3; ++i)
            arrow[i] = {static_cast<std::int16_t>(record->arrow[i].x - view->x - MenuShift(view)),
                        static_cast<std::int16_t>(record->arrow[i].y - view->y + top - JViewScaled(view, 2) - RowGap(view))};
        FillTriangle(arrow, highlighted);
    }
    JRestoreClip(saved);
}

void DrawZones(JView* view) {
    JPopupMenu menu = Shape(view);
    JSelectState(JStates().inverseState);
    JFillRect({0, 0, menu.zone, menu.width});
    JFillRect({static_cast<std::int16_t>(menu.height - menu.zone), 0, menu.height, menu.width});
    auto c = static_cast<std::int16_t>(menu.width / 2);
    // The triangles lie between 3 and 8 pixels into their zones, 8 wide (at 96 dpi).
    const std::int16_t half = JViewScaled(view, 4), inner = JViewScaled(view, 3), deep = JViewScaled(view, 8);
    JSelectState(JStates().defaultState);
    if (JPopupMoreAbove(menu)) {
        JPoint up[3] = {{static_cast<std::int16_t>(c - half), deep}, {static_cast<std::int16_t>(c + half), deep}, {c, inner}};
        JFillPolygon(3, up);
    }
    if (JPopupMoreBelow(menu)) {
        auto b = static_cast<std::int16_t>(menu.height - menu.zone);
        JPoint down[3] = {{static_cast<std::int16_t>(c - half), static_cast<std::int16_t>(b + inner)},
                          {static_cast<std::int16_t>(c + half), static_cast<std::int16_t>(b + inner)},
                          {c, static_cast<std::int16_t>(b + deep)}};
        JFillPolygon(3, down);
    }
}

void DrawMenu(JWindow* window) {
    JView* view = ViewOf(window);
    JPopupRecord* record = JPopupOf(view);
    JPopupMenu menu = Shape(view);
    JClipSave* saved = nullptr;
    if (record->scrolls) saved = JIntersectClip({menu.zone, 0, static_cast<std::int16_t>(menu.height - menu.zone), menu.width});
    for (std::uint16_t row = 0; row < record->itemCount; ++row)
        if (JRectNeedsDrawing(RowRect(view, row))) DrawRow(view, row);
    if (saved) JRestoreClip(saved);
    if (record->scrolls) DrawZones(view);
}

void InvalidateRow(JView* view, int row) {
    JPopupRecord* record = JPopupOf(view);
    if (row < 0 || row >= record->itemCount) return;
    JRect rect = RowRect(view, static_cast<std::uint16_t>(row));
    JInvalidateRect(record->menu, rect.left, rect.top, rect.right, rect.bottom);
}

void TrackPointer(JView* view, std::int16_t x, std::int16_t y);

void ScrollStepDue(void* userData) {
    auto* view = static_cast<JView*>(userData);
    JPopupOf(view)->scrollTask = nullptr;
    POINT pointer;
    GetCursorPos(&pointer);
    ScreenToClient(JPopupOf(view)->menu->handle, &pointer);
    TrackPointer(view, static_cast<std::int16_t>(pointer.x), static_cast<std::int16_t>(pointer.y));
}

void ScrollZone(JView* view, bool up, std::int16_t y) {
    JPopupRecord* record = JPopupOf(view);
    if (record->scrollTask) return;
    JPopupMenu menu = Shape(view);
    std::int16_t step = JPopupScrollStep(menu, up);
    if (step == 0) return;
    record->scroll = static_cast<std::int16_t>(record->scroll + (up ? -step : step));
    JMakeWindowPortCurrent(record->menu);
    JScrollRect({menu.zone, 0, static_cast<std::int16_t>(menu.height - menu.zone), menu.width}, 0,
                static_cast<std::int16_t>(up ? step : -step));
    JInvalidateRect(record->menu, 0, 0, menu.width, menu.zone);
    JInvalidateRect(record->menu, 0, static_cast<std::int16_t>(menu.height - menu.zone), menu.width, menu.height);
    record->scrollTask = JScheduleTask(ScrollStepDue, view, JPopupScrollDelay(JPopupZoneDepth(menu, y)));
}

void TrackPointer(JView* view, std::int16_t x, std::int16_t y) {
    JPopupRecord* record = JPopupOf(view);
    JPopupMenu menu = Shape(view);
    int row = JPopupRowAt(menu, x, y);
    if (row == -2) ScrollZone(view, true, y);
    if (row == record->itemCount + 1) ScrollZone(view, false, y);
    menu = Shape(view);
    row = JPopupRowAt(menu, x, y);
    bool selectable = row >= 0 && row < record->itemCount &&
                      record->adapter.isSelectable(view, record->items[row]);
    int highlighted = JPopupHighlight(row, record->itemCount, selectable, static_cast<std::uint16_t>(record->selected));
    // Outside, over a separator or a zone nothing is highlighted; the selected
    // index stands in, drawn plain.
    if (!selectable) highlighted = -1;
    if (highlighted == record->highlighted) return;
    InvalidateRow(view, record->highlighted);
    record->highlighted = highlighted;
    InvalidateRow(view, highlighted);
}

// Beyond the platform's drag distance from where the press began.
bool DraggedFar(JPoint from, std::int16_t x, std::int16_t y) {
    return std::abs(x - from.x) > GetSystemMetrics(SM_CXDRAG) || std::abs(y - from.y) > GetSystemMetrics(SM_CYDRAG);
}

void MenuMoved(JWindow* window, std::int16_t x, std::int16_t y) {
    JView* view = ViewOf(window);
    JPopupRecord* record = JPopupOf(view);
    if (record->use == JPopupMenuUse::Pressing && DraggedFar(record->pressedAt, x, y))
        record->use = JPopupMenuUse::Dragging;
    TrackPointer(view, x, y);
}

// The pointer left an open menu: nothing under it is highlighted.
void MenuLeft(JWindow* window) {
    JView* view = ViewOf(window);
    JPopupRecord* record = JPopupOf(view);
    if (record->use != JPopupMenuUse::Open || record->highlighted < 0) return;
    InvalidateRow(view, record->highlighted);
    record->highlighted = -1;
}

// Closes the menu; another item than the selected one becomes the selection
// and the action hears of it.
void PickAndClose(JView* view, int picked) {
    JPopupRecord* record = JPopupOf(view);
    JClosePopupMenu(view);
    if (!JPopupPicks(picked, record->itemCount, static_cast<std::uint16_t>(record->selected))) return;
    record->selected = static_cast<std::int16_t>(picked);
    JInvalidateView(view);
    if (record->action) record->action(view, record->selected);
}

// The menu stays open with no button held; the mouse is held for it so that
// a click anywhere reaches it.
void KeepOpen(JView* view) {
    JPopupRecord* record = JPopupOf(view);
    record->use = JPopupMenuUse::Open;
    JCaptureMouse(record->menu);
}

// A press while the menu stays open: outside it closes the menu, inside it
// highlights the row, which the release then picks.
void MenuPressed(JWindow* window, std::uint16_t, std::int16_t x, std::int16_t y) {
    JView* view = ViewOf(window);
    JRect content = JLocalContentRect(window);
    if (x < content.left || x >= content.right || y < content.top || y >= content.bottom) {
        JClosePopupMenu(view);
        return;
    }
    TrackPointer(view, x, y);
}

void MenuReleased(JWindow* window, std::uint16_t buttons, std::int16_t, std::int16_t) {
    if (buttons & kHeldButtons) return;
    JView* view = ViewOf(window);
    JPopupRecord* record = JPopupOf(view);
    // A click on the control: the menu stays open for the next click.
    if (record->use == JPopupMenuUse::Pressing) {
        KeepOpen(view);
        return;
    }
    PickAndClose(view, record->highlighted < 0 ? record->selected : record->highlighted);
}

// The next selectable item from `from` one step at a time (down when `step`
// is 1, up when -1); `from` itself when there is none.
int NextSelectable(const JView* view, int from, int step) {
    const JPopupRecord* record = JPopupOf(view);
    for (int i = from + step; i >= 0 && i < record->itemCount; i += step)
        if (record->adapter.isSelectable(const_cast<JView*>(view), record->items[i])) return i;
    return from;
}

void HighlightByKey(JView* view, int step) {
    JPopupRecord* record = JPopupOf(view);
    int from = record->highlighted < 0 ? record->selected : record->highlighted;
    int row = NextSelectable(view, from, step);
    if (row == record->highlighted) return;
    InvalidateRow(view, record->highlighted);
    record->highlighted = row;
    if (record->scrolls) {
        std::int16_t scroll = JPopupScrollToShow(Shape(view), static_cast<std::uint16_t>(row));
        if (scroll != record->scroll) {
            record->scroll = scroll;
            JInvalidateWindow(record->menu);
        }
    }
    InvalidateRow(view, row);
}

// Up and Down move the highlight, Return picks it, Escape closes the menu
// with nothing changed.
void MenuKey(JWindow* window, const JKeyEvent& event, std::int16_t, std::int16_t) {
    JView* view = ViewOf(window);
    JPopupRecord* record = JPopupOf(view);
    switch (event.character) {
    case kKeyUp: HighlightByKey(view, -1); break;
    case kKeyDown: HighlightByKey(view, 1); break;
    case kKeyReturn: PickAndClose(view, record->highlighted < 0 ? record->selected : record->highlighted); break;
    case kKeyEscape: JClosePopupMenu(view); break;
    default: break;
    }
}

// The menu window over the control, the selected row over its text; null
// when the control has nothing to open.
JWindow* OpenMenuWindow(JView* view) {
    JPopupRecord* record = JPopupOf(view);
    if (!(view->flags & kViewEnabled) || record->itemCount == 0 || record->menu) return nullptr;
    const JDesktop* desktop = JTheDesktop();
    std::int16_t available = static_cast<std::int16_t>(desktop->geometry.contentHeight - JViewScaled(view, 8));
    record->scrolls = record->listHeight > available;
    record->scroll = 0;
    std::int16_t height = record->scrolls ? available : record->listHeight;
    // As wide as the control inside its frame: the selected row's arrow
    // lies over the control's.
    auto width = static_cast<std::int16_t>(view->width - 2 * MenuShift(view));
    JRect content = JContentRect(view->window);
    auto left = static_cast<std::int16_t>(content.left + view->x + MenuShift(view));
    auto top =
        static_cast<std::int16_t>(content.top + view->y - record->tops[record->selected] + JViewScaled(view, 2));
    record->wantedLeft = left;
    record->wantedRowTop = static_cast<std::int16_t>(top + record->tops[record->selected]);
    if (record->scrolls) top = static_cast<std::int16_t>(desktop->geometry.contentTop + JViewScaled(view, 2));
    record->wantedTop = top;
    JWindow* menu = JCreateWindow(nullptr, "", kMenuFlags, left, top, width, height);
    menu->userData = view;
    record->menu = menu;
    record->highlighted = record->selected;
    if (record->scrolls) {
        JPopupMenu shape{record->itemCount, record->tops, width, height, true, 0, JViewScaled(view, kPopupZone)};
        record->scroll = JPopupInitialScroll(shape, static_cast<std::uint16_t>(record->selected),
                                             static_cast<std::int16_t>(record->wantedRowTop - top));
    }
    JShowWindowInFront(menu);
    JSetWindowHandler(menu, JWindowEvent::draw, DrawMenu);
    JSetWindowHandler(menu, JWindowEvent::mouseDown, MenuPressed);
    JSetWindowHandler(menu, JWindowEvent::mouseMoved, MenuMoved);
    JSetWindowHandler(menu, JWindowEvent::mouseUp, MenuReleased);
    JSetWindowHandler(menu, JWindowEvent::mouseLeft, MenuLeft);
    JSetWindowHandler(menu, JWindowEvent::keyDown, JKeyHandler{MenuKey});
    return menu;
}

} // namespace

void JOpenPopupMenu(JView* view, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    if (buttons & kHeldButtons) return;
    JWindow* menu = OpenMenuWindow(view);
    if (!menu) return;
    JPopupRecord* record = JPopupOf(view);
    record->use = JPopupMenuUse::Pressing;
    JPoint local = JDesktopToLocal(menu, JLocalToDesktop(view->window, {x, y}));
    JTransferPress(menu, buttons, local.x, local.y);
    // Where the platform put the menu: the pointer follows any difference.
    JRect placed = JContentRect(menu);
    int dx = placed.left - record->wantedLeft, dy = placed.top - record->wantedTop;
    if (record->scrolls) {
        JPopupMenu shape = Shape(view);
        dy = JPopupRowTop(shape, static_cast<std::uint16_t>(record->selected)) + record->wantedTop -
             record->wantedRowTop;
    }
    record->pressedAt = {static_cast<std::int16_t>(local.x - dx), static_cast<std::int16_t>(local.y - dy)};
    if (dx || dy) {
        POINT pointer;
        GetCursorPos(&pointer);
        SetCursorPos(pointer.x + dx, pointer.y + dy);
    }
}

void JOpenPopupMenuByKey(JView* view) {
    if (OpenMenuWindow(view)) KeepOpen(view);
}

void JClosePopupMenu(JView* view) {
    JPopupRecord* record = JPopupOf(view);
    if (record->scrollTask) JCancelTask(record->scrollTask);
    record->scrollTask = nullptr;
    JWindow* menu = record->menu;
    record->menu = nullptr;
    if (!menu) return;
    if (record->use == JPopupMenuUse::Open) JReleaseMouse();
    JCloseWindow(menu);
}
