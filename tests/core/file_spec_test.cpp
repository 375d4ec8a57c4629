// JFileSpec: made from paths, copied, and its full path within 143 characters.
#include "core/file_spec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"

namespace {

// Lets a unique_ptr release the spec, even when an ASSERT leaves the test early.
struct SpecDeleter {
    void operator()(JFileSpec* spec) const { JFileSpecFree(spec); }
};
using Spec = std::unique_ptr<JFileSpec, SpecDeleter>;

// The returned string is a copy, made before the local path buffer goes out of scope. A refused
// path fails the calling test here but does not stop it.
std::string FullPath(const JFileSpec* spec) {
    JFullPath path;
    EXPECT_TRUE(JFileSpecFullPath(spec, path));
    return path;
}

} // namespace

// The cut falls after the last backslash, which stays with the directory, and the last extension
// is dropped from the name. The full path takes its extension from the given type: "demo.x.bmp"
// keeps "demo.x" and becomes "demo.x.gif". A path ending in a backslash gives an empty name, not a
// failure.
TEST(FileSpec, FromPathSplitsDirectoryAndNameAndKeepsTheGivenType) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* full;
    };
    const Case cases[] = {
        {"C:\\work\\demo.GIF", "C:\\work\\", "demo", "C:\\work\\demo.gif"},
        {"C:\\demo", "C:\\", "demo", "C:\\demo.gif"},
        {"C:\\a.b\\demo.x.bmp", "C:\\a.b\\", "demo.x", "C:\\a.b\\demo.x.gif"},
        {"C:\\dir\\", "C:\\dir\\", "", "C:\\dir\\.gif"},
        {"\\\\server\\share\\x.gif", "\\\\server\\share\\", "x", "\\\\server\\share\\x.gif"},
    };
    for (const Case& c : cases) {
        Spec spec{JFileSpecFromPath(c.path, JFileTypeFromEntry(kJFileTypeGif))};
        ASSERT_TRUE(spec) << c.path;
        EXPECT_STREQ(spec->directory, c.directory) << c.path;
        EXPECT_STREQ(spec->name, c.name) << c.path;
        EXPECT_EQ(spec->type.entry, kJFileTypeGif) << c.path;
        EXPECT_EQ(FullPath(spec.get()), c.full) << c.path;
    }
}

// A drive colon does not replace the backslash, so "C:demo.gif" is refused like a bare name. Null
// gives none too, and so does the form without a type.
TEST(FileSpec, APathWithoutBackslashGivesNone) {
    EXPECT_EQ(JFileSpecFromPath("demo.gif", JFileTypeFromEntry(kJFileTypeGif)), nullptr);
    EXPECT_EQ(JFileSpecFromPath("C:demo.gif", JFileTypeFromEntry(kJFileTypeGif)), nullptr);
    EXPECT_EQ(JFileSpecFromPath(nullptr, JFileTypeFromEntry(kJFileTypeGif)), nullptr);
    EXPECT_EQ(JFileSpecFromPath("demo.gif"), nullptr);
}

// The lookup ignores case, and the full path is rebuilt with the table's spelling, so ".BMP"
// returns as ".bmp". An unknown extension falls back to a default type, but a missing one gives no
// spec, although the same kind of path is accepted when the type is given.
TEST(FileSpec, FromPathWithoutTypeLooksTheTypeUpByExtension) {
    Spec bmp{JFileSpecFromPath("C:\\pictures\\Photo.BMP")};
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->type.entry, 17);
    EXPECT_EQ(FullPath(bmp.get()), "C:\\pictures\\Photo.bmp");
    Spec unknown{JFileSpecFromPath("C:\\x\\notes.zzz")};
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->type.entry, kJFileTypeFallback);
    EXPECT_EQ(JFileSpecFromPath("C:\\x\\noextension"), nullptr);
}

TEST(FileSpec, CopiesAreIndependentAndTheNameCopyIsOwned) {
    Spec spec{JFileSpecFromPath("C:\\work\\demo.gif", JFileTypeFromEntry(kJFileTypeGif))};
    Spec copy{JFileSpecCopy(spec.get())};
    ASSERT_TRUE(copy);
    // These compare addresses, not texts: the copy must have its own storage for both parts.
    EXPECT_NE(copy->directory, spec->directory);
    EXPECT_NE(copy->name, spec->name);
    // The original goes first, so a copy that still shared its texts would read freed memory in
    // the next check.
    spec.reset();
    EXPECT_EQ(FullPath(copy.get()), "C:\\work\\demo.gif");
    // The caller owns this text and must release it with JStrFree, separately from the spec.
    char* name = JFileSpecName(copy.get());
    EXPECT_STREQ(name, "demo");
    JStrFree(name);
    EXPECT_EQ(JFileSpecCopy(nullptr), nullptr);
    JFileSpecFree(nullptr);
}

TEST(FileSpec, FullPathsOver143CharactersAreRefusedWithoutOverrun) {
    for (int length : {139, 140, 141, 150, 400}) {
        // "C:\" + name + ".gif": 7 + name length.
        std::string path = "C:\\" + std::string(static_cast<std::size_t>(length - 7), 'n') + ".gif";
        Spec spec{JFileSpecFromPath(path.c_str(), JFileTypeFromEntry(kJFileTypeGif))};
        ASSERT_TRUE(spec);
        // The length is reported in full even when the path is too long to build, so a caller can
        // learn the size needed before trying.
        EXPECT_EQ(JFileSpecFullPathLength(spec.get()), length);
        JFullPath full;
        // The mark makes sure that the empty text after a refusal was really written and was not
        // there by chance.
        full[0] = 'x';
        EXPECT_EQ(JFileSpecFullPath(spec.get(), full), length <= kJFullPathMax) << length;
        if (length <= kJFullPathMax) EXPECT_EQ(std::string(full), path);
        else EXPECT_STREQ(full, "");
    }
}

TEST(FileSpec, WithoutLongNamesOnlyEightCharactersOfTheNameAreUsed) {
    Spec spec{JFileSpecFromPath("C:\\work\\recording.gif", JFileTypeFromEntry(kJFileTypeGif))};
    // This setting is shared by the whole program. It is put back right after the one path is
    // built, before the comparisons, so later paths and tests see long names again.
    JSetLongFileNames(false);
    std::string shortPath = FullPath(spec.get());
    JSetLongFileNames(true);
    EXPECT_EQ(shortPath, "C:\\work\\recordin.gif");
    EXPECT_EQ(FullPath(spec.get()), "C:\\work\\recording.gif");
    // The cut from "recording" to "recordin" happens while the path is built. The spec keeps the
    // full name, so the same spec gives the long path once the setting is back.
    EXPECT_STREQ(spec->name, "recording");
}
