// The eight basic colours and the eight greys.
#include "core/colour.h"

#include <array>

namespace {

constexpr std::array<JColour, 8> MakeBasicColours() {
    std::array<JColour, 8> colours{};
    for (int i = 0; i < 8; ++i) {
        // For i = 5 bits 2 and 0 are set, which gives 65535, 0, 65535.
        auto full = [&](int bit) { return static_cast<std::uint16_t>((i >> bit) & 1 ? 65535 : 0); };
        colours[i] = {full(2), full(1), full(0)};
    }
    return colours;
}

constexpr std::array<JColour, 8> MakeGreys() {
    std::array<JColour, 8> colours{};
    for (int i = 0; i < 8; ++i) {
        // Multiplying first lets grey 7 reach exactly 65535; dividing first would give 7 × 9362 =
        // 65534. Grey 3 is 196605 / 7, cut to 28086.
        auto c = static_cast<std::uint16_t>(i * 65535 / 7);
        colours[i] = {c, c, c};
    }
    return colours;
}

constexpr std::array<JColour, 8> kBasicColours = MakeBasicColours();
constexpr std::array<JColour, 8> kGreys = MakeGreys();

} // namespace

// The mask keeps every index inside the table, negative ones too: -1 becomes 7.
JColour JBasicColour(int index) { return kBasicColours[static_cast<unsigned>(index) & 7]; }

JColour JGrey(int index) { return kGreys[static_cast<unsigned>(index) & 7]; }
