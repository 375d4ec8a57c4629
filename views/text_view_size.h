// The size a multi-line text view takes: asked for a 0 in either direction
// it searches for a pleasing shape of its text (about three times as wide
// as high for texts with line breaks, a 5:4-stretched square for one line).
#pragma once

#include <cstdint>

#include "views/view.h"

// The largest integer whose square is at most `value` (0 for negatives).
std::int32_t JIntegerSquareRoot(std::int64_t value);

// For a one-line text of extent `line` (the font's full line height) and a
// request with at least one 0: the width the text is then wrapped at, and
// the height the search arrived at.
JViewSize JTextViewTrialSize(JViewSize asked, JViewSize line);

// The view's size for `asked`: both non-zero are taken as they are;
// otherwise the laid-out size of the text found by the search, twice the
// frame's inset (JFrameInset) more each way. Measures with the current port
// and drawing state.
JViewSize JTextViewSize(const char* text, JViewSize asked, bool framed, std::int16_t dpi);
