// The file layer on the real platform: operations on specs and open files,
// and a file written in place of another, also when the write fails, the
// target is read-only or has attributes of its own, and names beyond the
// code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "tests/platform/file_write_limit.h"
#include "tests/platform/scratch_directory.h"

namespace {

// Lets unique_ptr release a spec through JFileSpecFree, so a test that stops at a failed ASSERT
// still frees the specs it made.
struct SpecDeleter {
    void operator()(JFileSpec* spec) const { JFileSpecFree(spec); }
};
using Spec = std::unique_ptr<JFileSpec, SpecDeleter>;

class FilesTest : public testing::Test {
  protected:
    // The limit is one variable for the whole test program, so it is lifted after each test here,
    // also after one that an ASSERT ended early; otherwise later document writes would come up
    // short.
    void TearDown() override { SetFileWriteLimit(-1); }

    // Builds a spec from a name alone. The file need not exist, and tests use the same spec before
    // it is created and after it is deleted.
    Spec GifSpec(const std::string& name) const {
        return Spec{JFileSpecFromPath(scratch_.PathOf(name).c_str(), JFileTypeFromEntry(kJFileTypeGif))};
    }
    // A failed ASSERT in a helper leaves the helper, not the test: the failure is recorded, but
    // the calling test goes on.
    void Write(const std::string& name, const std::string& bytes) const { ASSERT_TRUE(scratch_.Write(name, bytes)); }
    // Writes `bytes` through a temporary in place of `name`; what failed.
    JFileFailure Replace(const std::string& name, const std::string& bytes) const {
        Spec spec = GifSpec(name);
        JFile* file = JFileCreateTemporary(spec.get());
        if (!file) return JFileFailure::Create;
        // The write's result can be dropped here because JFileReplace reports an earlier failed
        // write itself, as the full-disk test below checks.
        JFileWrite(file, static_cast<std::uint32_t>(bytes.size()), bytes.data());
        // The JFile is finished with after this call whatever it returns: the tests expect the
        // temporary to be gone on failure as well as on success, and none of them closes it.
        return JFileReplace(file, spec.get());
    }

    ScratchDirectory scratch_{"files"};
};

} // namespace

TEST_F(FilesTest, CreateExistsDeleteFollowTheFile) {
    Spec spec = GifSpec("demo.gif");
    EXPECT_FALSE(JFileExists(spec.get()));
    // Deleting a file that is not there counts as a failure, not as already done.
    EXPECT_FALSE(JFileDelete(spec.get()));
    EXPECT_TRUE(JFileCreate(spec.get()));
    EXPECT_TRUE(JFileExists(spec.get()));
    EXPECT_EQ(scratch_.Contents("demo.gif"), "");
    EXPECT_FALSE(JFileCreate(spec.get())); // exists already
    EXPECT_TRUE(JFileDelete(spec.get()));
    EXPECT_FALSE(JFileExists(spec.get()));
}

