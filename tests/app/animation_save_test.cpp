#include "app/animation_save.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_stream.h"

namespace {

// Collects what is written; fails from write number `failAt` on (0: never).
struct FileFake {
    std::vector<std::uint8_t> bytes;
    int calls = 0;
    int failAt = 0;
};

bool WriteFake(void* user, const void* bytes, std::uint32_t count) {
    auto& file = *static_cast<FileFake*>(user);
    if (++file.calls == file.failAt) return false;
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    file.bytes.insert(file.bytes.end(), b, b + count);
    return true;
}

// `count` bytes 0, 1, 2, ... (never the trailer 3B) appended in pieces.
std::vector<std::uint8_t> AppendBytes(AnimationStream& stream, std::uint32_t count) {
    std::vector<std::uint8_t> all;
    while (count > 0) {
        std::uint16_t n = static_cast<std::uint16_t>(count < 60000 ? count : 60000);
        std::vector<std::uint8_t> piece(n);
        for (std::size_t i = 0; i < n; ++i) piece[i] = static_cast<std::uint8_t>((all.size() + i) % 50);
        Append(stream, n, piece.data());
        all.insert(all.end(), piece.begin(), piece.end());
        count -= n;
    }
    return all;
}

class AnimationSave : public ::testing::Test {
protected:
    void SetUp() override { Reset(stream); }
    void TearDown() override { Dispose(stream); }
    AnimationStream stream;
};

TEST_F(AnimationSave, WritesTheStreamWithOneTrailerAndRecordingGoesOn) {
    // The first save's trailer exactly fills the first block.
    std::vector<std::uint8_t> content = AppendBytes(stream, kStreamBlockSize - 1);
    FileFake first;
    ASSERT_TRUE(SaveAnimation(stream, WriteFake, &first));
    std::vector<std::uint8_t> expected = content;
    expected.push_back(0x3B);
    EXPECT_EQ(first.bytes, expected);
    EXPECT_EQ(Size(stream), kStreamBlockSize - 1);
    EXPECT_FALSE(IsDirty(stream));

    std::vector<std::uint8_t> more = AppendBytes(stream, 300000);
    EXPECT_TRUE(IsDirty(stream));
    FileFake second;
    ASSERT_TRUE(SaveAnimation(stream, WriteFake, &second));
    expected = content;
    expected.insert(expected.end(), more.begin(), more.end());
    expected.push_back(0x3B);
    EXPECT_EQ(second.bytes, expected);
    EXPECT_FALSE(IsDirty(stream));
}

TEST_F(AnimationSave, WritingAloneLeavesTheAnimationUnsaved) {
    // The Save command marks the stream saved only once the written file is
    // in its place.
    std::vector<std::uint8_t> content = AppendBytes(stream, 1000);
    FileFake file;
    ASSERT_TRUE(WriteAnimation(stream, WriteFake, &file));
    content.push_back(0x3B);
    EXPECT_EQ(file.bytes, content);
    EXPECT_EQ(Size(stream), 1000u);
    EXPECT_TRUE(IsDirty(stream));
}

TEST_F(AnimationSave, AFailedWriteKeepsTheAnimationUnsaved) {
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        Dispose(stream);
        Reset(stream);
        AppendBytes(stream, 2 * kStreamBlockSize + 10); // three writes
        FileFake file;
        file.failAt = failAt;
        EXPECT_FALSE(SaveAnimation(stream, WriteFake, &file));
        EXPECT_TRUE(IsDirty(stream));
        EXPECT_EQ(Size(stream), 2 * kStreamBlockSize + 10); // the trailer is gone again
        file.failAt = 0;
        file.bytes.clear();
        EXPECT_TRUE(SaveAnimation(stream, WriteFake, &file));
        EXPECT_EQ(file.bytes.size(), 2 * kStreamBlockSize + 11);
        EXPECT_EQ(file.bytes.back(), 0x3B);
        EXPECT_FALSE(IsDirty(stream));
    }
}

} // namespace

namespace {

// A stream at its size limit has no room for the trailer: it is written
// after the stream all the same, and the stream stays as it was.
TEST(AnimationSaveAtTheLimit, TheTrailerFollowsAsOneMoreWrite) {
    AnimationStream stream;
    const StreamSize most = std::numeric_limits<StreamSize>::max();
    ResetAt(stream, most - 5, kStreamBlockSize);
    std::vector<std::uint8_t> expected = AppendBytes(stream, 5);
    ASSERT_EQ(Size(stream), most);
    FileFake file;
    ASSERT_TRUE(SaveAnimation(stream, WriteFake, &file));
    expected.push_back(0x3B);
    EXPECT_EQ(file.bytes, expected);
    EXPECT_EQ(file.calls, 2);
    EXPECT_EQ(Size(stream), most);
    EXPECT_FALSE(IsDirty(stream));
    EXPECT_FALSE(AppendRefused(stream));
    Dispose(stream);
}

} // namespace
