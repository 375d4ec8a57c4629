// The animation stream in the 32-bit program counts in 64 bits: a recording
// whose first blocks live in its spool passes 4 GiB with its offsets whole,
// and a save writes what the stream holds with the trailer after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/animation_save.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"

namespace {

constexpr StreamSize kFourGiB = StreamSize{1} << 32;

bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
    out.insert(out.end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
    return true;
}

TEST(StreamLimit, TheThirtyTwoBitProgramCountsPastFourGibibytes) {
    ASSERT_EQ(sizeof(void*), 4u);
    ASSERT_EQ(sizeof(StreamSize), 8u);
    AnimationStream stream;
    ResetAt(stream, kFourGiB - 20, kStreamBlockSize);
    EXPECT_GT(Capacity(stream), kFourGiB);
    const std::vector<std::uint8_t> bytes(12, 0x11);
    ASSERT_TRUE(Append(stream, 12, bytes.data()));
    EXPECT_EQ(GifWriteGraphicControl(stream, 0, 7, 0), kFourGiB - 8 + kGifDelayOffset); // up to the 4 GiB mark
    EXPECT_EQ(Size(stream), kFourGiB);
    const StreamSize delayAt = GifWriteGraphicControl(stream, 0, 7, 0); // past it, not wrapped to offset 0
    EXPECT_FALSE(AppendRefused(stream));
    EXPECT_EQ(delayAt, kFourGiB + kGifDelayOffset);
    EXPECT_EQ(Size(stream), kFourGiB + 8);
    const std::uint8_t delay[2] = {0x34, 0x12};
    ASSERT_TRUE(PatchAt(stream, delayAt, delay, 2));

    std::vector<std::uint8_t> file;
    ASSERT_TRUE(SaveAnimation(stream, Collect, &file));
    ASSERT_EQ(file.size(), 29u);
    EXPECT_EQ(file[20 + kGifDelayOffset], 0x34);
    EXPECT_EQ(file[21 + kGifDelayOffset], 0x12);
    EXPECT_EQ(file.back(), kGifTrailer);
    EXPECT_EQ(Size(stream), kFourGiB + 8);
    Dispose(stream);
}

} // namespace
