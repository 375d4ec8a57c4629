// JScrollBar: a platform scroll bar, horizontal while at least as wide as
// high; turning it the other way creates its platform window again.
#include <windows.h>

#include "core/memory.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/controls/native_control.h"
#include "platform/loop/framework.h"
#include "platform/windows/message_handlers.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

JViewClass JScrollBar;

namespace {

struct ScrollBarRecord {
    JNativeControl native;
    std::int16_t maximum; // 4 at creation
    std::int16_t position;
    std::uint8_t horizontal;
    JScrollHandler handlers[4]; // line, page, end, thumb
};

ScrollBarRecord* Record(const JView* view) { return static_cast<ScrollBarRecord*>(view->privateData); }

void Create(JView* view, ScrollBarRecord* record) {
    JCreateNativeControl(view, &record->native, "scrollbar", record->horizontal ? SBS_HORZ : SBS_VERT, nullptr);
    if (!record->native.handle) return;
    SetScrollRange(record->native.handle, SB_CTL, 0, record->maximum, FALSE);
    SetScrollPos(record->native.handle, SB_CTL, record->position, TRUE);
}

void Init(JView* view) {
    auto* record = static_cast<ScrollBarRecord*>(JAlloc(sizeof(ScrollBarRecord)));
    *record = {{}, 4, 0, 1, {nullptr, nullptr, nullptr, nullptr}};
    view->privateData = record;
    Create(view, record);
}

void Dispose(JView* view) {
    JDestroyNativeControl(view, &Record(view)->native);
    JFree(Record(view));
}

void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    ScrollBarRecord* record = Record(view);
    JViewSize size = JScrollBarSize({width, height}, JScrollBarThickness(JNewShell(), JViewDpi(view)), JViewDpi(view));
    bool horizontal = JScrollBarIsHorizontal(size);
    JNativeResize(view, size.width, size.height);
    if (horizontal == (record->horizontal != 0)) return;
    record->horizontal = horizontal ? 1 : 0;
    bool shown = (view->flags & kViewShown) != 0, enabled = (view->flags & kViewEnabled) != 0;
    JDestroyNativeControl(view, &record->native);
    Create(view, record);
    if (!enabled) JNativeDisable(view);
    if (shown) JNativeShow(view);
}

void Scroll(JView* view, std::int16_t request, std::int16_t position) {
    std::int16_t part, amount;
    if (!JScrollRequestPart(static_cast<std::uint16_t>(request), position, &part, &amount)) return;
    if (JScrollHandler handler = Record(view)->handlers[part]) handler(view, part, amount);
}

} // namespace

void JInitScrollBarClass() {
    JScrollBar = JBaseViewClass();
    JScrollBar.init = Init;
    JScrollBar.dispose = Dispose;
    JScrollBar.setStyle = JNativeSetStyle;
    JScrollBar.setSize = SetSize;
    JScrollBar.setPosition = JNativeSetPosition;
    JScrollBar.show = JNativeShow;
    JScrollBar.hide = JNativeHide;
    JScrollBar.enable = JNativeEnable;
    JScrollBar.disable = JNativeDisable;
    JScrollBar.controlScroll = Scroll;
    JScrollBar.nativeHandle = JNativeHandle;
    JScrollBar.nativeProcedure = JNativePlatformProcedure;
}

void JSetScrollBarMaximum(JView* bar, std::int16_t maximum) {
    ScrollBarRecord* record = Record(bar);
    record->maximum = maximum < 0 ? 0 : maximum;
    bool lowered = record->position > record->maximum;
    HWND handle = record->native.handle;
    if (lowered) {
        record->position = record->maximum;
        if (handle) SetScrollPos(handle, SB_CTL, record->position, FALSE);
    }
    if (handle) SetScrollRange(handle, SB_CTL, 0, record->maximum, lowered ? FALSE : TRUE);
}

void JSetScrollBarPosition(JView* bar, std::int16_t position) {
    ScrollBarRecord* record = Record(bar);
    record->position = static_cast<std::int16_t>(position < 0 ? 0 : position > record->maximum ? record->maximum
                                                                                                  : position);
    if (record->native.handle) SetScrollPos(record->native.handle, SB_CTL, record->position, TRUE);
}

std::int16_t JScrollBarPosition(const JView* bar) { return Record(bar)->position; }

std::int16_t JScrollBarMaximum(const JView* bar) { return Record(bar)->maximum; }

void JSetScrollBarHandlers(JView* bar, JScrollHandler line, JScrollHandler page, JScrollHandler end,
                           JScrollHandler thumb) {
    ScrollBarRecord* record = Record(bar);
    record->handlers[0] = line;
    record->handlers[1] = page;
    record->handlers[2] = end;
    record->handlers[3] = thumb;
}
