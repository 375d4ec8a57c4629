/*
 * Computes an alert's content size first, then places the parts inside it, with separate rules for
 * one and two buttons.
 */
#include "views/alert_layout.h"

#include <algorithm>

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

} // namespace

JAlertLayout JLayOutAlert(const JAlertSizes& s) {
    JAlertLayout layout{};
    int width;
    if (s.twoButtons)
        width = std::max(s.first.width + s.second.width + 24, s.text.width + 60);
    else
        width = std::max(s.first.width, s.text.width) + 60;
    int height = std::max<int>(s.text.height, 36) + s.first.height + 8;
    layout.content = {S(width), S(height)};
    // With text 200 wide and narrower buttons, width is 260 and the text starts at 50.
    layout.text = {S((width - s.text.width - 60) / 2 + 50), 4};
    if (s.twoButtons) {
        layout.icon = {4, S((height - s.first.height - s.icon.height - 8) / 2)};
        // Buttons of 60 and 60 in 260 give a gap of 46: second at 46, first at 154; the rounding
        // remainder falls between them.
        int gap = (width - s.first.width - s.second.width) / 3;
        layout.second = {S(gap), S(height - (s.first.height + s.second.height) / 2 - 4)};
        layout.first = {S(width - gap - s.first.width), S(height - s.first.height - 4)};
    } else {
        layout.icon = {4, S((height - s.icon.height) / 3)};
        layout.first = {S((width - s.first.width + 36) / 2), S(height - s.first.height - 4)};
    }
    return layout;
}
