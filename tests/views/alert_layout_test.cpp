/*
 * Checks the alert layout as plain arithmetic at the base dpi: the sizes of the icon, the text and
 * one or two buttons go in, and the content size and the position of each part come out, without a
 * window being made.
 */
#include "views/alert_layout.h"

#include <gtest/gtest.h>

#include "core/display_scale.h"

namespace {

TEST(AlertLayout, OneButtonAlertOfTheTwoHundredPixelText) {
    JAlertLayout layout = JLayOutAlert({{32, 32}, {200, 30}, {60, 24}, {}, false}, kBaseDpi);
    EXPECT_EQ(layout.content.width, 260);
    // The text is 30 high but counts as 36, the least height the text row takes here.
    EXPECT_EQ(layout.content.height, 68); // 36 + 24 + 8
    EXPECT_EQ(layout.text.x, 50);
    EXPECT_EQ(layout.text.y, 4);
    // Centred would be (260 - 60) / 2 = 100; the button stands 18 further right.
    EXPECT_EQ(layout.first.x, 118);
    EXPECT_EQ(layout.first.y, 40);
    EXPECT_EQ(layout.icon.x, 4);
    EXPECT_EQ(layout.icon.y, 12); // (68 - 32) / 3
}

TEST(AlertLayout, OneButtonWiderThanTheText) {
    JAlertLayout layout = JLayOutAlert({{32, 32}, {40, 50}, {80, 24}, {}, false}, kBaseDpi);
    // The button sets the width: 80 + 60 = 140 against 40 + 60 for the text.
    EXPECT_EQ(layout.content.width, 140);
    EXPECT_EQ(layout.content.height, 50 + 24 + 8);
    EXPECT_EQ(layout.text.x, 70); // (140 - 40 - 60) / 2 + 50
    EXPECT_EQ(layout.first.x, 48);
}

TEST(AlertLayout, TwoButtonsDefaultAtTheRight) {
    // Buttons 70 and 50 wide, a 100-wide text: 70 + 50 + 24 = 144 < 160.
    JAlertLayout layout = JLayOutAlert({{32, 32}, {100, 20}, {70, 24}, {50, 24}, true}, kBaseDpi);
    EXPECT_EQ(layout.content.width, 160);
    EXPECT_EQ(layout.content.height, 36 + 24 + 8);
    EXPECT_EQ(layout.text.x, 50);
    int gap = (160 - 70 - 50) / 3; // 13
    EXPECT_EQ(layout.second.x, gap);
    EXPECT_EQ(layout.second.y, 68 - 24 - 4);
    EXPECT_EQ(layout.first.x, 160 - gap - 70);
    EXPECT_EQ(layout.first.y, 40);
    EXPECT_EQ(layout.icon.y, (68 - 24 - 32 - 8) / 2);
}

TEST(AlertLayout, TwoButtonsWiderThanTheTextSetTheWidth) {
    JAlertLayout layout = JLayOutAlert({{32, 32}, {30, 20}, {90, 24}, {80, 24}, true}, kBaseDpi);
    EXPECT_EQ(layout.content.width, 90 + 80 + 24);
    EXPECT_EQ(layout.text.x, (194 - 30 - 60) / 2 + 50);
}

} // namespace
