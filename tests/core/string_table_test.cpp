// The program's string table: the texts the design quotes, in the native
// table, and the same texts in the Windows resources compiled from the same
// definitions by the resource compiler.
#include "resources/string_table.h"
#include "tests/support/test_strings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One number with the exact text it must have. HoldsEveryQuotedText looks each row up and
// HoldsNothingElse strikes it off the table, so a string added, removed or reworded in the program
// needs the same change here.
struct Quoted {
    unsigned id;
    const char* text;
};

// Every resource text of the program, except the file types below.
const Quoted kQuoted[] = {
    {1, "Missing Extension"},
    {2, "The file name entered lacks an extension. The appropriate extension (%s%) has been appended."},
    {3, "Mismatched Extension"},
    {4, "The file name entered has an extension (%s%) which is inappropriate for the selected file type. The "
        "extension has been changed (to %s%) so it agrees with the file type."},
    {5, "File Exists"},
    {6, "A file with the name '%s%' already exists. Overwrite this file?"},
    {7, "Bad Filename"},
    {8, "The file name entered ('%s%') cannot be used because it doesn't follow Windows naming conventions."},
    {9, "Name Too Long"},
    {10, "The full path of '%s%' is longer than 143 characters. Please choose a shorter name or directory."},
    {13, "Directory Creation Error"},
    {14, "The directory '%s%' could not be created."},
    {100, "Kintavo"}, {101, "1"}, {102, "200 200"}, {103, "1"},
    {128, "1000 1099"}, {129, "1100 1104"},
    {1001, "Untitled"}, {1002, "1 byte"}, {1003, "%d% bytes"}, {1004, "%d%.%d%K"}, {1005, "%d%K"},
    {1006, "%d%.%d%M"}, {1007, "%d%M"}, {1008, "%d%.%d%G"}, {1009, "%d%G"},
    {1010, " Apple"}, {1011, " AAbout Kintavo..."}, {1012, "FFile"}, {1013, "NNNew"}, {1014, "OOOpen..."},
    {1015, "WWClose Window"}, {1016, "SSSave"}, {1017, " ASave as..."}, {1018, "QQQuit"},
    {1019, "Size: %d%x%d%"}, {1020, "Top Left: %d%,%d%"},
    {1021, "Kintavo does not support recording at the current bit depth (%s% colours). Please change the monitor "
           "settings."},
    {1022, "%d% Frame (%s%)"}, {1023, "%d% Frames (%s%)"}, {1024, "Created by %s%, using Kintavo v1.20."},
    {1026, "The animation could not be saved to '%s%'. %s% It is still unsaved."},
    {1027, "The file could not be created."}, {1028, "Writing the file failed."}, {1029, "The disk is full."},
    {1030, "The file could not be replaced."}, {1031, "OK"},
    {1033, "40 fps"}, {1034, "2 fps"}, {1035, "3 fps"}, {1036, "4 fps"}, {1037, "5 fps"}, {1038, "10 fps"},
    {1039, "20 fps"}, {1077, "1 fps"}, {1078, "2 spf"}, {1079, "3 spf"}, {1080, "4 spf"}, {1081, "5 spf"},
    {1040, "Start"}, {1041, "Grab"}, {1042, "Stop"}, {1043, "Capture Area"}, {1044, "Show Area"},
    {1045, "Select Area"}, {1046, "Refresh Screen"}, {1047, "Capture Options"}, {1048, "Maximum Frame Rate:"},
    {1049, "Interframe Transparency"}, {1050, "Record Timing Info"}, {1051, "Loop"}, {1052, "Fake Screen"},
    {1053, "Overlay Border"}, {1054, "Size: %d%x%d% (%d%x%d%)"}, {1066, "Overlay Cursor"},
    {1082, "Explorer 2.0 Compatible"}, {1086, "Recording size:"}, {1087, "25%"}, {1088, "44%"}, {1089, "100%"},
    {1055, "The animation cannot grow any larger: recording stopped. Save the animation to keep it."},
    {1056, "Memory is full: recording stopped. Save the animation to keep it."},
    {1060, "Warning!"},
    {1061, "The animation has been changed without saving. %s% Do you wish to proceed?"},
    {1062, "Opening a new animation will destroy the current animation."},
    {1063, "Quitting now will destroy the current animation."}, {1064, "Yes"}, {1065, "No"},
    {1067, "User Name"}, {1068, "Your name, written into each new animation:"}, {1069, "Cancel"},
    {1083, "Kintavo animations cannot contain frames recorded at differing bit depths. To add more frames to the "
           "current animation, please restore the monitor settings (to %s% colours)."},
    {1084, "thousands of"}, {1085, "millions of"},
    {1090, "An unsaved animation from %s% (%d% frames, %s%) was found. Recover it?"}, {1091, "Recover"},
    {1092, "Discard"},
    {1093, "An unsaved animation was found, but it cannot be recovered: its file is damaged or not one of "
           "Kintavo's. Delete it?"},
    {1094, "Delete"}, {1095, "Keep"},
    {1096, "The disk is full: recording stopped. Save the animation to keep it."},
    {1097, "This animation was recovered: it can be saved, but no frames can be added to it."},
    {1098, "Exact Colours"},
    {1099, "Kintavo cannot write this recording to disk: it goes on in memory only, and a crash would lose it. Save "
           "it to keep it."},
    {1074, "Kintavo - %s%"}, {1076, "Kintavo"},
    {1100, "Out of Memory"}, {1101, "Ok"}, {1102, "More Info"},
    {1103, "Kintavo cannot operate without enough memory. Memory has run out so Kintavo is about to quit. If this "
           "is happening often consider making more memory available to Kintavo."},
    {1104, "Ok"},
};

