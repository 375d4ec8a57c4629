// The Save File dialog's name rules: patterns, extensions, device names,
// list entries.
#include "core/file_name_checks.h"

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/text.h"

#include <cstdio>
#include <string>

// What is appended depends on how the text ends: a final ".." gets a backslash, a final backslash
// or colon gets the pattern, and anything else stays as typed. So ".." takes two rounds to become
// "..\*.gif". Empty text becomes "*.*", not the pattern passed in.
TEST(FileNameChecks, TypedTextBecomesThePatternOrTheNameText) {
    struct Case {
        const char* typed;
        const char* name;
    };
    const Case cases[] = {
        {"", "*.*"},           {"..", "..\\"},          {"sub\\..", "sub\\..\\"},
        {"..\\", "..\\*.gif"}, {"c:", "c:*.gif"},       {"C:\\work\\", "C:\\work\\*.gif"},
        {"demo", "demo"},      {"*.*", "*.*"},          {".", "."},
    };
    for (const Case& c : cases) {
        JNameText name;
        EXPECT_TRUE(JExpandTypedName(c.typed, "*.gif", name)) << c.typed;
        EXPECT_STREQ(name, c.name) << c.typed;
    }
}

TEST(FileNameChecks, ANameTextThatWouldNotFitIsRefused) {
    JNameText name;
    // 250 letters, the backslash and the five characters of "*.gif" make 256, which is over the
    // limit. A refusal must still write an empty string, because the buffer starts uninitialised.
    std::string typed(250, 'a');
    typed += "\\";
    EXPECT_FALSE(JExpandTypedName(typed.c_str(), "*.gif", name));
    EXPECT_STREQ(name, "");
    // Exactly kJNameTextMax characters are accepted, so the buffer needs one more byte for the
    // terminator.
    std::string fits(kJNameTextMax, 'a');
    EXPECT_TRUE(JExpandTypedName(fits.c_str(), "*.gif", name));
    EXPECT_EQ(std::string(name), fits);
}

// The pattern part starts after the last backslash or colon; with neither, it is the whole text.
TEST(FileNameChecks, WildcardsAndPatternParts) {
    EXPECT_TRUE(JHasWildcard("*.gif"));
    EXPECT_TRUE(JHasWildcard("a?c"));
    EXPECT_FALSE(JHasWildcard("demo.gif"));
    EXPECT_STREQ(JPatternPart("..\\*.gif"), "*.gif");
    EXPECT_STREQ(JPatternPart("c:*.gif"), "*.gif");
    EXPECT_STREQ(JPatternPart("C:\\a\\b\\x?.*"), "x?.*");
    EXPECT_STREQ(JPatternPart("*.*"), "*.*");
}

// The extension runs from the last dot of the last path component, so the dot in "a.b\demo" does
// not count while "x.tar.gz" loses just ".gz". The comparison ignores case and covers the whole
// extension, which is why ".gifs" does not match.
TEST(FileNameChecks, TheExtensionIsCheckedAgainstTheType) {
    struct Case {
        const char* name;
        JExtensionCheck check;
        const char* corrected;
        const char* entered;
    };
    const Case cases[] = {
        {"demo", JExtensionCheck::Missing, "demo.gif", ""},
        {"demo.gif", JExtensionCheck::Matches, "demo.gif", ""},
        {"demo.GIF", JExtensionCheck::Matches, "demo.GIF", ""},
        {"demo.bmp", JExtensionCheck::Mismatched, "demo.gif", ".bmp"},
        {"demo.", JExtensionCheck::Mismatched, "demo.gif", "."},
        {"a.b\\demo", JExtensionCheck::Missing, "a.b\\demo.gif", ""},
        {"..\\demo", JExtensionCheck::Missing, "..\\demo.gif", ""},
        {"x.tar.gz", JExtensionCheck::Mismatched, "x.tar.gif", ".gz"},
        {"demo.gifs", JExtensionCheck::Mismatched, "demo.gif", ".gifs"},
    };
    for (const Case& c : cases) {
        JNameText name, entered;
        // The check corrects the name in place, so each case is first copied into a writable
        // buffer.
        std::snprintf(name, sizeof name, "%s", c.name);
        EXPECT_EQ(JCheckExtension(name, ".gif", entered), c.check) << c.name;
        EXPECT_STREQ(name, c.corrected) << c.name;
        EXPECT_STREQ(entered, c.entered) << c.name;
    }
}

TEST(FileNameChecks, AnExtensionNeverRunsPastTheNameText) {
    JNameText name, entered;
    std::string full(kJNameTextMax, 'n');
    std::snprintf(name, sizeof name, "%s", full.c_str());
    // Missing is reported even though ".gif" no longer fits, and the name stays as it was. A
    // caller cannot conclude from Missing that the extension has been added.
    EXPECT_EQ(JCheckExtension(name, ".gif", entered), JExtensionCheck::Missing);
    EXPECT_EQ(std::string(name), full);
}

