#include "app/area_texts.h"

#include "core/format.h"
#include "core/strings.h"

char* AreaSizeText(JRect area, RecordingSize size) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    const SizeRatio ratio = RatioOf(size);
    const int rw = w * ratio.numerator / ratio.denominator, rh = h * ratio.numerator / ratio.denominator;
    if (rw == w && rh == h) return JFormatTemp(AppText(19), w, h);
    return JFormatTemp(AppText(54), w, h, rw, rh);
}

char* AreaPositionText(JRect area) { return JFormatTemp(AppText(20), area.left, area.top); }
