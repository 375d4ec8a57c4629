// The sizes, boxes and limits of the small controls (push buttons, check
// boxes and radio buttons, text fields, scroll bars), from what their texts
// measure. Plain arithmetic: the platform's controls call it.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

// The sizes and gaps below are the design's at 96 dpi; each function scales
// them to the `dpi` it is given (the titles' extents are measured at it).

// A push button: its title's extent plus 19 across and 9 down.
JViewSize JPushButtonNaturalSize(JViewSize title, std::int16_t dpi);

// Box sizes of the framework-drawn toggles (at 96 dpi).
inline constexpr std::int16_t kCheckBoxSize = 15;
inline constexpr std::int16_t kRadioButtonSize = 14;

// The size a check box or radio button takes for `asked` (a 0 takes the
// natural value) and where its title goes relative to the box's right and
// the view's top.
struct JToggleLayout {
    JViewSize size;
    std::int16_t titleX, titleY;
};
JToggleLayout JLayOutToggle(std::int16_t boxSize, JViewSize asked, JViewSize title, bool hasTitle, std::int16_t dpi);

// The box: a square of `boxSize` (already scaled) at the view's left + 2,
// centred vertically.
JRect JToggleBox(JRect view, std::int16_t boxSize, std::int16_t dpi);

// How far inside the box a radio button's dot stays.
struct JRadioInsets {
    std::int16_t top, left, bottom, right;
};
JRadioInsets JRadioDotInsets(bool pressed, std::int16_t dpi);

// How far a framed label's or text view's text stays inside its frame: 2,
// and nothing without a frame.
std::int16_t JFrameInset(bool framed, std::int16_t dpi);

// What a text field's text needs: its extent plus 5 each way, plus 5 across
// and 7 down more on an older shell.
JViewSize JTextFieldNeededSize(JViewSize text, bool newShell, std::int16_t dpi);

// After a text change a field keeps its width while it lies between the
// needed width and 20 more (inclusive); otherwise it asks to be resized.
bool JTextFieldWantsResize(std::int16_t width, std::int16_t neededWidth, std::int16_t dpi);

// The platform's scroll-bar thickness: 16 on a newer shell, 21 on an older one.
std::int16_t JScrollBarThickness(bool newShell, std::int16_t dpi);

// A scroll bar's size for `asked`: a 0 width is the thickness (already
// scaled) when a height is given and 50 otherwise; a 0 height is the thickness.
JViewSize JScrollBarSize(JViewSize asked, std::int16_t thickness, std::int16_t dpi);

// Horizontal while at least as wide as high.
bool JScrollBarIsHorizontal(JViewSize size);