// The file-type table by entry (resource 200 + entry): code, dotted
// extension, description. Entries not listed have no string.
struct FileType {
    unsigned entry;
    const char* code;
    const char* extension;
    const char* description;
};
const FileType kFileTypes[] = {
    {0, "txt", ".txt", "Text Files (.TXT)"},        {1, "prf", ".prf", "Preferences (.PRF)"},
    {2, "gif", ".gif", "GIF Files (.GIF)"},         {3, "jpg", ".jpg", "JPEG Files (.JPG)"},
    {4, "tmp", ".tmp", "Temporary Files (.TMP)"},   {5, "pct", ".pct", "PICT Files (.PCT)"},
    {8, "res", ".res", "Resource Files (.RES)"},    {9, "exe", ".exe", "Executables (.EXE)"},
    {11, "ps", ".ps", "Postscript Files (.PS)"},    {12, "dta", ".dta", "Data Files (.DTA)"},
    {13, "wmf", ".wmf", "Windows Meta-Files (.WMF)"}, {16, "", ".*", "All Files (.*)"},
    {17, "bmp", ".bmp", "Windows Bitmap Files (.BMP)"}, {18, "bat", ".bat", "Batch Files (.BAT)"},
    {19, "rc", ".rc", "Resource Source Files (.RC)"},
};

// Keyed by number, so the tests can look up, erase and compare whatever the order of the native
// table. Where two entries share a number, the later text replaces the earlier. Each call builds a
// new copy, which a test may change.
std::map<unsigned, std::string> BuiltinTable() {
    std::map<unsigned, std::string> table;
    for (const JStringResource& r : JBuiltinStrings()) table[r.id] = r.text;
    return table;
}

// The string table of a compiled .res file: 32-bit entries of data size and
// header size, type and name (0xFFFF and a number, or a UTF-16 name), then
// DWORD-aligned data. String blocks (type 6, name n) hold the 16 strings
// 16 (n - 1) to 16 n - 1, each a UTF-16 count and that many characters.
std::map<unsigned, std::string> ResStrings(const std::vector<unsigned char>& res) {
    // Little-endian: the bytes 34 12 (hex) read as 0x1234. The checked at() throws when an offset
    // runs past the end, so a cut-off file fails the test instead of being read out of bounds.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(res.at(at) | res.at(at + 1) << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // Takes the offset by reference and leaves it just behind the field, whichever of the two
    // forms it had. The type must therefore be read first and the name by a second call on the
    // same offset.
    auto id = [&](std::size_t& at) {
        if (u16(at) == 0xFFFF) {
            unsigned v = u16(at + 2);
            at += 4;
            return static_cast<int>(v);
        }
        while (u16(at) != 0) at += 2;
        at += 2;
        return -1; // a named entry
    };
    std::map<unsigned, std::string> strings;
    for (std::size_t at = 0; at + 8 <= res.size();) {
        const std::size_t dataSize = u32(at);
        const std::size_t headerSize = u32(at + 4);
        std::size_t p = at + 8;
        const int type = id(p);
        const int name = id(p);
        // A named entry answers -1 and so is not taken for a string block. Asking for a positive
        // name also keeps (name - 1) * 16 from going below zero.
        if (type == 6 && name > 0) {
            // The data is found from the header size and not from p, because the header goes on
            // after the name with fields that are not needed here.
            std::size_t q = at + headerSize;
            // All 16 slots are walked, empty ones too: the texts vary in length, so a slot is
            // reached only by passing those before it.
            for (unsigned i = 0; i < 16; ++i) {
                const unsigned n = u16(q);
                q += 2;
                // A count of zero means that the number has no string. It gets no map entry, since
                // an empty text would not compare equal to a missing number.
                if (n == 0) continue;
                std::string text;
                for (unsigned k = 0; k < n; ++k, q += 2) {
                    const unsigned c = u16(q);
                    // Checked before the cast to char, which stands for the same character only in
                    // ASCII. EXPECT names the resource and lets the rest be read.
                    EXPECT_LT(c, 128u) << "resource " << (name - 1) * 16 + i;
                    text += static_cast<char>(c);
                }
                // Slot 9 of block 63 is 62 * 16 + 9 = 1001.
                strings[(name - 1) * 16 + i] = text;
            }
        }
        // A header of 32 bytes and data of 5 at offset 0 end at 37; adding 3 and clearing the low
        // two bits gives 40, the next entry. Without the rounding, sizes would be read from the
        // padding.
        at = (at + headerSize + dataSize + 3) & ~std::size_t{3};
    }
    return strings;
}

} // namespace

