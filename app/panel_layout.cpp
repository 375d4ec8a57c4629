/*
 * Works out the main window's resting place, each slide position corrected by the previous step's
 * error, and the extra width of a heading row.
 */
#include "app/panel_layout.h"

#include "app/slide_step.h"
#include "views/stack_view.h"

JPoint PanelRestingPlace(std::int16_t screenWidth, std::int16_t panelContentWidth, std::int16_t panelRightBorder,
                         std::int16_t mainLeftBorder) {
    // For a screen 1024 wide, content 200 and borders of 4, x is 1024 - 200 - 4 - 4 - 5 = 811.
    return {static_cast<std::int16_t>(screenWidth - panelContentWidth - panelRightBorder - mainLeftBorder - 5), 5};
}

bool NextSlidePosition(const PanelSlide& slide, JPoint current, JPoint* requested) {
    const std::int16_t dx = SlideStep(current.x, slide.target.x), dy = SlideStep(current.y, slide.target.y);
    if (dx == 0 && dy == 0) return false;
    *requested = {static_cast<std::int16_t>(current.x + dx - slide.overshootX),
                  static_cast<std::int16_t>(current.y + dy - slide.overshootY)};
    return true;
}

void SlideLanded(PanelSlide* slide, JPoint requested, JPoint actual) {
    // Asked for 100 and landed at 103, the overshoot is 3, so the next request is 3 lower.
    slide->overshootX = static_cast<std::int16_t>(actual.x - requested.x);
    slide->overshootY = static_cast<std::int16_t>(actual.y - requested.y);
}

void StretchHeading(JView* heading, std::int16_t width) {
    const JStackRecord* row = JStackOf(heading);
    JView* last = JStackChild(heading, static_cast<std::uint16_t>(row->group.childCount - 1));
    const std::int16_t grow = static_cast<std::int16_t>(width - JStackNaturalSize(heading).width);
    JSetViewSize(last, static_cast<std::int16_t>(last->width + grow), last->height);
    JFitView(heading);
}
