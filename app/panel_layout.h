// The control panel's arithmetic: where the main window comes to rest, how
// it slides there, and how the panel's full-width rows are stretched. Calls
// no platform function.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

// Pixel sizes at 96 dpi; the panel scales them to the framework's dpi.
// The panel window's content is the root column plus 3 pixels on each side.
inline constexpr std::int16_t kPanelInset = 3;
// Spacers above and below the message area: 1 by 4 without a message, 1 by
// 13 with one.
inline constexpr std::int16_t kMessageGapEmpty = 4;
inline constexpr std::int16_t kMessageGapShown = 13;
// The width of a heading's rules before the second one is stretched.
inline constexpr std::int16_t kHeadingRuleWidth = 11;
// Milliseconds between two slide steps.
inline constexpr std::int32_t kSlideStepMs = 10;

// The main window's outer top-left at rest: its outer right edge 5 pixels
// left of the screen's right edge (the two windows' right borders being
// equal) and its top 5 pixels below the screen's top.
JPoint PanelRestingPlace(std::int16_t screenWidth, std::int16_t panelContentWidth, std::int16_t panelRightBorder,
                         std::int16_t mainLeftBorder);

// A slide towards `target` (outer top-left on the screen) that corrects for
// a platform that puts the window elsewhere than asked.
struct PanelSlide {
    JPoint target;
    // How far the last step's actual position exceeded the requested one.
    std::int16_t overshootX = 0, overshootY = 0;
};

// The position to ask for from `current`: the current position plus at most
// 6 pixels towards the target on each axis, less the last overshoot. False
// when the window is at the target (the slide ends).
bool NextSlidePosition(const PanelSlide& slide, JPoint current, JPoint* requested);

// After a step: remembers how far the window landed from where it was asked.
void SlideLanded(PanelSlide* slide, JPoint requested, JPoint actual);

// Widens the heading row's last rule so that the whole row is `width`
// pixels wide, then fits the row.
void StretchHeading(JView* heading, std::int16_t width);
