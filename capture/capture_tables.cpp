/*
 * Precomputes the steps between 8-bit components, cube levels and cube indices, so pixel
 * conversion needs no division.
 */
#include "capture/capture_internal.h"

std::uint8_t levelOf8[256];
std::uint8_t levelOfNinths[46];
std::uint32_t cubeLanes[256];
std::uint8_t cubeRedPart[256];
std::uint8_t cubeGreenPart[256];
std::uint8_t cubeBluePart[256];

void InitCaptureTables() {
    for (int v = 0; v < 256; ++v) {
        // Rounds v / 51 to the nearest level: 25 gives 505 / 510 = 0, 26 gives 515 / 510 = 1.
        levelOf8[v] = static_cast<std::uint8_t>((10 * v + 255) / 510);
        cubeRedPart[v] = static_cast<std::uint8_t>(36 * levelOf8[v]);
        cubeGreenPart[v] = static_cast<std::uint8_t>(6 * levelOf8[v]);
        cubeBluePart[v] = levelOf8[v];
    }
    for (int s = 0; s < 46; ++s) levelOfNinths[s] = static_cast<std::uint8_t>((10 * s + 45) / 90);
    for (std::uint32_t i = 0; i < 256; ++i)
        cubeLanes[i] = ((i / 36) << 16) | (((i / 6) % 6) << 8) | (i % 6);
}
