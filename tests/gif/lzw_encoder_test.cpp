#include "gif/lzw_encoder.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_stream.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/test_images.h"
#include "tests/support/fake_seam.h"

namespace {

// A code as a GIF decoder reads it: its value, the width it was read at and
// the decoder's next free code before it.
struct ReadCode {
    std::uint32_t value;
    int width;
    // Taken before the code is processed, so a clear code sent with the table full shows 4096
    // here.
    std::uint32_t nextCode;
};

// Joins the sub-blocks of raw LZW output; fails when one is empty, longer
// than 255 bytes or cut short.
std::vector<std::uint8_t> JoinSubBlocks(const std::vector<std::uint8_t>& bytes, std::vector<std::size_t>* sizes) {
    std::vector<std::uint8_t> data;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = bytes[at++];
        EXPECT_GT(length, 0u) << "empty sub-block at " << at - 1;
        EXPECT_LE(at + length, bytes.size()) << "cut sub-block";
        // The expectation above records a failure but does not stop, so this keeps the copy from
        // reading past the end.
        if (at + length > bytes.size()) break;
        data.insert(data.end(), bytes.begin() + at, bytes.begin() + at + length);
        at += length;
        if (sizes) sizes->push_back(length);
    }
    return data;
}

// Reads codes least significant bit first with the decoder's width rule (one
// more bit once the next code reaches 2^width, at most 12) up to the end code.
std::vector<ReadCode> ReadCodes(const std::vector<std::uint8_t>& data, int minCodeSize) {
    // With a minimum code size of 2 the clear code is 4, the end code 5, the first free code 6 and
    // the first width 3.
    const std::uint32_t clear = 1u << minCodeSize, end = clear + 1;
    std::vector<ReadCode> codes;
    int width = minCodeSize + 1;
    std::uint32_t next = clear + 2;
    bool first = true;
    std::size_t bit = 0;
    // Stops when too few bits are left for a whole code, so data without an end code cannot cause
    // a read past the end.
    while (bit + width <= data.size() * 8) {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i, ++bit) value |= ((data[bit / 8] >> (bit % 8)) & 1u) << i;
        codes.push_back({value, width, next});
        if (value == end) break;
        if (value == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        // The first code after a clear adds no entry, because a decoder has no earlier string to
        // extend. From then on each code adds one, until 4096.
        if (!first && next < 4096) ++next;
        first = false;
        // At a minimum code size of 2 the third pixel code raises the next code to 8, so the
        // fourth is read at four bits. At twelve bits the width stays as it is.
        if (next == (1u << width) && width < 12) ++width;
    }
    return codes;
}

// Codes of the given widths packed least significant bit first.
std::vector<std::uint8_t> PackCodes(const std::vector<std::pair<std::uint32_t, int>>& codes) {
    std::vector<std::uint8_t> bytes;
    std::size_t bit = 0;
    for (auto [code, width] : codes)
        for (int i = 0; i < width; ++i, ++bit) {
            // A new zero byte is started every eight bits, so unused high bits of the last byte
            // stay 0.
            if (bit % 8 == 0) bytes.push_back(0);
            bytes.back() |= static_cast<std::uint8_t>(((code >> i) & 1) << (bit % 8));
        }
    return bytes;
}

