/*
 * Checks what the GIF writer puts into an animation stream, from single blocks to whole files. The
 * small block tests compare literal bytes, while the larger ones split the file with a block
 * walker and then let giflib decode it, so that structure and pixels are judged separately. The
 * tests share a fixture that readies the encoder and an empty stream; those that loop over several
 * cases clear the stream before each. Whole files follow a fixed order: the screen first, because
 * its returned defaults are passed to the image calls, then extensions and images, and the trailer
 * last.
 */
#include "gif/gif_writer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/test_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Makes 2^bits entries of three bytes. Each channel adds its own index to the grey level, so the
// three differ and swapped channels would show. At 2 bits the levels are 0, 85, 170 and 255; the
// last entry wraps to 255, 0, 1. The max keeps a depth of 0 from dividing by zero.
std::vector<std::uint8_t> GreyTable(int bits) {
    std::vector<std::uint8_t> table;
    const int n = 1 << bits;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) table.push_back(static_cast<std::uint8_t>(i * 255 / std::max(1, n - 1) + k));
    return table;
}

class GifWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        LzwAllocate();
        Reset(stream);
    }
    void TearDown() override { Dispose(stream); }

    Bytes Written() { return StreamBytes(stream); }

    // Everything written from `from` on.
    Bytes WrittenFrom(std::size_t from) {
        // The offset must not exceed the number of bytes written, or the range would start past
        // its end.
        Bytes all = Written();
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }

    // The walker reports a malformed file by returning no blocks and filling in the problem. The
    // failure recorded here does not stop the test, so check the count before indexing the result.
    std::vector<GifBlock> Walk(const Bytes& file) {
        std::string problem;
        auto blocks = WalkGifBlocks(file, &problem);
        EXPECT_FALSE(blocks.empty()) << problem;
        return blocks;
    }

    AnimationStream stream;
};

TEST_F(GifWriterTest, ScreenHeaderWithAspect49AndTheGlobalTable) {
    const Bytes table = GreyTable(2);
    GifWriteScreen(stream, 0x0140, 0x00C8, 0, 3, 2, table.data());
    // The signature GIF89a, then width 320 and height 200 with the low byte first, the packed
    // byte, background index 3 and aspect byte 0x31, which is 49.
    Bytes expected = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x40, 0x01, 0xC8, 0x00, 0x91, 0x03, 0x31};
    expected.insert(expected.end(), table.begin(), table.end());
    EXPECT_EQ(Written(), expected);
}

TEST_F(GifWriterTest, ScreenPackedByteByDepth) {
    struct Case {
        std::uint8_t bits;
        bool table;
        std::uint8_t packed;
    };
    // The packed byte holds 0x80 when a global table follows, and the depth less one both in bits
    // 4 to 6 and in bits 0 to 2. Two bits with a table give 0x80 + 0x10 + 0x01 = 0x91; four bits
    // without one give 0x33.
    for (const Case c : {Case{1, true, 0x80}, Case{2, true, 0x91}, Case{4, false, 0x33}, Case{8, true, 0xF7},
                         Case{8, false, 0x77}}) {
        Clear(stream);
        const Bytes table = GreyTable(c.bits);
        GifWriteScreen(stream, 5, 6, 0, 0, c.bits, c.table ? table.data() : nullptr);
        const Bytes out = Written();
        // The header takes 13 bytes and the table three bytes per color, so eight bits with a
        // table make 13 + 768. The size is asserted before byte 10 is read.
        ASSERT_EQ(out.size(), 13u + (c.table ? table.size() : 0)) << int(c.bits);
        EXPECT_EQ(out[10], c.packed) << int(c.bits);
    }
}

TEST_F(GifWriterTest, LoopBlockOnlyWhenOn) {
    GifWriteLoop(stream, 0);
    EXPECT_EQ(Size(stream), 0u);
    GifWriteLoop(stream, 1);
    // The NETSCAPE2.0 application extension, with a loop count of 0, which viewers take as
    // repeating without end.
    EXPECT_EQ(Written(), (Bytes{0x21, 0xFF, 0x0B, 0x4E, 0x45, 0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2E, 0x30,
                                0x03, 0x01, 0x00, 0x00, 0x00}));
}

