// The step of a window that slides towards a resting place: at most 6
// pixels along each axis per step.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kSlideStepLimit = 6;

// target - current, clamped to -6..6.
constexpr std::int16_t SlideStep(std::int32_t current, std::int32_t target) {
    std::int32_t d = target - current;
    if (d > kSlideStepLimit) d = kSlideStepLimit;
    if (d < -kSlideStepLimit) d = -kSlideStepLimit;
    return static_cast<std::int16_t>(d);
}