// The encoding algorithm written out plainly, step by step: a fresh table per
// image, bits kept in a wide word, a packet flushed at 255 bytes. Encoder
// speed-ups must keep exactly its bytes, quirks included (a probe stops at a
// slot holding key 0 and reuses it).
std::vector<std::uint8_t> ReferenceEncode(int minCodeSize, std::span<const std::uint8_t> pixels) {
    constexpr int kSlots = 5003;
    int doublings = 0;
    // The size goes 5003, 10006, 20012, 40024, 80048: four doublings, so the shift is 4. The start
    // slot (c << 4) ^ prefix then stays below 4096 and inside the table, as a pixel is at most 255
    // and a prefix at most 4095.
    for (long size = kSlots; size < 65536; size *= 2) ++doublings;
    const int shift = 8 - doublings;
    // The value -1 marks a free slot. It cannot be 0, because 0 is the real key of pixel 0 after
    // prefix 0.
    std::vector<std::int32_t> keys(kSlots, -1);
    std::vector<std::uint32_t> slotCodes(kSlots, 0);
    const std::uint32_t clear = 1u << minCodeSize, end = clear + 1;
    const int initialWidth = minCodeSize + 1;
    int width = initialWidth;
    std::uint32_t largest = (1u << width) - 1, next = clear + 2;
    bool cleared = false;
    std::vector<std::uint8_t> out, packet;
    std::uint64_t bits = 0;
    int bitCount = 0;
    auto flush = [&] {
        if (packet.empty()) return;
        out.push_back(static_cast<std::uint8_t>(packet.size()));
        out.insert(out.end(), packet.begin(), packet.end());
        packet.clear();
    };
    auto send = [&](std::uint8_t byte) {
        packet.push_back(byte);
        if (packet.size() == 255) flush();
    };
    auto emit = [&](std::uint32_t code) {
        bits |= std::uint64_t{code} << bitCount;
        for (bitCount += width; bitCount >= 8; bitCount -= 8, bits >>= 8) send(static_cast<std::uint8_t>(bits));
        // Runs after the code has gone out, so a new width first applies to the following code,
        // and a clear code still leaves at the old width. The caller adds its table entry only
        // after this check, which keeps the encoder in step with a decoder that lags one entry
        // behind.
        if (next > largest || cleared) {
            width = cleared ? initialWidth : width + 1;
            cleared = false;
            // At twelve bits the limit is 4096 instead of 4095, so a full table, with next at
            // 4096, does not widen the codes to thirteen bits.
            largest = width == 12 ? 4096 : (1u << width) - 1;
        }
    };
    emit(clear);
    // Needs at least one pixel.
    std::uint32_t prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t c = pixels[i];
        // A prefix is below 4096, so each pair of pixel and prefix has its own key: pixel 1 after
        // prefix 16 gives 4112.
        const auto key = static_cast<std::int32_t>(c * 4096 + prefix);
        int slot = static_cast<int>((c << shift) ^ prefix);
        bool found = keys[slot] == key;
        if (!found && keys[slot] >= 0) {
            // The step depends on the start slot, and slot 0 takes 1 because 5003 would lead back
            // to itself. As 5003 is prime, every step reaches all slots, and as at most 4090 are
            // in use, the search ends.
            const int step = slot == 0 ? 1 : kSlots - slot;
            for (;;) {
                slot = (slot - step + kSlots) % kSlots;
                found = keys[slot] == key;
                // Zero counts as free here, though the first test above treats it as taken. A new
                // pair may thus overwrite the pair of pixel 0 after prefix 0, which later gets a
                // new code. The data still decodes, since a decoder numbers its entries by itself.
                if (found || keys[slot] <= 0) break;
            }
        }
        if (found) {
            prefix = slotCodes[slot];
            continue;
        }
        emit(prefix);
        // The pixel that did not fit the string begins the next one. It is carried over a clear as
        // well, so no pixel is lost.
        prefix = c;
        if (next < 4096) {
            slotCodes[slot] = next++;
            keys[slot] = key;
        } else {
            // The table is full once code 4095 is assigned, and it is cleared at the next pair not
            // found. The flag must be set before the clear code is emitted, because that call
            // resets the width right after sending it.
            std::fill(keys.begin(), keys.end(), -1);
            next = clear + 2;
            cleared = true;
            emit(clear);
        }
    }
    emit(prefix);
    emit(end);
    // Sends the last bits padded with zeros. The flush that follows does nothing on an empty
    // packet, so data of exactly 255 bytes gets no empty sub-block after it.
    for (; bitCount > 0; bitCount -= 8, bits >>= 8) send(static_cast<std::uint8_t>(bits));
    flush();
    return out;
}

class LzwEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LzwAllocate();
        Reset(stream);
    }
    void TearDown() override { Dispose(stream); }

    std::vector<std::uint8_t> Encode(std::uint8_t minCodeSize, const std::vector<std::uint8_t>& pixels) {
        const PixelWindow window{pixels.data(), static_cast<std::uint16_t>(pixels.size()), 0};
        return Encode(minCodeSize, static_cast<std::uint32_t>(pixels.size()), window);
    }
    std::vector<std::uint8_t> Encode(std::uint8_t minCodeSize, std::uint32_t count, const PixelWindow& window) {
        Clear(stream);
        LzwEncode(stream, minCodeSize, count, window);
        return StreamBytes(stream);
    }

    AnimationStream stream;
};

TEST_F(LzwEncoderTest, FourPixelsGiveTheKnownSubBlock) {
    // Codes 4, 0, 1 and 2 go out at three bits, then 3 and the end code 5 at four: 20 bits in
    // three bytes, after the length byte 3.
    EXPECT_EQ(Encode(2, {0, 1, 2, 3}), (std::vector<std::uint8_t>{0x03, 0x44, 0x34, 0x05}));
}

TEST_F(LzwEncoderTest, OnePixelIsClearPixelEndAtTheInitialWidth) {
    for (int minCodeSize = 2; minCodeSize <= 8; ++minCodeSize) {
        // The highest pixel value sets all the pixel bits. Three codes of nine bits, at a minimum
        // code size of 8, make 27 bits and so four bytes.
        const std::uint8_t pixel = static_cast<std::uint8_t>((1 << minCodeSize) - 1);
        const int width = minCodeSize + 1;
        const std::uint32_t clear = 1u << minCodeSize;
        std::vector<std::uint8_t> expected = PackCodes({{clear, width}, {pixel, width}, {clear + 1, width}});
        expected.insert(expected.begin(), static_cast<std::uint8_t>(expected.size()));
        EXPECT_EQ(Encode(static_cast<std::uint8_t>(minCodeSize), {pixel}), expected) << minCodeSize;
    }
}

TEST_F(LzwEncoderTest, NoiseFillsTheTableAndClearsAtTwelveBits) {
    for (int minCodeSize : {2, 5, 8}) {
        const auto pixels = test_images::Content(ImageContent::Noise, 300, 300, minCodeSize, 7);
        const auto codes = ReadCodes(JoinSubBlocks(Encode(static_cast<std::uint8_t>(minCodeSize), pixels), nullptr),
                                     minCodeSize);
        const std::uint32_t clear = 1u << minCodeSize;
        ASSERT_GE(codes.size(), 3u);
        EXPECT_EQ(codes.front().value, clear);
        EXPECT_EQ(codes.back().value, clear + 1) << "the end code, read in step";
        std::size_t clears = 0;
        // Skips the opening clear code and the end code, so each clear code met here has a
        // neighbor on both sides.
        for (std::size_t k = 1; k + 1 < codes.size(); ++k) {
            if (codes[k].value != clear) continue;
            ++clears;
            EXPECT_EQ(codes[k].nextCode, 4096u) << "cleared only when full";
            EXPECT_EQ(codes[k - 1].width, 12) << "the triggering code";
            EXPECT_EQ(codes[k].width, 12) << "the clear code";
            EXPECT_EQ(codes[k + 1].width, minCodeSize + 1) << "the code after the clear";
        }
        EXPECT_GE(clears, 2u) << minCodeSize;
    }
}

TEST_F(LzwEncoderTest, DataOfAMultipleOf255BytesEndsWithAFullSubBlock) {
    // Look for a noise length whose output is exactly k sub-blocks of 255.
    const auto noise = test_images::Content(ImageContent::Noise, 2000, 1, 8, 3);
    bool found = false;
    // Codes are 9 to 12 bits wide, so one more pixel can add two bytes and step over a multiple of
    // 255. The search goes on until a length fits, and the test fails if none does.
    for (std::uint32_t count = 200; count < noise.size() && !found; ++count) {
        const PixelWindow window{noise.data(), static_cast<std::uint16_t>(count), 0};
        const auto bytes = Encode(8, count, window);
        std::vector<std::size_t> sizes;
        const auto data = JoinSubBlocks(bytes, &sizes);
        if (data.size() % 255 != 0) continue;
        found = true;
        EXPECT_EQ(sizes, std::vector<std::size_t>(data.size() / 255, 255)) << count;
        // Each full sub-block takes 256 bytes with its length byte, so an extra empty one would
        // show in the total.
        EXPECT_EQ(bytes.size(), data.size() / 255 * 256) << "nothing after the last full sub-block";
        EXPECT_EQ(ReadCodes(data, 8).back().value, 257u);
    }
    EXPECT_TRUE(found);
}