TEST_F(GifWriterTest, ShortCommentIsOneSubBlock) {
    GifWriteComment(stream, "abc");
    EXPECT_EQ(Written(), (Bytes{0x21, 0xFE, 0x03, 'a', 'b', 'c', 0x00}));
}

TEST_F(GifWriterTest, CommentsOfAnyLengthAreWellFormedAndWhole) {
    const Bytes table = GreyTable(1);
    // The lengths lie on both sides of 255, the most one sub-block can hold, and include 510,
    // where the last of two sub-blocks is exactly full.
    for (std::size_t length : {0u, 1u, 254u, 255u, 256u, 510u, 600u, 1000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
        Clear(stream);
        const GifScreenDefaults screen = GifWriteScreen(stream, 1, 1, 0, 0, 1, table.data());
        GifWriteComment(stream, text.c_str());
        const std::uint8_t pixel = 1;
        GifWriteFrameImage(stream, screen, 0, 0, 1, 1, {&pixel, 1, 0});
        GifWriteTrailer(stream);
        const Bytes file = Written();

        const auto blocks = Walk(file);
        if (length == 0) { // nothing to keep: no comment at all
            EXPECT_EQ(blocks.size(), 3u);
            // The header and table, 10 bytes of image descriptor, the minimum code size, 3 bytes
            // of pixel data, the terminator and the trailer. The single pixel takes three codes of
            // three bits, so nine bits fill two bytes after a length byte.
            EXPECT_EQ(file.size(), 13 + table.size() + 10 + 1 + 3 + 1 + 1);
            continue;
        }
        ASSERT_EQ(blocks.size(), 4u) << length;
        EXPECT_EQ(blocks[1].label, 0xFE);
        EXPECT_EQ(std::string(blocks[1].data.begin(), blocks[1].data.end()), text);
        // Every sub-block but the last must be full. Subtracting one before the remainder makes a
        // full last block come out as 255 instead of 0: 510 gives 254 + 1 = 255, 256 gives 1, and
        // 600 gives 90.
        for (std::size_t i = 0; i < blocks[1].subBlockSizes.size(); ++i)
            EXPECT_EQ(blocks[1].subBlockSizes[i], i + 1 < blocks[1].subBlockSizes.size() ? 255u : (length - 1) % 255 + 1);

        int error = 0;
        const DecodedGif gif = DecodeWithGiflib(file, &error);
        ASSERT_TRUE(gif) << "giflib error " << error << " at length " << length;
        std::string decoded;
        ASSERT_EQ(gif->ImageCount, 1);
        const SavedImage& image = gif->SavedImages[0]; // giflib keeps leading extensions with the image
        // giflib keeps each sub-block as an extension block of its own, so a text of 600
        // characters has to be joined from three pieces. The comment is the only extension before
        // the image, so no other bytes get in.
        for (int i = 0; i < image.ExtensionBlockCount; ++i)
            decoded.append(reinterpret_cast<const char*>(image.ExtensionBlocks[i].Bytes), image.ExtensionBlocks[i].ByteCount);
        EXPECT_EQ(decoded, text);
    }
}

TEST_F(GifWriterTest, GraphicControlBytesAndTheOffsetOfItsDelay) {
    GifPutByte(stream, 0xAA);
    // The returned offset counts from the start of the stream, not of the block. The delay comes
    // after the introducer, label, size and packed byte, hence the 4; the second block starts at
    // 9, after the leading byte and the first block's eight.
    EXPECT_EQ(GifWriteGraphicControl(stream, 1, 0x1234, 7), 1u + 4u);
    EXPECT_EQ(GifWriteGraphicControl(stream, 0, 0, 0), 9u + 4u);
    // The packed byte is 0x04, disposal mode 1, plus 1 when transparency is on. The delay 0x1234
    // is stored low byte first.
    EXPECT_EQ(WrittenFrom(1), (Bytes{0x21, 0xF9, 0x04, 0x05, 0x34, 0x12, 0x07, 0x00,
                                     0x21, 0xF9, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00}));
}

// The recorder's layout of a one-frame animation, as giflib reads it.
TEST_F(GifWriterTest, OneFrameRecordingLayout) {
    for (std::uint8_t loop : {1, 0}) {
        Clear(stream);
        const Bytes table = GreyTable(4);
        const TestImage image = MakeTestImage(ImageContent::Screen, 40, 30, 4, 6, 1);
        const GifScreenDefaults screen = GifWriteScreen(stream, 40, 30, 0, 0, 4, table.data());
        GifWriteLoop(stream, loop);
        GifWriteComment(stream, "Created by Ann, using Kintavo v1.20.");
        GifWriteGraphicControl(stream, 1, 0, 15);
        GifWriteFrameImage(stream, screen, 0, 0, 40, 30, image.Window());
        GifWriteTrailer(stream);
        const Bytes file = Written();

        const auto blocks = Walk(file);
        std::vector<std::uint8_t> labels;
        // Folds the blocks into one list of marker bytes, with 0 for the screen, so that a single
        // comparison checks both their presence and their order.
        for (const auto& block : blocks)
            labels.push_back(block.kind == GifBlock::Kind::Extension ? block.label
                             : block.kind == GifBlock::Kind::Image   ? 0x2C
                             : block.kind == GifBlock::Kind::Trailer ? 0x3B
                                                                     : 0);
        const Bytes withLoop = {0, 0xFF, 0xFE, 0xF9, 0x2C, 0x3B}, withoutLoop = {0, 0xFE, 0xF9, 0x2C, 0x3B};
        EXPECT_EQ(labels, loop ? withLoop : withoutLoop);
        // The walker counts the global table as part of the screen block, so the next block starts
        // at 13 + 48 = 61.
        EXPECT_EQ(blocks[1].offset, 13 + table.size()) << "right after the global table";
        EXPECT_EQ(file.back(), 0x3B);

        int error = 0;
        const DecodedGif gif = DecodeWithGiflib(file, &error);
        ASSERT_TRUE(gif) << error;
        EXPECT_EQ(gif->AspectByte, 49);
        ASSERT_EQ(gif->ImageCount, 1);
        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        EXPECT_EQ(control.DelayTime, 0);
        EXPECT_EQ(control.TransparentColor, 15);
        const SavedImage& frame = gif->SavedImages[0];
        EXPECT_EQ(Bytes(frame.RasterBits, frame.RasterBits + 40 * 30), image.pixels);
    }
}

// GIF's LZW data starts at a minimum code size of 2, even for two colors. The table size field
// still describes the real table: 0 there means 2^(0 + 1) = 2 entries.
TEST_F(GifWriterTest, OneBitScreenUsesMinimumCodeSizeTwo) {
    const Bytes table = GreyTable(1);
    const TestImage image = MakeTestImage(ImageContent::Noise, 9, 4, 1, 0, 3);
    const GifScreenDefaults screen = GifWriteScreen(stream, 9, 4, 0, 0, 1, table.data());
    GifWriteFrameImage(stream, screen, 0, 0, 9, 4, image.Window());
    GifWriteImage(stream, screen, 0, 0, 9, 4, 0, 1, 1, table.data(), image.Window());
    GifWriteTrailer(stream);
    const Bytes file = Written();
    const auto blocks = Walk(file);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(file[10] & 7, 0);
    EXPECT_EQ(blocks[1].minCodeSize, 2);
    EXPECT_EQ(blocks[2].minCodeSize, 2);
    // The image descriptor's packed byte follows the separator and four 16-bit fields, so it lies
    // 9 bytes in. 0x80 is the local table flag with a size field of 0.
    EXPECT_EQ(file[blocks[2].offset + 9], 0x80) << "local table of two entries";
    const DecodedGif gif = DecodeWithGiflib(file);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Bytes(gif->SavedImages[i].RasterBits, gif->SavedImages[i].RasterBits + 36), image.pixels);
}

