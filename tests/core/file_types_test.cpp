// The file-type table read from the program's strings, and JFileType.
#include "core/file_types.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text.h"

namespace {

struct Expected {
    std::int16_t entry;
    const char* code;
    const char* extension;
    const char* description;
};

// Rows with three empty texts are entries without a type. Entry 16 differs: it has an extension
// and a description but an empty code, so it cannot be found by code.
const Expected kTable[] = {
    {0, "txt", ".txt", "Text Files (.TXT)"},     {1, "prf", ".prf", "Preferences (.PRF)"},
    {2, "gif", ".gif", "GIF Files (.GIF)"},      {3, "jpg", ".jpg", "JPEG Files (.JPG)"},
    {4, "tmp", ".tmp", "Temporary Files (.TMP)"}, {5, "pct", ".pct", "PICT Files (.PCT)"},
    {6, "", "", ""},                             {7, "", "", ""},
    {8, "res", ".res", "Resource Files (.RES)"}, {9, "exe", ".exe", "Executables (.EXE)"},
    {10, "", "", ""},                            {11, "ps", ".ps", "Postscript Files (.PS)"},
    {12, "dta", ".dta", "Data Files (.DTA)"},    {13, "wmf", ".wmf", "Windows Meta-Files (.WMF)"},
    {14, "", "", ""},                            {15, "", "", ""},
    {16, "", ".*", "All Files (.*)"},            {17, "bmp", ".bmp", "Windows Bitmap Files (.BMP)"},
    {18, "bat", ".bat", "Batch Files (.BAT)"},   {19, "rc", ".rc", "Resource Source Files (.RC)"},
};

// A parsed entry owns its three texts, the empty ones included, so the tests release it in each
// case. The casts are needed because the members point to const text. Entries obtained by
// reference from the table are not released this way.
void Release(JFileTypeEntry entry) {
    JStrFree(const_cast<char*>(entry.code));
    JStrFree(const_cast<char*>(entry.extension));
    JStrFree(const_cast<char*>(entry.description));
}

} // namespace

TEST(FileTypes, EveryEntryStandsAsTheStringsGiveIt) {
    for (const Expected& e : kTable) {
        const JFileTypeEntry& entry = JFileTypeEntryOf(e.entry);
        EXPECT_STREQ(entry.code, e.code) << e.entry;
        EXPECT_STREQ(entry.extension, e.extension) << e.entry;
        EXPECT_STREQ(entry.description, e.description) << e.entry;
    }
}

// The description starts at the tenth character, so a text needs the nine before it. "gif .gif"
// has eight and gives an empty entry although its code and extension are readable.
TEST(FileTypes, ShortOrMissingTextsGiveEmptyEntries) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* text : {static_cast<const char*>(nullptr), "", "gif .gif"}) {
        JFileTypeEntry entry = JParseFileTypeEntry(text);
        EXPECT_STREQ(entry.code, "");
        EXPECT_STREQ(entry.extension, "");
        EXPECT_STREQ(entry.description, "");
        Release(entry);
    }
    // Nine characters are enough: the description is then empty.
    JFileTypeEntry entry = JParseFileTypeEntry("gif .gif ");
    EXPECT_STREQ(entry.code, "gif");
    EXPECT_STREQ(entry.extension, ".gif");
    EXPECT_STREQ(entry.description, "");
    Release(entry);
    // The code has columns 0 to 3, the extension 4 to 8 and the description the rest. The blanks
    // at 3, 7 and 8 end the shorter texts and are not part of them, and "D" stands at 9.
    entry = JParseFileTypeEntry("abc .ab  D");
    EXPECT_STREQ(entry.code, "abc");
    EXPECT_STREQ(entry.extension, ".ab");
    EXPECT_STREQ(entry.description, "D");
    Release(entry);
}

TEST(FileTypes, ColumnsHoldEvenWithoutBlanks) {
    // A code running into the extension's column stops there.
    JFileTypeEntry entry = JParseFileTypeEntry("abcdefghijkl");
    // Twelve letters without a blank divide by column alone: four, then five, then the remaining
    // three.
    EXPECT_STREQ(entry.code, "abcd");
    EXPECT_STREQ(entry.extension, "efghi");
    EXPECT_STREQ(entry.description, "jkl");
    Release(entry);
}

TEST(FileTypes, FromEntryCarriesTheEntrysCode) {
    JFileType gif = JFileTypeFromEntry(kJFileTypeGif);
    EXPECT_EQ(gif.entry, 2);
    EXPECT_STREQ(gif.code, "gif");
    EXPECT_STREQ(JFileTypeExtension(gif), ".gif");
    EXPECT_STREQ(JFileTypeDescription(gif), "GIF Files (.GIF)");
    // The values lie just below the first entry, just past the last one, 19, and far beyond it.
    // They fall back to entry 12 and are not used as an index.
    for (std::int16_t outside : {std::int16_t{-1}, std::int16_t{20}, std::int16_t{300}}) {
        EXPECT_EQ(JFileTypeFromEntry(outside).entry, 12) << outside;
    }
}

// The whole code must match, so "gi" and "gifs" both miss "gif". An empty code goes to entry 12 as
// well, although the table has earlier entries whose code is empty, such as 6.
TEST(FileTypes, FromCodeIgnoresCaseAndFallsBackToEntry12) {
    struct Case {
        const char* code;
        std::int16_t entry;
    };
    const Case cases[] = {{"gif", 2}, {"GIF", 2}, {"Bmp", 17}, {"rc", 19}, {"PS", 11}, {"txt", 0},
                          {"", 12},   {"xyz", 12}, {"gi", 12}, {"gifs", 12}, {nullptr, 12}};
    for (const Case& c : cases) {
        JFileType type = JFileTypeFromCode(c.code);
        EXPECT_EQ(type.entry, c.entry) << (c.code ? c.code : "(null)");
        // The result carries the table's spelling, not the caller's: "GIF" comes back as "gif",
        // and a null or unknown code as "dta".
        EXPECT_STREQ(type.code, JFileTypeEntryOf(c.entry).code);
    }
}