TEST_F(FilesTest, OpenWriteSeekTruncateAndReadLines) {
    Spec spec = GifSpec("lines.gif");
    // Opening does not create: a missing file gives null, so JFileCreate has to come first.
    EXPECT_EQ(JFileOpen(spec.get(), JAccessMode::ReadWriteExclusive), nullptr); // not there
    ASSERT_TRUE(JFileCreate(spec.get()));
    JFile* file = JFileOpen(spec.get(), JAccessMode::ReadWriteExclusive);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(JFileSpecOf(file)->name, "lines");
    // The open file has a spec record of its own, distinct from the one passed to JFileOpen.
    EXPECT_NE(JFileSpecOf(file), spec.get());
    // No sharing: nobody else opens it meanwhile.
    EXPECT_EQ(JFileOpen(spec.get(), JAccessMode::ReadWriteExclusive), nullptr);
    ASSERT_TRUE(JFileWriteLine(file, 5, "first"));
    ASSERT_TRUE(JFileWrite(file, 6, "second"));
    std::uint32_t size = 0, at = 0;
    ASSERT_TRUE(JFileSize(file, size));
    // The line is written with a two-byte line end, so 5 + 2 + 6 = 13 bytes.
    EXPECT_EQ(size, 13u);
    ASSERT_TRUE(JFileSeek(file, 0));
    char buffer[32];
    // The count goes in as the room in the buffer and comes out as the length read, so it must be
    // set again before the next read.
    std::uint32_t count = sizeof buffer;
    ASSERT_TRUE(JFileReadLine(file, count, buffer));
    EXPECT_EQ(std::string(buffer, count), "first");
    ASSERT_TRUE(JFileTell(file, at));
    // The position is past the line end, at 5 + 2 = 7, though neither of those two bytes is in the
    // returned text or count.
    EXPECT_EQ(at, 7u);
    count = sizeof buffer;
    ASSERT_TRUE(JFileReadLine(file, count, buffer));
    EXPECT_EQ(std::string(buffer, count), "second"); // no line end: all that was read
    // Cuts the file to 3 bytes while the position stands at 13, so the kept position ends up 10
    // bytes past the new end.
    ASSERT_TRUE(JFileTruncate(file, 3));
    ASSERT_TRUE(JFileTell(file, at));
    EXPECT_EQ(at, 13u); // back where it was
    ASSERT_TRUE(JFileSize(file, size));
    EXPECT_EQ(size, 3u);
    EXPECT_TRUE(JFileFlush(file));
    // Closed before the contents are checked, since the exclusive open would keep others from
    // reading the file by name.
    JFileClose(file);
    EXPECT_EQ(scratch_.Contents("lines.gif"), "fir");
}

TEST_F(FilesTest, PathsOver143CharactersAreRefused) {
    // The name alone is 200 + 4 = 204 characters, so the path is over 143 however short the
    // scratch directory's own path is. The spec can still be made; it is the operations on it that
    // refuse.
    std::string name(200, 'x');
    Spec spec = GifSpec(name + ".gif");
    ASSERT_TRUE(spec);
    EXPECT_FALSE(JFileCreate(spec.get()));
    EXPECT_FALSE(JFileExists(spec.get()));
    EXPECT_EQ(JFileOpen(spec.get(), JAccessMode::ReadWriteExclusive), nullptr);
    EXPECT_EQ(JFileCreateTemporary(spec.get()), nullptr);
    EXPECT_TRUE(scratch_.Entries().empty());
}

TEST_F(FilesTest, AReplacementPutsEveryByteInPlaceInOneStep) {
    Write("demo.gif", "old contents");
    Spec spec = GifSpec("demo.gif");
    JFile* first = JFileCreateTemporary(spec.get());
    // A second temporary for the same target has to get a name of its own, or two saves of one
    // document would write into the same file.
    JFile* second = JFileCreateTemporary(spec.get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two temporaries of their own beside the target; the target untouched.
    EXPECT_EQ(scratch_.Entries().size(), 3u);
    EXPECT_EQ(scratch_.Contents("demo.gif"), "old contents");
    // Discarding one temporary must leave the other usable: the first is still written and moved
    // into place below.
    JFileDiscard(second);
    ASSERT_TRUE(JFileWrite(first, 12, "new contents"));
    EXPECT_EQ(JFileWriteFailure(first), JFileFailure::None);
    EXPECT_EQ(JFileReplace(first, spec.get()), JFileFailure::None);
    EXPECT_EQ(scratch_.Contents("demo.gif"), "new contents");
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"demo.gif"});
}

