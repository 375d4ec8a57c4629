#include "core/display_scale.h"

std::int16_t JScaled(int pixels, std::int16_t dpi) {
    const int product = pixels * dpi;
    const int half = kBaseDpi / 2;
    return static_cast<std::int16_t>(product >= 0 ? (product + half) / kBaseDpi : -((-product + half) / kBaseDpi));
}

std::int16_t JScaledFontSize(int pixels, std::int16_t dpi) {
    return static_cast<std::int16_t>((pixels * dpi + kBaseDpi / 2 - 1) / kBaseDpi);
}

std::int16_t JPictureFactor(std::int16_t dpi) {
    const int factor = (dpi + kBaseDpi / 2) / kBaseDpi;
    return static_cast<std::int16_t>(factor < 1 ? 1 : factor);
}

std::int16_t JLineWidth(std::int16_t dpi) { return JPictureFactor(dpi); }
