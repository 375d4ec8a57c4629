/*
 * Lays out an alert in two steps: the content size comes first from the natural sizes, then the
 * picture, text and buttons are placed against that width and height.
 */
#include "views/alert_layout.h"

#include <algorithm>

#include "core/display_scale.h"

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

} // namespace

JAlertLayout JLayOutAlert(const JAlertSizes& s, std::int16_t dpi) {
    // The design's margins at 96 dpi, at the alert's dpi.
    const int margin = JScaled(4, dpi), column = JScaled(60, dpi), textLeft = JScaled(50, dpi);
    const int buttonGaps = JScaled(24, dpi), textHeight = JScaled(36, dpi), below = JScaled(8, dpi);
    JAlertLayout layout{};
    int width;
    if (s.twoButtons)
        width = std::max(s.first.width + s.second.width + buttonGaps, s.text.width + column);
    else
        width = std::max(s.first.width, s.text.width) + column;
    int height = std::max<int>(s.text.height, textHeight) + s.first.height + below;
    layout.content = {S(width), S(height)};
    // When the text sets the width, nothing is left to halve and it starts at 50, leaving 10 of
    // the 60 column at its right.
    layout.text = {S((width - s.text.width - column) / 2 + textLeft), S(margin)};
    if (s.twoButtons) {
        layout.icon = {S(margin), S((height - s.first.height - s.icon.height - below) / 2)};
        // Equal gaps left, between and right: width 300 with buttons 80 and 70 gives 50, so second
        // starts at 50 and first at 170.
        int gap = (width - s.first.width - s.second.width) / 3;
        // Centres second vertically on first, even when their heights differ.
        layout.second = {S(gap), S(height - (s.first.height + s.second.height) / 2 - margin)};
        layout.first = {S(width - gap - s.first.width), S(height - s.first.height - margin)};
    } else {
        layout.icon = {S(margin), S((height - s.icon.height) / 3)};
        // Here textHeight serves as a sideways shift: the button sits 18 right of centre at 96
        // dpi.
        layout.first = {S((width - s.first.width + textHeight) / 2), S(height - s.first.height - margin)};
    }
    return layout;
}