// The target need not exist: with nothing to replace, the temporary simply ends up under the
// target's name.
TEST_F(FilesTest, AReplacementCreatesAMissingTarget) {
    Spec spec = GifSpec("fresh.gif");
    JFile* file = JFileCreateTemporary(spec.get());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(JFileWrite(file, 3, "GIF"));
    EXPECT_EQ(JFileReplace(file, spec.get()), JFileFailure::None);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"fresh.gif"});
    EXPECT_EQ(scratch_.Contents("fresh.gif"), "GIF");
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
    Write("demo.gif", "previous animation");
    Spec spec = GifSpec("demo.gif");
    JFile* file = JFileCreateTemporary(spec.get());
    ASSERT_NE(file, nullptr);
    // Set once the temporary exists. The first write of 600 leaves 400 of the 1000; the second
    // gets 400 of its 600 bytes to the disk and so counts as failed.
    SetFileWriteLimit(1000);
    std::string bytes(4000, 'n');
    EXPECT_TRUE(JFileWrite(file, 600, bytes.data()));
    EXPECT_FALSE(JFileWrite(file, 600, bytes.data())); // part-way
    EXPECT_EQ(JFileWriteFailure(file), JFileFailure::DiskFull);
    // The file remembers its failed write, so the replacement is given up with that reason and the
    // incomplete temporary never takes the document's place.
    EXPECT_EQ(JFileReplace(file, spec.get()), JFileFailure::DiskFull);
    EXPECT_EQ(scratch_.Contents("demo.gif"), "previous animation");
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"demo.gif"});
}

TEST_F(FilesTest, ATargetThatIsADirectoryStaysAndTheTemporaryGoes) {
    // A directory under the target's name lets the temporary be created and written beside it, so
    // the failure comes in the last step and is reported as Replace, not Create or Write.
    ASSERT_TRUE(CreateDirectoryA(scratch_.PathOf("taken.gif").c_str(), nullptr));
    Spec spec = GifSpec("taken.gif");
    JFile* file = JFileCreateTemporary(spec.get());
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(JFileWrite(file, 3, "GIF"));
    EXPECT_EQ(JFileReplace(file, spec.get()), JFileFailure::Replace);
    EXPECT_TRUE(GetFileAttributesA(scratch_.PathOf("taken.gif").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"taken.gif"});
}

TEST_F(FilesTest, NoTemporaryInADirectoryThatIsNotThere) {
    Spec spec = GifSpec("missing\\demo.gif");
    // The temporary is made in the target's own directory, so a missing directory already fails
    // here, before any bytes are written.
    EXPECT_EQ(JFileCreateTemporary(spec.get()), nullptr);
    EXPECT_TRUE(scratch_.Entries().empty());
}

// Under Wine the plain move replaced a read-only file, where Windows refuses.
TEST_F(FilesTest, AReadOnlyTargetIsRefusedAndKept) {
    Write("locked.gif", "protected");
    ASSERT_TRUE(scratch_.SetAttributes("locked.gif", FILE_ATTRIBUTE_READONLY));
    // The temporary can be created and written, so the refusal shows as Replace. The checks below
    // make sure that the attribute is still set and that no temporary stays behind.
    EXPECT_EQ(Replace("locked.gif", "new contents"), JFileFailure::Replace);
    EXPECT_EQ(scratch_.Contents("locked.gif"), "protected");
    EXPECT_TRUE(scratch_.Attributes("locked.gif") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"locked.gif"});
}

TEST_F(FilesTest, AReplacedFileKeepsItsAttributesWithTheNewContents) {
    // Masks the comparison to these three bits, so that other attributes the file system may add
    // do not fail the test.
    constexpr DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    // Wine gives every file the archive attribute.
    const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
                           FILE_ATTRIBUTE_ARCHIVE};
    for (DWORD attributes : cases) {
        SCOPED_TRACE(attributes);
        Write("kept.gif", "old contents");
        ASSERT_TRUE(scratch_.SetAttributes("kept.gif", attributes));
        ASSERT_EQ(scratch_.Attributes("kept.gif") & kShown, attributes);
        EXPECT_EQ(Replace("kept.gif", "new contents"), JFileFailure::None);
        EXPECT_EQ(scratch_.Contents("kept.gif"), "new contents");
        EXPECT_EQ(scratch_.Attributes("kept.gif") & kShown, attributes);
        EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"kept.gif"});
        // The next round writes the same name again. Windows refuses to recreate a hidden or
        // system file through CREATE_ALWAYS with plain attributes, so they are cleared first.
        scratch_.SetAttributes("kept.gif", FILE_ATTRIBUTE_NORMAL);
    }
}

