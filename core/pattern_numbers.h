// Which bitmap resource a fill pattern number names. Pattern 1 is the solid
// foreground brush and names none; 46 to 50 name 302, which the program
// does not carry, so that their brush stays as it was.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kSolidPattern = 1;

// The resource number of pattern `pattern`, 0 for none (0, 1, negatives).
constexpr int JPatternResource(std::int32_t pattern) {
    if (pattern >= 2 && pattern <= 45) return static_cast<int>(256 + pattern);
    if (pattern >= 46 && pattern <= 50) return 302;
    if (pattern >= 51 && pattern <= 82) return static_cast<int>(pattern + 78);
    if (pattern >= 83) return 257;
    return 0;
}