TEST(StringTable, HoldsEveryQuotedText) {
    const auto table = BuiltinTable();
    for (const Quoted& q : kQuoted) {
        // ASSERT and not EXPECT, as at() below would throw on a missing number.
        ASSERT_TRUE(table.count(q.id)) << q.id;
        EXPECT_EQ(table.at(q.id), q.text) << q.id;
    }
}

// Each string is one text in fixed columns: the code from 0, the extension from 4, the description
// from 9. In "gif .gif GIF Files (.GIF)" the separating spaces are at 3 and 8.
TEST(StringTable, FileTypesStandInColumns) {
    const auto table = BuiltinTable();
    for (const FileType& t : kFileTypes) {
        const unsigned id = 200 + t.entry;
        ASSERT_TRUE(table.count(id)) << id;
        const std::string& s = table.at(id);
        // More than 9 characters means a description of at least one character, and keeps the
        // substr calls below from throwing on a short string.
        ASSERT_GT(s.size(), 9u) << id;
        // For entry 16 the first space must be at 0, which gives the empty code.
        EXPECT_EQ(s.substr(0, s.find(' ')), t.code) << id;
        // The search starts at 4 to pass the spaces after the code. For .ps the next space is at
        // 7, so 7 - 4 = 3 characters are taken.
        EXPECT_EQ(s.substr(4, s.find(' ', 4) - 4), t.extension) << id;
        EXPECT_EQ(s.substr(9), t.description) << id;
    }
}

// Together with the two tests above, this fixes the table's numbers exactly: the listed rows are
// struck off, and whatever is left has no row.
TEST(StringTable, HoldsNothingElse) {
    auto table = BuiltinTable();
    for (const Quoted& q : kQuoted) table.erase(q.id);
    for (const FileType& t : kFileTypes) table.erase(200 + t.entry);
    // The message is evaluated only on failure, when the table does have a first element to name.
    EXPECT_TRUE(table.empty()) << "first unexpected resource: " << table.begin()->first;
}

// The tests' long text (not part of the program) is what the reading-limit
// tests take it for.
TEST(StringTable, TheTestsLongTextMarksEveryTenthCharacter) {
    const std::string probe = TestString(kLongTestString);
    ASSERT_EQ(probe.size(), 300u);
    for (std::size_t at = 0; at < 300; at += 10) {
        char mark[11];
        std::snprintf(mark, sizeof mark, "%03zu-------", at);
        EXPECT_EQ(probe.substr(at, 10), mark);
    }
}

TEST(StringTable, TheResourceCompilerReadsTheSameTexts) {
    // Compile the program's resource script as the Windows build does and
    // compare its string table with the native one, so that no character is
    // read differently by the two compilers.
    const std::string source = KINTAVO_SOURCE_DIR;
    const std::string out = std::string(KINTAVO_BINARY_DIR) + "/string_table_test.res";
    const std::string command = "i686-w64-mingw32-windres -I" + source + " -I" + source + "/resources -i " + source +
                                "/resources/kintavo.rc -O res -o " + out;
    // The result is 0 only when the command ran and succeeded, so a machine without this resource
    // compiler fails here, with the command in the message.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(out, std::ios::binary);
    // Stream-buffer iterators take every byte as it is, where formatted ones would skip white
    // space. The empty braces are the end iterator.
    const std::vector<unsigned char> res{std::istreambuf_iterator<char>(file), {}};
    // Removed before the comparison, so that a failing one leaves no file behind.
    std::remove(out.c_str());
    // Whole maps are compared, so a number missing on either side fails as much as a differing
    // text does.
    EXPECT_EQ(ResStrings(res), BuiltinTable());
}