// A save killed as its temporary appeared left it empty beside the
// document; the next save there removes it, and nothing that is not such
// a leftover.
TEST_F(FilesTest, TheNextSaveRemovesEmptyTemporariesThatKilledSavesLeft) {
    Spec busy = GifSpec("busy.gif");
    // This temporary is as empty as a leftover, but its save still has it open, so the cleanup
    // done by the save of demo.gif must pass it over.
    JFile* writing = JFileCreateTemporary(busy.get()); // another save, still empty
    ASSERT_NE(writing, nullptr);
    Write("~kintavo-1a2b-3c4d-1.tmp", "");
    Write("~kintavo-1a2b-3c4d-2.tmp", "GIF89a"); // holds bytes: not an empty leftover
    Write("~other-1.tmp", "");                    // not one of ours
    EXPECT_EQ(scratch_.Entries().size(), 4u);
    EXPECT_EQ(Replace("demo.gif", "GIF89a;"), JFileFailure::None);
    std::vector<std::string> entries = scratch_.Entries();
    // Still four: one leftover went and demo.gif came. The total alone would not show that, so the
    // entries are also counted by name.
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "~kintavo-1a2b-3c4d-1.tmp"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "~kintavo-1a2b-3c4d-2.tmp"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "~other-1.tmp"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "demo.gif"), 1);
    // The save in progress can still be finished, which shows that its temporary was neither
    // deleted nor replaced under it.
    ASSERT_TRUE(JFileWrite(writing, 3, "GIF"));
    EXPECT_EQ(JFileReplace(writing, busy.get()), JFileFailure::None);
    EXPECT_EQ(scratch_.Contents("busy.gif"), "GIF");
}

TEST_F(FilesTest, NamesBeyondTheCodePageAreCreatedReplacedAndDeleted) {
    // German and Japanese letters in one name: neither code page 1252 nor 932 holds both, so a
    // conversion through either would lose characters.
    const std::string name = "Grüße-日本.gif";
    Spec spec = GifSpec(name);
    EXPECT_FALSE(JFileExists(spec.get()));
    // The first replacement creates the file and the second, below, replaces an existing one, so
    // both ways are tried with such a name.
    EXPECT_EQ(Replace(name, "first"), JFileFailure::None);
    EXPECT_TRUE(JFileExists(spec.get()));
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{name});
    EXPECT_EQ(Replace(name, "second"), JFileFailure::None);
    EXPECT_EQ(scratch_.Contents(name), "second");
    JFile* file = JFileOpen(spec.get(), JAccessMode::ReadWriteExclusive);
    ASSERT_NE(file, nullptr);
    JFileClose(file);
    EXPECT_TRUE(JFileDelete(spec.get()));
    EXPECT_TRUE(scratch_.Entries().empty());
}

namespace {

// A short write's reason is the failed call's own error; one that succeeded
// short is a full disk whatever an earlier call left as the last error.
TEST(ShortWrite, TheReasonIsTheCallsOwn) {
    struct Case {
        bool callFailed;
        DWORD lastError;
        JFileFailure expected;
    };
    // A failed call gives DiskFull for the two disk-full errors and Write for another error. With
    // callFailed false the error is stale, so even ERROR_ACCESS_DENIED must give DiskFull.
    constexpr Case kCases[] = {
        {true, ERROR_DISK_FULL, JFileFailure::DiskFull},      {true, ERROR_HANDLE_DISK_FULL, JFileFailure::DiskFull},
        {true, ERROR_ACCESS_DENIED, JFileFailure::Write},     {false, ERROR_SUCCESS, JFileFailure::DiskFull},
        {false, ERROR_ALREADY_EXISTS, JFileFailure::DiskFull}, {false, ERROR_ACCESS_DENIED, JFileFailure::DiskFull},
    };
    for (const Case& c : kCases) {
        // JShortWriteFailure is not passed the error, so it is planted as the thread's last error
        // right before the call, where no other system call can overwrite it.
        SetLastError(c.lastError);
        EXPECT_EQ(JShortWriteFailure(c.callFailed), c.expected) << c.callFailed << " " << c.lastError;
    }
}

} // namespace
