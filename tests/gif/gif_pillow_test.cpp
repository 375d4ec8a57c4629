// Files written by the GIF writer and the LZW encoder, decoded by Pillow (a
// second decoder besides giflib): every shown frame, the loop count, the
// comment and the delays must come out as written.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/test_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// For each file named on the command line: its facts on stdout, one line each,
// and every displayed frame as RGB bytes in <file>.rgb.
constexpr const char* kPillowScript = R"(
import sys
from PIL import Image, ImageSequence
for path in sys.argv[1:]:
    with Image.open(path) as im:
        print("size", im.size[0], im.size[1])
        print("loop", im.info.get("loop", -1))
        print("comment", im.info.get("comment", b"").hex() or "-")
        durations = []
        with open(path + ".rgb", "wb") as out:
            for frame in ImageSequence.Iterator(im):
                durations.append(frame.info.get("duration", -1))
                out.write(frame.convert("RGB").tobytes())
        print("durations", *durations)
)";

// The rectangle is in screen coordinates. The test fills the members by position, so their order
// matters.
struct Frame {
    int left, top, width, height;
    std::uint8_t transparent;  // graphic control: transparency flag
    std::uint16_t delay;       // hundredths of a second
    TestImage image;           // the rectangle's pixels, in a buffer with a row skip
};

// What a viewer shows after each frame: the rectangle drawn over the previous
// picture, transparent pixels (index 0 when flagged) leaving it as it was.
std::vector<Bytes> ShownFrames(int width, int height, const Bytes& palette, const std::vector<Frame>& frames) {
    std::vector<Bytes> shown;
    // Starts black, but none of it survives in these tests, because the first frame is opaque and
    // covers the screen.
    Bytes canvas(static_cast<std::size_t>(width) * height * 3, 0);
    for (const Frame& f : frames) {
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                // `pixels` is read as packed rows of `f.width` indices, with no row skip.
                const std::uint8_t index = f.image.pixels[y * f.width + x];
                if (f.transparent && index == 0) continue;
                // Three bytes per pixel: the top left of a rectangle at (10, 20) on a 320-wide
                // screen lands at (20 * 320 + 10) * 3 = 19230.
                std::copy_n(palette.begin() + index * 3, 3, canvas.begin() + ((f.top + y) * width + f.left + x) * 3);
            }
        // Stores a copy; the canvas itself carries over, so the next frame is drawn on top of this
        // one.
        shown.push_back(canvas);
    }
    return shown;
}

struct PillowFacts {
    // The script prints -1 when the file has no loop entry, so -2 remaining here means that no
    // "loop" line was read.
    int width = 0, height = 0, loop = -2;
    std::string commentHex;
    std::vector<int> durations;
    Bytes rgb;
};

class GifPillow : public ::testing::Test {
protected:
    void SetUp() override {
        LzwAllocate();
        Reset(stream);
        // A writable array, because mkdtemp replaces the X's in place.
        char name[] = "/tmp/kintavo-gif-pillow-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        directory = name;
    }
    void TearDown() override {
        Dispose(stream);
        // Takes the script, the GIF files and the raw frame dumps with it.
        std::filesystem::remove_all(directory);
    }

    // Writes an animation as the recorder does, with the trailer, to a file.
    std::string WriteAnimation(const char* name, int width, int height, int bits, std::uint8_t loop,
                               const std::string& comment, const std::vector<Frame>& frames) {
        // One stream serves every case in the test, so the previous animation has to go first.
        Clear(stream);
        const Bytes palette = test_images::DistinctPalette(bits);
        const GifScreenDefaults screen =
            GifWriteScreen(stream, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0, 0,
                           static_cast<std::uint8_t>(bits), palette.data());
        GifWriteLoop(stream, loop);
        GifWriteComment(stream, comment.c_str());
        for (const Frame& f : frames) {
            // A graphic control applies to the image that follows it, so each one is written just
            // before its frame.
            GifWriteGraphicControl(stream, f.transparent, f.delay, 0);
            GifWriteFrameImage(stream, screen, static_cast<std::uint16_t>(f.left), static_cast<std::uint16_t>(f.top),
                               static_cast<std::uint16_t>(f.width), static_cast<std::uint16_t>(f.height),
                               f.image.Window());
        }
        GifWriteTrailer(stream);
        const Bytes file = StreamBytes(stream);
        const std::string path = (directory / name).string();
        // The temporary closes at the end of the statement, so the file is complete on disk before
        // the decoder opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<std::streamsize>(file.size()));
        return path;
    }

