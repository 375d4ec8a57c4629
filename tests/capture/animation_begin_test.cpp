/*
 * Starts recordings of a fake screen and checks what they put in the stream: the size, the colour
 * table, the loop and comment blocks. Begin has to come before Frame, and the stream is read back
 * after both. The table tests call SetUp and TearDown themselves around each case, so that no
 * stream or recording state passes from one row to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "gif/gif_writer.h"
#include "tests/capture/capture_fixture.h"
#include "tests/gif/gif_check.h"
#include "tests/support/fake_seam.h"

namespace {

class AnimationBeginTest : public CaptureTest {
protected:
    // The stream's blocks, with the trailer a save adds.
    std::vector<GifBlock> Blocks() {
        // The trailer goes into the stream itself, so call this once, after the last write.
        GifWriteTrailer(stream);
        std::string problem;
        std::vector<GifBlock> blocks = WalkGifBlocks(StreamBytes(stream), &problem);
        EXPECT_EQ(problem, "");
        return blocks;
    }
};

TEST_F(AnimationBeginTest, HeaderCarriesTheRecordedSizeAndTheModesTable) {
    struct Case {
        // Size 2 keeps the area, 1 takes two thirds of each side (441 x 330 gives 294 x 220) and 0
        // takes half (440 gives 220). A 4-bit screen has a 5-bit table at full size but an 8-bit
        // one when reduced.
        int depth, size, width, height, recordWidth, recordHeight, tableBits;
    } cases[] = {{32, 2, 441, 330, 441, 330, 8}, {4, 2, 40, 30, 40, 30, 5}, {1, 2, 40, 30, 40, 30, 2},
                 {8, 1, 441, 330, 294, 220, 8},  {4, 0, 440, 330, 220, 165, 8}};
    for (const Case& c : cases) {
        SetUp();
        Fake().palette = TestPalette();
        MakeScreen(c.depth, c.width, c.height, 0);
        source.recordingSize = RecordingSize(c.size);
        Begin();
        EXPECT_EQ(captureState.recordWidth, c.recordWidth);
        EXPECT_EQ(captureState.recordHeight, c.recordHeight);
        ASSERT_TRUE(Frame());
        DecodedAnimation gif = Decode();
        EXPECT_EQ(gif.width, c.recordWidth) << c.depth << " " << c.size;
        EXPECT_EQ(gif.height, c.recordHeight);
        EXPECT_EQ(gif.colourBits, c.tableBits);
        if (IsReduced(RecordingSize(c.size))) { // the reduced sizes record in the colour cube
            // Entry 43 is 1 * 36 + 1 * 6 + 1, one step of 51 up in each colour.
            EXPECT_EQ(gif.colourTable[3 * 43], 51);
            EXPECT_EQ(gif.colourTable[3 * 43 + 2], 51);
        }
        TearDown();
    }
}

TEST_F(AnimationBeginTest, CommentNamesTheUserAndLoopFollowsTheOption) {
    struct Case {
        const char* user;
        bool loop;
        const char* comment;
    } cases[] = {{"Anonymous", true, "Created by Anonymous, using Kintavo v1.20."},
                 {"Ada", false, "Created by Ada, using Kintavo v1.20."},
                 {"50% off", true, "Created by 50% off, using Kintavo v1.20."}};
    for (const Case& c : cases) {
        SetUp();
        source.userName = c.user;
        source.loop = c.loop;
        MakeScreen(32, 4, 4);
        Begin();
        std::vector<GifBlock> blocks = Blocks();
        ASSERT_GE(blocks.size(), 3u);
        // Block 0 comes before the extensions. With a loop the order is loop 1, comment 2, trailer
        // 3; without it, comment 1, trailer 2.
        std::size_t i = 1;
        if (c.loop) {
            ASSERT_EQ(blocks[i].label, 0xFF);
            EXPECT_EQ(std::string(blocks[i].data.begin(), blocks[i].data.begin() + 11), "NETSCAPE2.0");
            ++i;
        }
        ASSERT_EQ(blocks[i].label, 0xFE) << "the comment follows the table or the loop block";
        EXPECT_EQ(std::string(blocks[i].data.begin(), blocks[i].data.end()), c.comment);
        EXPECT_EQ(blocks[i + 1].kind, GifBlock::Kind::Trailer);
        TearDown();
    }
}

TEST_F(AnimationBeginTest, NewAnimationTakesTheAreaAndOptionsAfresh) {
    MakeScreen(32, 60, 40, 0xFFFFFF);
    source.overlayCursor = 0;
    Begin(10, 5, 30, 20);
    ASSERT_TRUE(Frame());
    EndAnimationCapture();
    Clear(stream);
    // No SetUp runs between the two recordings, and Frame asks for a first frame only while this
    // is zero.
    frameCount = 0;
    source.overlayCursor = 1;
    source.recordingSize = RecordingSize::Quarter;
    bool cursorAsked = false;
    auto read = Fake().screen;
    Fake().screen = [&](int x, int y, bool withCursor, JDibImage* image) {
        cursorAsked = withCursor;
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 12);
        return read(x, y, withCursor, image);
    };
    Begin(20, 12, 40, 28);
    // The grab keeps the area's 40 pixels; only the recorded width is halved.
    EXPECT_EQ(captureState.grabImage->width, 40);
    EXPECT_EQ(captureState.recordWidth, 20);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(cursorAsked);
    EXPECT_EQ(Decode().width, 20);
}

} // namespace
