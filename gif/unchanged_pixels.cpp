#include "gif/unchanged_pixels.h"

#include <cstring>

#include "gif/pixel_words.h"

namespace {

// How often the colours of an unchanged stretch must change before it is
// written transparent rather than as its colours.
constexpr int kStretchChanges = 6;
// A stretch this long is written transparent whenever its colours change at
// all: one run of the transparent index beats the runs of its colours.
constexpr int kLongStretch = 128;

using namespace pixel_words;

// From `x` (unchanged) on, before `limit`: the end of the stretch of
// unchanged pixels (`row` equals `was`), and how often the colour changes
// within it.
int StretchEnd(const std::uint8_t* row, const std::uint8_t* was, int x, int limit, int& changes) {
    int end = x + 1, n = 0;
    for (; end + 8 <= limit; end += 8) {
        const std::uint64_t differs = NonZeroBytes(Load8(row + end) ^ Load8(was + end));
        const std::uint64_t turns = NonZeroBytes(Load8(row + end) ^ Load8(row + end - 1));
        if (differs) {
            const int same = BytesBefore(differs);
            n += CountMarked(turns & ((std::uint64_t(1) << 8 * same) - 1));
            changes = n;
            return end + same;
        }
        n += CountMarked(turns);
    }
    for (; end < limit && row[end] == was[end]; ++end) n += row[end] != row[end - 1];
    changes = n;
    return end;
}

// From `x` (changed) on, before `limit`: the end of the stretch of changed
// pixels (`row` differs from `was`).
int ChangedEnd(const std::uint8_t* row, const std::uint8_t* was, int x, int limit) {
    int end = x + 1;
    for (; end + 8 <= limit; end += 8) {
        const std::uint64_t same = ~NonZeroBytes(Load8(row + end) ^ Load8(was + end)) & ~kLow7;
        if (same) return end + BytesBefore(same);
    }
    while (end < limit && row[end] != was[end]) ++end;
    return end;
}

std::size_t WriteRow(const std::uint8_t* row, const std::uint8_t* was, int width, UnchangedAs how,
                     std::uint8_t transparent, std::uint8_t* out) {
    std::size_t clearPixels = 0;
    for (int x = 0; x < width;) {
        const bool changed = row[x] != was[x];
        int changes = 0;
        const int end = changed ? ChangedEnd(row, was, x, width) : StretchEnd(row, was, x, width, changes);
        const bool clear = !changed && (how == UnchangedAs::Transparent || changes >= kStretchChanges ||
                                        (changes > 0 && end - x >= kLongStretch));
        if (clear) {
            std::memset(out + x, transparent, std::size_t(end - x));
            clearPixels += std::size_t(end - x);
        } else {
            std::memcpy(out + x, row + x, std::size_t(end - x));
        }
        x = end;
    }
    return clearPixels;
}

} // namespace

std::size_t WriteFramePixels(const std::uint8_t* now, const std::uint8_t* shown, int width, int height,
                             std::ptrdiff_t stride, UnchangedAs how, std::uint8_t transparent, std::uint8_t* out) {
    std::size_t clearPixels = 0;
    for (int y = 0; y < height; ++y, out += width) {
        const std::uint8_t* row = now + y * stride;
        if (how == UnchangedAs::Colour || !shown) {
            std::memcpy(out, row, std::size_t(width));
            continue;
        }
        clearPixels += WriteRow(row, shown + y * stride, width, how, transparent, out);
    }
    return clearPixels;
}
