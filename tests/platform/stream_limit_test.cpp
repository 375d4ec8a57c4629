// The animation stream in the 32-bit program: a size counts at most
// 4 GiB - 1 bytes, and the stream refuses to grow past that rather than
// wrap its sizes and offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/animation_save.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"

namespace {

constexpr StreamSize kMost = 0xFFFFFFFFu;

bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
    out.insert(out.end(), static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + count);
    return true;
}

TEST(StreamLimit, ThirtyTwoBitSizesStopAtTheirLargestValue) {
    ASSERT_EQ(sizeof(StreamSize), 4u);
    AnimationStream stream;
    Reset(stream);
    EXPECT_EQ(Capacity(stream), kMost); // below 65536 full blocks of 200000 bytes
    Dispose(stream);

    ResetAt(stream, kMost - 20, kStreamBlockSize);
    const std::vector<std::uint8_t> bytes(12, 0x11);
    ASSERT_TRUE(Append(stream, 12, bytes.data()));
    const StreamSize delayAt = GifWriteGraphicControl(stream, 0, 7, 0); // exactly up to the last byte
    EXPECT_EQ(delayAt, kMost - 8 + kGifDelayOffset);
    EXPECT_EQ(Size(stream), kMost);
    EXPECT_FALSE(AppendRefused(stream));
    GifWriteGraphicControl(stream, 0, 7, 0); // would wrap to offset 7
    EXPECT_TRUE(AppendRefused(stream));
    EXPECT_EQ(Size(stream), kMost);

    std::vector<std::uint8_t> file;
    ASSERT_TRUE(SaveAnimation(stream, Collect, &file));
    ASSERT_EQ(file.size(), 21u);
    EXPECT_EQ(file[12 + kGifDelayOffset], 7);
    EXPECT_EQ(file.back(), kGifTrailer);
    EXPECT_EQ(Size(stream), kMost);
    Dispose(stream);
}

} // namespace
