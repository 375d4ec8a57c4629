// The window's own scroll bars: values kept in the record, passed on to the
// platform while shown. Showing or hiding one changes the platform's content
// size, so the content size is put back with the resized handler quiet.
#include <windows.h>

#include "core/geometry.h"
#include "platform/windows/window_internal.h"

namespace {

struct ScrollFields {
    bool* shown;
    std::int16_t* maximum;
    std::int16_t* position;
    int platformBar;
};

ScrollFields Fields(JWindow* window, JWindowScrollBar bar) {
    if (bar == JWindowScrollBar::Horizontal) return {&window->hScrollShown, &window->hScrollMax, &window->hScrollPos, SB_HORZ};
    return {&window->vScrollShown, &window->vScrollMax, &window->vScrollPos, SB_VERT};
}

// An empty range would hide the platform's bar: a shown bar stays, disabled.
void PassOn(JWindow* window, const ScrollFields& f) {
    if (!*f.shown) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = *f.maximum;
    info.nPos = *f.position;
    SetScrollInfo(window->handle, f.platformBar, &info, TRUE);
}

// Runs `change`, then gives the content its size from before again.
template <class Change>
void KeepingContentSize(JWindow* window, Change change) {
    std::int16_t width = window->geometry.contentWidth, height = window->geometry.contentHeight;
    change();
    const JFrameGeometry& g = window->geometry;
    if (g.contentWidth != width || g.contentHeight != height) {
        JMoveSizePlatform(window, g.contentLeft, g.contentTop, width, height, true);
    }
}

} // namespace

void JSetScrollMax(JWindow* window, JWindowScrollBar bar, std::int16_t maximum) {
    ScrollFields f = Fields(window, bar);
    *f.maximum = maximum < 0 ? 0 : maximum;
    if (*f.position > *f.maximum) *f.position = *f.maximum;
    KeepingContentSize(window, [&] { PassOn(window, f); });
}

void JSetScrollPos(JWindow* window, JWindowScrollBar bar, std::int16_t position) {
    ScrollFields f = Fields(window, bar);
    *f.position = static_cast<std::int16_t>(JClamp(0, position, *f.maximum));
    PassOn(window, f);
}

void JShowScrollBar(JWindow* window, JWindowScrollBar bar, bool shown) {
    ScrollFields f = Fields(window, bar);
    if (*f.shown == shown) return;
    KeepingContentSize(window, [&] {
        *f.shown = shown;
        ShowScrollBar(window->handle, f.platformBar, shown);
        PassOn(window, f);
    });
}
