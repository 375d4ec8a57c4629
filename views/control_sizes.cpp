/*
 * Turns measured text extents and a dpi into sizes and positions for small controls. The functions
 * keep no state; design constants are scaled on each call, while extents, box sizes and
 * thicknesses passed in are used as they are.
 */
#include "views/control_sizes.h"

#include <algorithm>

#include "core/display_scale.h"

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

} // namespace

JViewSize JPushButtonNaturalSize(JViewSize title, std::int16_t dpi) {
    return {S(title.width + JScaled(19, dpi)), S(title.height + JScaled(9, dpi))};
}

JToggleLayout JLayOutToggle(std::int16_t boxSize, JViewSize asked, JViewSize title, bool hasTitle, std::int16_t dpi) {
    const std::int16_t gap = JScaled(4, dpi);
    JToggleLayout layout{asked, gap, 0};
    // At 96 dpi a box of 15 with a title 40 wide gives 15 + 4 + 40 + 4 = 63; without a title, 19.
    if (layout.size.width == 0) layout.size.width = S(boxSize + gap + (hasTitle ? title.width + gap : 0));
    if (layout.size.height == 0) layout.size.height = S(std::max(boxSize, title.height) + gap);
    // Needs the final height, so it follows the defaults; a title taller than an asked height gets
    // a negative offset and overhangs evenly.
    layout.titleY = S((layout.size.height - title.height) / 2);
    return layout;
}

JRect JToggleBox(JRect view, std::int16_t boxSize, std::int16_t dpi) {
    return JRectFromSize(view.left + JScaled(2, dpi), view.top + (view.bottom - view.top - boxSize) / 2, boxSize,
                         boxSize);
}

JRadioInsets JRadioDotInsets(bool pressed, std::int16_t dpi) {
    // Smaller insets make a bigger dot: in a box of 14 it spans 10 when pressed and 7 otherwise.
    const JRadioInsets design = pressed ? JRadioInsets{2, 2, 2, 2} : JRadioInsets{4, 4, 3, 3};
    return {JScaled(design.top, dpi), JScaled(design.left, dpi), JScaled(design.bottom, dpi),
            JScaled(design.right, dpi)};
}

std::int16_t JFrameInset(bool framed, std::int16_t dpi) { return framed ? JScaled(2, dpi) : S(0); }

JViewSize JTextFieldNeededSize(JViewSize text, bool newShell, std::int16_t dpi) {
    int extraWidth = JScaled(newShell ? 5 : 10, dpi);
    int extraHeight = JScaled(newShell ? 5 : 12, dpi);
    return {S(text.width + extraWidth), S(text.height + extraHeight)};
}

bool JTextFieldWantsResize(std::int16_t width, std::int16_t neededWidth, std::int16_t dpi) {
    // With 100 needed at 96 dpi, widths 100 to 120 stay, while 99 and 121 ask for a resize.
    return !(width >= neededWidth && width <= neededWidth + JScaled(20, dpi));
}

std::int16_t JScrollBarThickness(bool newShell, std::int16_t dpi) { return JScaled(newShell ? 16 : 21, dpi); }

JViewSize JScrollBarSize(JViewSize asked, std::int16_t thickness, std::int16_t dpi) {
    JViewSize size = asked;
    // At thickness 16, asking 0 by 200 gives 16 by 200, a vertical bar; asking 0 by 0 gives 50 by
    // 16, a horizontal one.
    if (size.width == 0) size.width = asked.height != 0 ? thickness : JScaled(50, dpi);
    if (size.height == 0) size.height = thickness;
    return size;
}

bool JScrollBarIsHorizontal(JViewSize size) { return size.width >= size.height; }
