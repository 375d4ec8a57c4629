/*
 * Turns an open width or height into a concrete size by measuring the text, deriving a wrap width
 * from its area and measuring again at that width. The square root converts an area into a side
 * length. The frame's inset is added last, so the wrapping itself works on the bare text.
 */
#include "views/text_view_size.h"

#include <cstring>

#include "views/text_layout.h"
#include "views/control_sizes.h"

namespace {

std::int16_t S(std::int64_t value) { return static_cast<std::int16_t>(value); }

constexpr std::int16_t kNoLimit = 32767;

} // namespace

// Works down through powers of four without floating point: for 10, bit 4 leaves 6 with root 4,
// then bit 1 leaves 1 with root 3.
std::int32_t JIntegerSquareRoot(std::int64_t value) {
    if (value <= 0) return 0;
    std::int64_t root = 0, bit = std::int64_t{1} << 62;
    while (bit > value) bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<std::int32_t>(root);
}

// A 300 by 16 line with nothing asked has area 4800, giving 97 + 6 = 103 wide and 49 * 5 / 4 + 6 =
// 67 high.
JViewSize JTextViewTrialSize(JViewSize asked, JViewSize line) {
    std::int32_t area = std::int32_t{line.width} * line.height;
    std::int32_t width = asked.width, height = asked.height;
    if (width == 0) {
        if (height == 0)
            width = JIntegerSquareRoot(2 * std::int64_t{area});
        else if (height <= 6)
            width = area;
        else
            width = area / (height - 6);
        width += 6;
    }
    if (height == 0) height = (width <= 6 ? area : area / (width - 6)) * 5 / 4 + 6;
    return {S(width), S(height)};
}

JViewSize JTextViewSize(const char* text, JViewSize asked, bool framed, std::int16_t dpi) {
    if (asked.width != 0 && asked.height != 0) return asked;
    JViewSize size;
    if (std::strchr(text, '\n')) {
        size = JMeasureText(text, JJustification::Left, JWrapMode::Words, kNoLimit);
        // A 600 by 100 text passes this test and is wrapped again at 424, the root of 180000.
        if (2 * size.height < size.width) {
            auto limit = S(JIntegerSquareRoot(3 * std::int64_t{size.width} * size.height));
            size = JMeasureText(text, JJustification::Left, JWrapMode::Words, limit);
        }
    } else {
        JViewSize line = JMeasureText(text, JJustification::Left, JWrapMode::Lines, kNoLimit);
        JViewSize trial = JTextViewTrialSize(asked, line);
        // Only the trial's width is used; the height comes from the layout.
        size = JMeasureText(text, JJustification::Left, JWrapMode::Words, trial.width);
    }
    const int inset = 2 * JFrameInset(framed, dpi);
    size = {S(size.width + inset), S(size.height + inset)};
    return size;
}
