/*
 * Empties the hash and files colours under indices the caller picks; a colour put twice keeps the
 * index it got first.
 */
#include "gif/colour_map.h"

#include <algorithm>

void ClearColourMap(ColourMap& map) {
    std::fill_n(map.keys, kColourMapSlots, kUnchangedColour);
    map.count = 0;
}

void PutColour(ColourMap& map, JColourValue colour, std::uint8_t index) {
    const unsigned slot = ProbeColour(map, colour);
    if (map.keys[slot] == colour || map.count == kColourMapCapacity) return;
    map.keys[slot] = colour;
    map.values[slot] = index;
    ++map.count;
}