TEST_F(GifWriterTest, LocalTableImageCarriesItsOwnDepth) {
    const Bytes global = GreyTable(8), local = GreyTable(3);
    const TestImage image = MakeTestImage(ImageContent::Gradient, 20, 10, 3, 4, 3);
    const GifScreenDefaults screen = GifWriteScreen(stream, 64, 48, 0, 0, 8, global.data());
    GifWriteImage(stream, screen, 7, 9, 20, 10, 0, 1, 3, local.data(), image.Window());
    GifWriteTrailer(stream);
    const Bytes file = Written();
    const auto blocks = Walk(file);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1].minCodeSize, 3);
    // The local table flag plus a size field of 2, which means 2^3 = 8 colors, whatever the depth
    // of the global table.
    EXPECT_EQ(file[blocks[1].offset + 9], 0x82);
    const DecodedGif gif = DecodeWithGiflib(file);
    ASSERT_TRUE(gif);
    const SavedImage& frame = gif->SavedImages[0];
    EXPECT_EQ(frame.ImageDesc.Left, 7);
    EXPECT_EQ(frame.ImageDesc.Top, 9);
    ASSERT_TRUE(frame.ImageDesc.ColorMap);
    EXPECT_EQ(frame.ImageDesc.ColorMap->ColorCount, 8);
    // Entry 5 starts at byte 5 * 3 = 15 of the table, which is its red value.
    EXPECT_EQ(frame.ImageDesc.ColorMap->Colors[5].Red, local[15]);
    EXPECT_EQ(Bytes(frame.RasterBits, frame.RasterBits + 200), image.pixels);
}

