/*
 * Builds the GIF colour table for the current mode and recording size. At the full size the mode's
 * own colours go straight into the caller's table. At a reduced size they go into
 * captureState.nativeColourTable while the caller gets the colour cube, and at 44% nativeLanes
 * also receives them as cube levels.
 */
#include <cstring>

#include "capture/capture_internal.h"
#include "core/memory.h"
#include "core/platform_seam.h"

namespace {

constexpr std::uint8_t kFixedSixteen[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

void WriteCube(std::uint8_t* table) {
    for (int i = 0; i < 216; ++i) {
        // Red varies slowest, matching the cube index weights: entry 100 = 2 * 36 + 4 * 6 + 4
        // becomes 102, 204, 204.
        table[3 * i] = static_cast<std::uint8_t>(i / 36 * 255 / 5);
        table[3 * i + 1] = static_cast<std::uint8_t>(i / 6 % 6 * 255 / 5);
        table[3 * i + 2] = static_cast<std::uint8_t>(i % 6 * 255 / 5);
    }
}

// The mode's own table at the full size; returns its table bits.
int BuildNativeTable(CaptureMode mode, std::uint8_t* table) {
    switch (mode) {
    case CaptureMode::OneBit: {
        // A display without a settable palette may report nothing: the grab's
        // own colours, black and white, stand in for what is missing.
        static constexpr std::uint8_t kBlackWhite[6] = {0, 0, 0, 255, 255, 255};
        std::memcpy(table, kBlackWhite, 6);
        JSeam().systemPalette(JSeam().user, 0, 2, table);
        break;
    }
    case CaptureMode::FourBit: std::memcpy(table, kFixedSixteen, sizeof kFixedSixteen); break;
    case CaptureMode::EightBit: JSeam().systemPalette(JSeam().user, 0, 256, table); break;
    case CaptureMode::TrueColour: WriteCube(table); break;
    case CaptureMode::TwoBit: // no colours defined
    case CaptureMode::NoMode: break;
    }
    // Can span more entries than were filled: FourBit has 16 colours but 5 bits, which leaves room
    // for marker index 16.
    return InfoOf(mode).tableBits;
}

} // namespace

int BuildColourTable(std::uint8_t* table, RecordingSize size) {
    CaptureState& cs = captureState;
    if (!IsReduced(size)) return BuildNativeTable(cs.mode, table);

    // Kept between calls, so it is zeroed each time lest a smaller palette leave an earlier mode's
    // colours behind.
    if (!cs.nativeColourTable) cs.nativeColourTable = static_cast<std::uint8_t*>(JAlloc(768));
    std::memset(cs.nativeColourTable, 0, 768);
    int nativeBits = BuildNativeTable(cs.mode, cs.nativeColourTable);
    WriteCube(table);
    if (size == RecordingSize::FourNinths) {
        if (!cs.nativeLanes) cs.nativeLanes = static_cast<std::uint32_t*>(JAlloc(256 * sizeof(std::uint32_t)));
        std::memset(cs.nativeLanes, 0, 256 * sizeof(std::uint32_t));
        const std::uint8_t* rgb = cs.nativeColourTable;
        // Same byte order as cubeLanes: the colour 128, 0, 0 becomes 0x030000.
        for (int i = 0; i < (1 << nativeBits); ++i)
            cs.nativeLanes[i] = (std::uint32_t{levelOf8[rgb[3 * i]]} << 16) |
                                (std::uint32_t{levelOf8[rgb[3 * i + 1]]} << 8) | levelOf8[rgb[3 * i + 2]];
    }
    return 8;
}