TEST(FileNameChecks, ListEntriesBecomeNameTexts) {
    struct Case {
        const char* entry;
        JListEntryKind kind;
        const char* name;
    };
    // Directory entries lose their brackets and gain a backslash before the pattern; drive entries
    // keep just the letter and a colon.
    const Case cases[] = {
        {"demo.gif", JListEntryKind::File, "demo.gif"},
        {"[sub]", JListEntryKind::Directory, "sub\\*.gif"},
        {"[..]", JListEntryKind::Directory, "..\\*.gif"},
        {"[-c-]", JListEntryKind::Drive, "c:*.gif"},
    };
    for (const Case& c : cases) {
        JNameText name;
        EXPECT_TRUE(JNameForListEntry(c.entry, c.kind, "*.gif", name)) << c.entry;
        EXPECT_STREQ(name, c.name) << c.entry;
    }
    JNameText name;
    // These entries are too short to hold both their decoration and a name, so they must be
    // refused rather than cut to a negative length.
    EXPECT_FALSE(JNameForListEntry("]", JListEntryKind::Directory, "*.gif", name));
    EXPECT_FALSE(JNameForListEntry("[-", JListEntryKind::Drive, "*.gif", name));
}

TEST(FileNameChecks, DeviceNamesAreReservedWithAnyExtensionAndCase) {
    struct Case {
        const char* name;
        bool reserved;
    };
    // Each path component counts, directories included, and is compared up to its first dot with
    // trailing blanks ignored: "aux.tar.gif" is reserved, "demo.con" is not. COM and LPT need
    // exactly one digit from 1 to 9, and the console names need their dollar sign.
    const Case cases[] = {
        {"CON", true},          {"con.gif", true},         {"Prn.GIF", true},      {"aux.tar.gif", true},
        {"nul", true},          {"NUL .gif", true},        {"com1.gif", true},     {"COM9", true},
        {"lpt1.gif", true},     {"Lpt9.gif", true},        {"sub\\con.gif", true}, {"c:nul.gif", true},
        {"C:\\work\\aux", true},  {"CON\\demo.gif", true},  {"console.gif", false}, {"com10.gif", false},
        {"com0.gif", false},    {"lpt.gif", false},        {"xcon.gif", false},    {"con-1.gif", false},
        {"nu.gif", false},      {"demo.con", false},       {"C:\\con2\\a.gif", false}, {"", false},
        {"Grüße-日本.gif", false},
        {"conin$.gif", true},   {"CONOUT$", true},         {"conin.gif", false},   {"conout$1.gif", false},
    };
    for (const Case& c : cases) EXPECT_EQ(JIsReservedDeviceName(c.name), c.reserved) << c.name;
}

// Names beyond ASCII are UTF-8: their bytes pass every rule unchanged.
TEST(FileNameChecks, NamesBeyondAsciiPassUnchanged) {
    const char* name = "Grüße-日本";
    JNameText checked;
    ASSERT_TRUE(JExpandTypedName(name, "*.gif", checked));
    JNameText entered;
    EXPECT_EQ(JCheckExtension(checked, ".gif", entered), JExtensionCheck::Missing);
    EXPECT_STREQ(checked, "Grüße-日本.gif");
    // The name now ends in ".gif" from the call above, so this covers a type whose own extension
    // is in upper case.
    EXPECT_EQ(JCheckExtension(checked, ".GIF", entered), JExtensionCheck::Matches);
    JNameText listed;
    ASSERT_TRUE(JNameForListEntry("[Ordner-日本]", JListEntryKind::Directory, "*.gif", listed));
    EXPECT_STREQ(listed, "Ordner-日本\\*.gif");
    // JFormat hands over an owned text, which has to be released with JStrFree.
    char* message = JFormat("A file with the name '%s%' already exists.", checked);
    EXPECT_STREQ(message, "A file with the name 'Grüße-日本.gif' already exists.");
    JStrFree(message);
}

TEST(FileNameChecks, TheDriveListNamesTheDriveADirectoryIsOn) {
    struct Case {
        const char* directory;
        const char* entry; // null: no drive
    };
    // A drive needs a letter followed by a colon, and the entry shows it in lower case. A network
    // path or a digit before the colon gives no entry.
    const Case cases[] = {
        {"C:\\users\\demo", "[-c-]"},
        {"z:\\", "[-z-]"},
        {"K:", "[-k-]"},
        {"\\\\server\\share", nullptr},
        {"1:\\", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        JDriveEntry entry = "";
        EXPECT_EQ(JDriveListEntry(c.directory, entry), c.entry != nullptr) << c.directory;
        // The entry text is compared just on success; what a failed call leaves in it is not
        // pinned down here.
        if (c.entry) {
            EXPECT_STREQ(entry, c.entry) << c.directory;
        }
    }
}
