// Colours as the framework holds them: 16 bits per component, with the
// conversions to and from the platform's 8 bits and the two fixed tables.
#pragma once

#include <cstdint>

struct JColour {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
    friend constexpr bool operator==(const JColour&, const JColour&) = default;
};

// c8 × 257, so 255 becomes 65535.
constexpr std::uint16_t JComponentFrom8(std::uint8_t c) { return static_cast<std::uint16_t>(c * 257); }

// (c − c / 256) / 256: the inverse of JComponentFrom8, rounding the rest.
constexpr std::uint8_t JComponentTo8(std::uint16_t c) { return static_cast<std::uint8_t>((c - c / 256) / 256); }

// red8 | green8 << 8 | blue8 << 16, the platform's plain RGB word.
constexpr std::uint32_t JPlainRgb(JColour c) {
    return JComponentTo8(c.red) | static_cast<std::uint32_t>(JComponentTo8(c.green)) << 8 |
           static_cast<std::uint32_t>(JComponentTo8(c.blue)) << 16;
}

// The colour of a plain RGB word, each component × 257.
constexpr JColour JColourFromRgb(std::uint32_t rgb) {
    return {JComponentFrom8(static_cast<std::uint8_t>(rgb)), JComponentFrom8(static_cast<std::uint8_t>(rgb >> 8)),
            JComponentFrom8(static_cast<std::uint8_t>(rgb >> 16))};
}

// Basic colour i (0 to 7): red full when bit 2 is set, green bit 1, blue
// bit 0 (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 yellow,
// 7 white). Only the low three bits of i count.
JColour JBasicColour(int index);

// Grey i (0 to 7): every component i × 65535 / 7. Only the low three bits
// of i count.
JColour JGrey(int index);
