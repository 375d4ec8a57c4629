// How the size pass writes the pixels of a frame that show what was shown
// before: as the transparent index, so the picture below shows through, or
// as their own colour. Which is shorter depends on the picture: text that
// changes in places compresses best with everything unchanged transparent;
// a flat area that a moving window uncovered compresses best in colour.
#pragma once

#include <cstddef>
#include <cstdint>

enum class UnchangedAs : std::uint8_t {
    Colour,      // every pixel its colour: no transparency
    Transparent, // every unchanged pixel transparent
    ByStretch,   // per stretch of unchanged pixels in a row: transparent where
                 // its colours change often (text, pictures) or it is long,
                 // its colours where it is a few runs already
};

// The rectangle (`width` by `height`, rows `stride` apart in both pictures)
// of the picture `now` written row by row into `out`, the unchanged pixels
// (equal in `shown`) as `how` says, `transparent` for a transparent one.
// Returns how many pixels are transparent.
std::size_t WriteFramePixels(const std::uint8_t* now, const std::uint8_t* shown, int width, int height, std::ptrdiff_t stride,
                      UnchangedAs how, std::uint8_t transparent, std::uint8_t* out);
