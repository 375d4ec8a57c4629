#include "views/control_sizes.h"

#include <algorithm>

namespace {

std::int16_t S(int value) { return static_cast<std::int16_t>(value); }

} // namespace

JViewSize JPushButtonNaturalSize(JViewSize title) { return {S(title.width + 19), S(title.height + 9)}; }

JToggleLayout JLayOutToggle(std::int16_t boxSize, JViewSize asked, JViewSize title, bool hasTitle) {
    JToggleLayout layout{asked, 4, 0};
    if (layout.size.width == 0) layout.size.width = S(boxSize + 4 + (hasTitle ? title.width + 4 : 0));
    if (layout.size.height == 0) layout.size.height = S(std::max(boxSize, title.height) + 4);
    layout.titleY = S((layout.size.height - title.height) / 2);
    return layout;
}

JRect JToggleBox(JRect view, std::int16_t boxSize) {
    return JRectFromSize(view.left + 2, view.top + (view.bottom - view.top - boxSize) / 2, boxSize, boxSize);
}

JRadioInsets JRadioDotInsets(bool pressed) {
    if (pressed) return {2, 2, 2, 2};
    return {4, 4, 3, 3};
}

JViewSize JTextFieldNeededSize(JViewSize text, bool newShell) {
    int extraWidth = newShell ? 5 : 10;
    int extraHeight = newShell ? 5 : 12;
    return {S(text.width + extraWidth), S(text.height + extraHeight)};
}

bool JTextFieldWantsResize(std::int16_t width, std::int16_t neededWidth) {
    return !(width >= neededWidth && width <= neededWidth + 20);
}

std::int16_t JScrollBarThickness(bool newShell) { return newShell ? 16 : 21; }

JViewSize JScrollBarSize(JViewSize asked, std::int16_t thickness) {
    JViewSize size = asked;
    if (size.width == 0) size.width = asked.height != 0 ? thickness : 50;
    if (size.height == 0) size.height = thickness;
    return size;
}

bool JScrollBarIsHorizontal(JViewSize size) { return size.width >= size.height; }
