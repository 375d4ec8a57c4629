// kintavo-encode's encoding run on a stream placed near its size limit.
#include "tools/kintavo-encode/encode_frames.h"

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "tests/gif/gif_check.h"
#include "tools/kintavo-encode/encode_seam.h"

namespace {

constexpr StreamSize kMost = std::numeric_limits<StreamSize>::max();

class EncodeNearTheLimit : public ::testing::Test {
protected:
    void SetUp() override { InstallEncodeSeam(screen); }
    void TearDown() override {
        CloseFrameSource(source);
        EndAnimationCapture();
        Dispose(stream);
    }

    // `count` frames of 40 by 30 noise in a file the source reads (and
    // closes); frame `repeat` (from 0) repeats the one before it.
    void NoiseFrames(int count, int repeat = -1) {
        std::FILE* input = std::tmpfile();
        ASSERT_NE(input, nullptr);
        std::mt19937 random(7);
        std::vector<std::uint8_t> pixels(40 * 30 * 3);
        for (int i = 0; i < count; ++i) {
            if (i != repeat)
                for (std::uint8_t& b : pixels) b = static_cast<std::uint8_t>(random() & 0xFF);
            std::fputs("P6\n40 30\n255\n", input);
            std::fwrite(pixels.data(), 1, pixels.size(), input);
        }
        std::rewind(input);
        OpenFrameSource(source, {});
        source.inputs.clear(); // read `input` as the first input
        source.file = input;
        OpenInputBuffer(source.in, input);
        source.fileName = "noise.ppm";
    }

    EncodeResult Encode(StreamSize base, std::string& message) {
        ResetAt(stream, base, kStreamBlockSize);
        EncodeOptions options;
        options.fps = 10;
        return EncodeFrames(source, options, screen, stream, message);
    }

    EncodeScreen screen;
    FrameSource source;
    AnimationStream stream;
};

TEST_F(EncodeNearTheLimit, AGifThatWouldPassTheLimitFailsNamingTheFrame) {
    NoiseFrames(6);
    std::string message;
    // Room for the header and about two noise frames.
    EXPECT_EQ(Encode(kMost - 7000, message), EncodeResult::StreamFull);
    int frame = 0;
    EXPECT_EQ(std::sscanf(message.c_str(), "frame %d (noise.ppm): ", &frame), 1) << message;
    EXPECT_TRUE(frame > 1 && frame < 6) << message;
    EXPECT_NE(message.find(std::to_string(kMost) + " bytes, the most kintavo-encode can hold"), std::string::npos)
        << message;
}

// Up to the last byte the stream can hold, the frames and their delays are
// right: each frame's delay is patched at its offset near the limit. The
// repeated frame adds no frame, so the one before it stays twice as long.
TEST_F(EncodeNearTheLimit, FramesJustBelowTheLimitDecodeWithTheirDelays) {
    NoiseFrames(5, 2);
    std::string message;
    ASSERT_EQ(Encode(kMost - 40000, message), EncodeResult::Encoded) << message;
    GifWriteTrailer(stream);
    ASSERT_FALSE(AppendRefused(stream));
    const std::vector<std::uint8_t> file = StreamBytes(stream);
    DecodedGif gif = DecodeWithGiflib(file);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 4);
    const int delays[4] = {10, 20, 10, 10};
    for (int i = 0; i < 4; ++i) {
        GraphicsControlBlock gcb{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &gcb), GIF_OK);
        EXPECT_EQ(gcb.DelayTime, delays[i]) << "frame " << i;
    }
}

} // namespace

namespace {

// The word-wise copy against the plain swap, at every length around its
// eight- and sixteen-pixel steps, from and to every alignment, writing
// nothing past the pixels.
TEST(CopySwappingRedAndBlue, SwapsEveryPixelAndWritesNothingElse) {
    for (std::size_t pixels = 0; pixels <= 50; ++pixels) {
        for (std::size_t shift = 0; shift < 8; ++shift) {
            std::vector<std::uint8_t> from(pixels * 3 + shift), to(pixels * 3 + 2 * shift + 1, 0xA5);
            for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint8_t>(i * 37 + 11);
            std::vector<std::uint8_t> want = to;
            for (std::size_t i = 0; i < pixels; ++i) {
                want[shift + 3 * i] = from[shift + 3 * i + 2];
                want[shift + 3 * i + 1] = from[shift + 3 * i + 1];
                want[shift + 3 * i + 2] = from[shift + 3 * i];
            }
            CopySwappingRedAndBlue(from.data() + shift, to.data() + shift, pixels);
            EXPECT_EQ(to, want) << pixels << " pixels, shifted by " << shift;
        }
    }
}

} // namespace
