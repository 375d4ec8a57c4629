#include "app/area_outline.h"

#include "app/area_texts.h"
#include "app/capture_area.h"
#include "core/timers.h"

namespace {

constexpr std::int32_t kFirstStripePattern = 75;
constexpr std::int32_t kOutlineTickMs = 150;
// Ticks the outline stays off after a repaint: 1.2 s.
constexpr std::int16_t kRedrawDelayTicks = 8;

struct OutlineState {
    std::int16_t showCount = 0;
    std::uint8_t phase = 0;
    std::int16_t redrawDelay = 0;
    JTimerTask* tick = nullptr;
};

OutlineState outline;
OutlinePlatform platform{};

void InvertWithPattern(std::int32_t pattern) {
    if (!platform.invertBands) return;
    JRect bands[4];
    OutlineBands(selectionRect, bands);
    platform.invertBands(platform.user, bands, 4, pattern);
}

std::int32_t StripePattern(int offset) { return kFirstStripePattern + ((outline.phase + offset) & 7); }

// Toggling one pattern in and the one four places on moves the four inverted
// diagonals by one pixel, in the direction of growing x + y.
void OutlineTick(void*) {
    if (outline.redrawDelay > 0 && --outline.redrawDelay == 0) ToggleAreaOutline();
    if (outline.redrawDelay == 0) {
        InvertWithPattern(StripePattern(0));
        InvertWithPattern(StripePattern(4));
        outline.phase = static_cast<std::uint8_t>((outline.phase + 1) & 7);
    }
    outline.tick = JScheduleTask(OutlineTick, nullptr, kOutlineTickMs);
}

} // namespace

void SetOutlinePlatform(const OutlinePlatform& p) { platform = p; }

void OutlineBands(JRect s, JRect bands[4]) {
    const auto one = [](int v) { return static_cast<std::int16_t>(v); };
    bands[0] = {s.top, s.left, s.bottom, one(s.left + 1)};
    bands[1] = {s.top, one(s.right - 1), s.bottom, s.right};
    bands[2] = {s.top, one(s.left + 1), one(s.top + 1), one(s.right - 1)};
    bands[3] = {one(s.bottom - 1), one(s.left + 1), s.bottom, one(s.right - 1)};
}

void ToggleAreaOutline() {
    for (int i = 4; i < 8; ++i) InvertWithPattern(StripePattern(i));
}

void ShowAreaOutline() {
    if (outline.showCount++ != 0) return;
    ToggleAreaOutline();
    outline.tick = JScheduleTask(OutlineTick, nullptr, kOutlineTickMs);
    outline.redrawDelay = 0;
}

// A hide without its show (Save as and Quit hide whether or not the outline
// shows) takes the count below 0, so the show that follows draws nothing.
void HideAreaOutline() {
    if (--outline.showCount != 0) return;
    if (outline.tick) JCancelTask(outline.tick);
    outline.tick = nullptr;
    // While a redraw is pending the outline is not on the screen.
    if (outline.redrawDelay == 0) ToggleAreaOutline();
}

bool OutlineOnScreen() { return outline.showCount > 0 && outline.redrawDelay == 0; }

void RefreshScreen() {
    if (platform.repaintScreen) platform.repaintScreen(platform.user);
    outline.redrawDelay = kRedrawDelayTicks;
}

void RedrawOutlineLater() {
    if (OutlineOnScreen()) ToggleAreaOutline();
    outline.redrawDelay = kRedrawDelayTicks;
}

// Only an outline that stands on the screen is erased and drawn again: one
// waiting to be drawn afresh is drawn at the new place when its wait ends.
void UpdateArea() {
    const bool onScreen = OutlineOnScreen();
    if (onScreen) ToggleAreaOutline();
    AreaFromCorners();
    UpdateAreaTexts();
    if (onScreen) ToggleAreaOutline();
}

void RefitAreaForSize() {
    const bool onScreen = OutlineOnScreen();
    if (onScreen) ToggleAreaOutline();
    ApplyAreaRatio();
    if (onScreen) ToggleAreaOutline();
}

std::uint8_t OutlinePhase() { return outline.phase; }
std::int16_t OutlineShowCount() { return outline.showCount; }

void ResetAreaOutline() {
    if (outline.tick) JCancelTask(outline.tick);
    outline = OutlineState{};
    platform = OutlinePlatform{};
}