TEST_F(LzwEncoderTest, BytesMatchTheAlgorithmWrittenPlainly) {
    struct Case {
        ImageContent content;
        int width, height, bits, rowSkip;
    };
    const Case cases[] = {
        {ImageContent::Noise, 1, 1, 8, 0},       {ImageContent::Noise, 7, 3, 1, 5},
        {ImageContent::Noise, 300, 200, 2, 3},   {ImageContent::Noise, 640, 480, 8, 17},
        {ImageContent::Noise, 1920, 1080, 8, 0}, {ImageContent::Noise, 500, 300, 5, 0},
        {ImageContent::Flat, 800, 600, 8, 1},    {ImageContent::Flat, 2000, 1, 3, 0},
        {ImageContent::Gradient, 1000, 700, 8, 24}, {ImageContent::Gradient, 255, 2, 4, 0},
        {ImageContent::Screen, 1920, 1080, 8, 0}, {ImageContent::Screen, 1024, 768, 4, 64},
        {ImageContent::Screen, 333, 77, 6, 2},
    };
    for (const Case& c : cases) {
        const TestImage image = MakeTestImage(c.content, c.width, c.height, c.bits, c.rowSkip, 77);
        // One-bit images are coded at a minimum code size of 2, the smallest that GIF uses.
        const int minCodeSize = std::max(c.bits, 2);
        const auto expected = ReferenceEncode(minCodeSize, image.pixels);
        const auto actual = Encode(static_cast<std::uint8_t>(minCodeSize),
                                   static_cast<std::uint32_t>(image.pixels.size()), image.Window());
        EXPECT_TRUE(actual == expected) << static_cast<int>(c.content) << " " << c.width << "x" << c.height
                                        << " bits " << c.bits << ": " << actual.size() << " bytes, expected "
                                        << expected.size();
    }
}

// Runs of every length, many of pixel 0 (the value whose pair the hashed
// table can lose), between noise, so runs are followed across clears and
// after the pair of 0 was lost and made again.
TEST_F(LzwEncoderTest, RunsMatchTheAlgorithmWrittenPlainly) {
    for (int minCodeSize : {2, 4, 8}) {
        test_images::Random random{99u + static_cast<std::uint32_t>(minCodeSize)};
        std::vector<std::uint8_t> pixels;
        while (pixels.size() < 300000) {
            const std::uint8_t value = random.Below(3) ? 0 : static_cast<std::uint8_t>(random.Below(1 << minCodeSize));
            // Long runs alternate with stretches of noise that fill the table, so clears fall at
            // many places, inside runs as well.
            pixels.insert(pixels.end(), static_cast<std::size_t>(1 + random.Below(300)), value);
            for (int k = random.Below(2000); k > 0; --k) pixels.push_back(static_cast<std::uint8_t>(random.Below(1 << minCodeSize)));
        }
        for (const std::uint16_t width : {std::uint16_t{1000}, std::uint16_t{37}}) {
            // Rounds down to whole rows: 300010 pixels at width 37 give 8108 rows, or 299996
            // pixels. The rows lie next to each other, so where they break must not change the
            // output.
            const std::uint32_t count = static_cast<std::uint32_t>(pixels.size() / width * width);
            const PixelWindow window{pixels.data(), width, 0};
            EXPECT_TRUE(Encode(static_cast<std::uint8_t>(minCodeSize), count, window) ==
                        ReferenceEncode(minCodeSize, std::span(pixels.data(), count)))
                << minCodeSize << " " << width;
        }
    }
}