    // Runs the Pillow script on `path`; false when Pillow fails.
    bool DecodeWithPillow(const std::string& path, PillowFacts* facts) {
        const std::string script = (directory / "decode.py").string();
        std::ofstream(script) << kPillowScript;
        // The paths are not quoted, so they must contain no spaces or shell characters. Error
        // output is merged in so that a Python traceback appears in the failure message.
        FILE* pipe = popen(("/usr/bin/python3 " + script + " " + path + " 2>&1").c_str(), "r");
        if (!pipe) return false;
        std::string output;
        char chunk[4096];
        // Reads to the end before pclose, so the script cannot be cut off while it is still
        // printing.
        for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
        if (pclose(pipe) != 0) {
            ADD_FAILURE() << "Pillow: " << output;
            return false;
        }
        std::istringstream lines(output);
        std::string word;
        while (lines >> word) {
            if (word == "size") lines >> facts->width >> facts->height;
            else if (word == "loop") lines >> facts->loop;
            else if (word == "comment") lines >> facts->commentHex;
            else if (word == "durations")
                for (int d; lines.peek() != '\n' && lines >> d;) facts->durations.push_back(d);
        }
        std::ifstream rgb(path + ".rgb", std::ios::binary);
        facts->rgb.assign(std::istreambuf_iterator<char>(rgb), {});
        return true;
    }

    AnimationStream stream;
    std::filesystem::path directory;
};

std::string Hex(const std::string& text) {
    std::string hex;
    // Unsigned, so a byte above 0x7F does not become a negative index. The letter C, 0x43, gives
    // "43".
    for (unsigned char c : text) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

struct AnimationCase {
    const char* name;
    int width, height, bits;
    std::uint8_t loop;
    std::size_t nameLength;  // of the user name in the comment; over 255 bytes makes several sub-blocks
    ImageContent content;
    std::vector<std::array<int, 4>> rects;  // left, top, width, height; the first covers the screen
};

TEST_F(GifPillow, ShowsEveryFrameWithItsLoopCommentAndDelay) {
    const AnimationCase cases[] = {
        {"screen.gif", 320, 200, 8, 1, 6, ImageContent::Screen,
         {{0, 0, 320, 200}, {10, 20, 50, 40}, {319, 199, 1, 1}, {0, 100, 320, 1}, {1, 1, 318, 198}}},
        {"long_name.gif", 64, 48, 4, 1, 400, ImageContent::Gradient, {{0, 0, 64, 48}, {3, 5, 7, 11}}},
        {"one_bit.gif", 33, 17, 1, 0, 0, ImageContent::Noise, {{0, 0, 33, 17}, {5, 2, 20, 9}}},
        {"noise.gif", 1920, 1080, 8, 1, 12, ImageContent::Noise, {{0, 0, 1920, 1080}, {700, 300, 640, 480}}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string comment = "Created by " + std::string(c.nameLength, 'n') + ", using Kintavo v1.20.";
        std::vector<Frame> frames;
        // Varies the frames within a case: the row skips run 3, 6, 9, 0, 3 and the transparency
        // flags 0, 0, 1, 0, 1 over the five frames of the first case. Its delays are 0, 6, 9, 12
        // and 15 hundredths.
        std::uint32_t seed = 1;
        for (const auto& [left, top, width, height] : c.rects) {
            // The first frame is kept opaque so that it sets every pixel of the screen, as
            // ShownFrames relies on for its starting picture.
            const bool first = frames.empty();
            frames.push_back({left, top, width, height, static_cast<std::uint8_t>(first ? 0 : seed % 2),
                              static_cast<std::uint16_t>(first ? 0 : 3 * seed),
                              MakeTestImage(c.content, width, height, c.bits, static_cast<int>(seed % 4) * 3, seed)});
            ++seed;
        }
        const std::string path = WriteAnimation(c.name, c.width, c.height, c.bits, c.loop, comment, frames);
        PillowFacts facts;
        ASSERT_TRUE(DecodeWithPillow(path, &facts));
        EXPECT_EQ(facts.width, c.width);
        EXPECT_EQ(facts.height, c.height);
        // Pillow reports 0 for endless repetition, so a set flag is expected as 0 and a clear one
        // as the script's -1.
        EXPECT_EQ(facts.loop, c.loop ? 0 : -1) << "repeat forever, or no looping block";
        EXPECT_EQ(facts.commentHex, Hex(comment));
        std::vector<int> delays;
        // Pillow gives durations in milliseconds: a delay of 6 hundredths comes back as 60.
        for (const Frame& f : frames) delays.push_back(f.delay * 10);
        EXPECT_EQ(facts.durations, delays);
        const std::vector<Bytes> shown = ShownFrames(c.width, c.height, test_images::DistinctPalette(c.bits), frames);
        const std::size_t frameBytes = static_cast<std::size_t>(c.width) * c.height * 3;
        // Must stop the test on a mismatch, because the comparisons below read `facts.rgb` without
        // checking its length. Five frames of 320 by 200 need 5 * 192000 = 960000 bytes.
        ASSERT_EQ(facts.rgb.size(), frameBytes * shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(std::equal(shown[i].begin(), shown[i].end(), facts.rgb.begin() + i * frameBytes))
                << "frame " << i;
    }
}

} // namespace