// The capture pipeline sets a frame's delay once the next frame arrives.
TEST_F(GifWriterTest, DelayPatchedThroughItsOffsetAcrossABlockEnd) {
    const Bytes table = GreyTable(2);
    const GifScreenDefaults screen = GifWriteScreen(stream, 2, 2, 0, 0, 2, table.data());
    // Pad with comments (n text bytes take n + 4) so that the delay's two
    // bytes straddle the first block end.
    std::uint32_t pad = kStreamBlockSize - 1 - kGifDelayOffset - Size(stream);
    const std::string text(255, 'x');
    // One sub-block holds at most 255 characters, so a single comment can fill at most 259 bytes.
    // Each round uses up 204. Since the loop stops only at 259 or less, a round leaves at least
    // 260 - 204 = 56, enough for the final comment.
    for (; pad > 259; pad -= 204) GifWriteComment(stream, text.substr(0, 200).c_str());
    GifWriteComment(stream, text.substr(0, pad - 4).c_str());
    const std::uint8_t pixels[4] = {0, 1, 2, 3};
    const std::uint32_t delayAt = GifWriteGraphicControl(stream, 0, 0, 0);
    // Makes sure that the padding worked: the delay's low byte ends the first stream block and its
    // high byte begins the second.
    ASSERT_EQ(delayAt, kStreamBlockSize - 1);
    GifWriteFrameImage(stream, screen, 0, 0, 2, 2, {pixels, 2, 0});
    GifWriteGraphicControl(stream, 0, 0, 0);
    GifWriteFrameImage(stream, screen, 0, 0, 2, 2, {pixels, 2, 0});
    const std::uint8_t delay[2] = {0x2C, 0x01}; // 300 hundredths
    // Patched after a whole further frame has been written, with the low byte first: 0x012C is
    // 300. The second frame's delay must stay 0, and the trailer must still land at the end.
    ASSERT_TRUE(PatchAt(stream, delayAt, delay, 2));
    GifWriteTrailer(stream);

    const DecodedGif gif = DecodeWithGiflib(Written());
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 2);
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 300);
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 1, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 0);
}

} // namespace