// Rows that repeat earlier rows, whole or in part, with changes, and many
// pixels 0 (whose pair the table can lose), in windows with a row skip:
// what the encoder may take from what it searched before. Each image is
// encoded many times after noise, so that it is encoded both ways the
// encoder chooses between by what the images before it were like.
TEST_F(LzwEncoderTest, RepeatedRowsMatchTheAlgorithmWrittenPlainly) {
    const auto noise = test_images::Content(ImageContent::Noise, 200, 100, 8, 3);
    for (int minCodeSize : {2, 5, 8}) {
        test_images::Random random{7u + static_cast<std::uint32_t>(minCodeSize)};
        const int values = 1 << minCodeSize;
        constexpr int kWidth = 301, kHeight = 260, kSkip = 13;
        std::vector<std::vector<std::uint8_t>> patterns(6, std::vector<std::uint8_t>(kWidth));
        for (auto& pattern : patterns)
            for (auto& p : pattern) p = random.Below(3) ? 0 : static_cast<std::uint8_t>(random.Below(values));
        std::vector<std::uint8_t> frame(std::size_t(kHeight) * (kWidth + kSkip), 0xEE);
        std::vector<std::uint8_t> pixels; // the window's pixels in order
        for (int y = 0; y < kHeight; ++y) {
            std::uint8_t* row = &frame[std::size_t(y) * (kWidth + kSkip)];
            const auto& whole = patterns[random.Below(6)];
            std::copy(whole.begin(), whole.end(), row);
            const int cut = random.Below(kWidth); // the rest of the row from another pattern
            const auto& rest = patterns[random.Below(6)];
            std::copy(rest.begin() + cut, rest.end(), row + cut);
            for (int k = random.Below(4); k > 0; --k) row[random.Below(kWidth)] = static_cast<std::uint8_t>(random.Below(values));
            pixels.insert(pixels.end(), row, row + kWidth);
        }
        const PixelWindow window{frame.data(), kWidth, kSkip};
        const auto expected = ReferenceEncode(minCodeSize, pixels);
        Encode(8, noise);
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(Encode(static_cast<std::uint8_t>(minCodeSize), kWidth * kHeight, window) == expected)
                << minCodeSize << ", encode " << i;
    }
}

// Pixels that repeat at distances around how far back the encoder keeps
// what it searched: what lies farther back is not taken.
TEST_F(LzwEncoderTest, RepeatsFromLongAgoMatchTheAlgorithmWrittenPlainly) {
    for (const std::size_t period : {std::size_t{32767}, std::size_t{32768}, std::size_t{32769}, std::size_t{40000}}) {
        test_images::Random random{static_cast<std::uint32_t>(period)};
        std::vector<std::uint8_t> pixels(period);
        for (auto& p : pixels) p = static_cast<std::uint8_t>(random.Below(6) ? 1 : random.Below(4));
        for (int k = 0; k < 3; ++k) pixels.insert(pixels.end(), pixels.begin(), pixels.begin() + std::ptrdiff_t(period));
        const PixelWindow window{pixels.data(), 1000, 0};
        const auto count = static_cast<std::uint32_t>(pixels.size() / 1000 * 1000);
        EXPECT_TRUE(Encode(2, count, window) == ReferenceEncode(2, std::span(pixels.data(), count))) << period;
    }
}

TEST_F(LzwEncoderTest, ImagesShareNoState) {
    const auto flat = test_images::Content(ImageContent::Flat, 64, 64, 4, 11);
    const auto noise = test_images::Content(ImageContent::Noise, 100, 100, 8, 5);
    const auto alone = Encode(4, flat);
    Encode(8, noise); // leaves a full code table and a different width behind
    EXPECT_EQ(Encode(4, flat), alone);
}

TEST_F(LzwEncoderTest, EncodingAllocatesNothing) {
    const TestImage image = MakeTestImage(ImageContent::Screen, 400, 300, 8, 9, 2);
    LzwEncode(stream, 8, 400 * 300, image.Window()); // stays inside the first block
    ASSERT_LT(Size(stream), kStreamBlockSize);
    Clear(stream);
    // The encode above showed that the output fits one stream block, so the repeat has no need of
    // a second one. The counter is compared around that repeat alone.
    const long before = Fake().heapRequests;
    LzwEncode(stream, 8, 400 * 300, image.Window());
    EXPECT_EQ(Fake().heapRequests, before);
}

} // namespace
