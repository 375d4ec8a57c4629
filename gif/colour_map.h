// A small open-addressed hash from 24-bit colours to colour-table indices:
// how an exact-colour frame finds the index of each of its pixels in a
// handful of probes, without a search through the table.
#pragma once

#include <cstdint>

// 0xRRGGBB in the low 24 bits; anything above them is not a colour.
using JColourValue = std::uint32_t;

// An unchanged pixel inside a frame's rectangle: written as the frame's
// transparent index, and equal to no colour.
constexpr JColourValue kUnchangedColour = 0x01000000u;

// At most 255 colours, so that index 255 stays free for transparency.
constexpr int kColourMapCapacity = 255;
constexpr int kColourMapSlots = 1024; // four times what it holds

struct ColourMap {
    JColourValue keys[kColourMapSlots]; // kUnchangedColour marks a free slot
    std::uint8_t values[kColourMapSlots];
    int count;
};

// Empties the map.
void ClearColourMap(ColourMap& map);

// The slot that holds `colour`, or the free slot where it would go.
inline unsigned ProbeColour(const ColourMap& map, JColourValue colour) {
    unsigned slot = (colour * 0x9E3779B1u) >> 22; // the top 10 bits of a Fibonacci hash
    while (map.keys[slot] != colour && map.keys[slot] != kUnchangedColour) slot = (slot + 1) & (kColourMapSlots - 1);
    return slot;
}

// The index of `colour`, or -1 when the map does not hold it.
inline int FindColour(const ColourMap& map, JColourValue colour) {
    const unsigned slot = ProbeColour(map, colour);
    return map.keys[slot] == colour ? map.values[slot] : -1;
}

// The index of `colour`, adding it with index map.count when it is new. -1,
// adding nothing, when it is new and the map is full.
inline int FindOrAddColour(ColourMap& map, JColourValue colour) {
    const unsigned slot = ProbeColour(map, colour);
    if (map.keys[slot] == colour) return map.values[slot];
    if (map.count == kColourMapCapacity) return -1;
    map.keys[slot] = colour;
    map.values[slot] = static_cast<std::uint8_t>(map.count);
    return map.count++;
}

// Adds `colour` with `index` unless the map holds it already (or is full).
void PutColour(ColourMap& map, JColourValue colour, std::uint8_t index);
