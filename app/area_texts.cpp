/*
 * Turns an area into label texts and hands both to one installed callback; with none installed an
 * update does nothing.
 */
#include "app/area_texts.h"

#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "core/format.h"
#include "core/strings.h"

namespace {

AreaTextsShown shown = nullptr;

} // namespace

char* AreaSizeText(JRect area, RecordingSize size) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    const SizeRatio ratio = RatioOf(size);
    // Integer division drops fractions: at a ratio of 1 to 2, a 441 by 331 area gives 220 by 165.
    const int rw = w * ratio.numerator / ratio.denominator, rh = h * ratio.numerator / ratio.denominator;
    if (rw == w && rh == h) return JFormatTemp(AppText(Text::AreaSize), w, h);
    return JFormatTemp(AppText(Text::AreaSizeScaled), w, h, rw, rh);
}

char* AreaPositionText(JRect area) { return JFormatTemp(AppText(Text::AreaTopLeft), area.left, area.top); }

void SetAreaTextsShown(AreaTextsShown show) { shown = show; }

void UpdateAreaTexts() {
    if (shown) shown(AreaSizeText(captureArea, recorderOptions.recordingSize), AreaPositionText(captureArea));
}
