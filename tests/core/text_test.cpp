#include "core/text.h"

#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/text_chars.h"

TEST(TextChars, ClassesAreTheCLibrarysAsciiClasses) {
    // The C library in its "C" locale is the reference; bytes of 128 and
    // above belong to no class and keep their case.
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        const bool ascii = i < 128;
        EXPECT_EQ(JIsDigit(c), ascii && std::isdigit(i) != 0) << i;
        EXPECT_EQ(JIsPrintable(c), ascii && std::isprint(i) != 0) << i;
        EXPECT_EQ(JToUpper(c), ascii ? static_cast<char>(std::toupper(i)) : c) << i;
        EXPECT_EQ(JDigitValue(c), ascii && std::isdigit(i) ? i - '0' : -1) << i;
        const int hex = ascii && std::isxdigit(i) ? static_cast<int>(std::strtol(std::string(1, c).c_str(), nullptr, 16)) : -1;
        EXPECT_EQ(JHexDigitValue(c), hex) << i;
    }
}

TEST(Text, LengthAndEquality) {
    EXPECT_EQ(JStrLength(""), 0);
    EXPECT_EQ(JStrLength("Kintavo"), 7);
    EXPECT_TRUE(JStrEqual("gif", "gif"));
    EXPECT_FALSE(JStrEqual("gif", "gi"));

    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"demo.gif", "DEMO.GIF", true},
        {"Gif", "gIF", true},
        {"gif", "gifs", false},        // a longer text beginning with it
        {"gifs", "gif", false},
        {"", "", true},
        {"\xE9", "\xC9", false},      // high bytes compare only with themselves
        {"\xE9x", "\xE9X", true},
        {"[", "{", false},             // neighbours of the letters are no letters
    };
    for (const Case& c : cases) EXPECT_EQ(JStrEqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Text, Copies) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    JStrCopy("abc", buffer);
    EXPECT_STREQ(buffer, "abc");

    std::memset(buffer, 'x', sizeof buffer);
    JStrCopyN("abcdef", buffer, 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'x'); // dst holds exactly n + 1 bytes

    std::memset(buffer, 'x', sizeof buffer);
    JStrCopyN("ab", buffer, 5); // shorter source: the rest zero-filled
    EXPECT_EQ(std::string(buffer, 6), std::string("ab\0\0\0\0", 6));
    EXPECT_EQ(buffer[6], 'x');

    char* end = JStrCopyEnd("C:\\", buffer);
    EXPECT_EQ(end, buffer + 3);
    end = JStrCopyEnd("demo", end);
    JStrCopy(".gif", end);
    EXPECT_STREQ(buffer, "C:\\demo.gif");
}

TEST(Text, OwnedAndTemporaryTexts) {
    char* dup = JStrDup("Untitled");
    EXPECT_STREQ(dup, "Untitled");
    JStrFree(dup);

    char* first = JStrDupN("abcdef", 3);
    EXPECT_STREQ(first, "abc");
    JStrFree(first);
    char* padded = JStrDupN("ab", 4); // never reads past the shorter source
    EXPECT_EQ(std::string(padded, 5), std::string("ab\0\0\0", 5));
    JStrFree(padded);

    char* both = JStrConcat("Kintavo - ", "demo");
    EXPECT_STREQ(both, "Kintavo - demo");
    JStrFree(both);

    char* all = JStrConcatAll("a", "bc", "", "d", nullptr, "ignored");
    EXPECT_STREQ(all, "abcd"); // up to the first null
    JStrFree(all);
    char* one = JStrConcatAll("alone");
    EXPECT_STREQ(one, "alone");
    JStrFree(one);
    JStrFree(nullptr);

    JTempMark();
    char* temp = JStrDupTemp("temporary", 4);
    EXPECT_STREQ(temp, "temp");
    JTempRelease(); // released by the pool, not by the caller
}

TEST(Text, Searches) {
    const char* s = "a.b.c";
    EXPECT_EQ(JStrFindChar(s, '.'), s + 1);
    EXPECT_EQ(JStrFindChar(s, 'x'), nullptr);
    EXPECT_EQ(JStrFindChar(s, 0), s + 5); // the terminator
    EXPECT_EQ(JStrFindLastChar(s, '.'), s + 3);
    EXPECT_EQ(JStrFindLastChar(s, 'x'), nullptr);
    EXPECT_EQ(JStrFindNthChar(s, 1, '.'), s + 1);
    EXPECT_EQ(JStrFindNthChar(s, 2, '.'), s + 3);
    EXPECT_EQ(JStrFindNthChar(s, 3, '.'), nullptr);
    EXPECT_EQ(JStrFindNthChar(s, 0, '.'), nullptr);
    EXPECT_EQ(JStrFindNthChar(s, 1, 0), s + 5);
    EXPECT_EQ(JStrFindNthChar(s, 2, 0), nullptr);
    const char* name = "demo.GIF";
    EXPECT_EQ(JStrFindCharNoCase(name, 'g'), name + 5);
    EXPECT_EQ(JStrFindCharNoCase(name, 'x'), nullptr);
    const char* high = "\xC9\xE9";
    EXPECT_EQ(JStrFindCharNoCase(high, '\xE9'), high + 1);
    EXPECT_EQ(JStrSkipTo(s, 'b'), s + 2);
    EXPECT_EQ(JStrSkipTo(s, 'x'), s + 5); // never null

    char path[] = "C:\\dir\\demo.gif";
    *JStrFindLastChar(path, '\\') = 0; // the mutable forms point into the caller's text
    EXPECT_STREQ(path, "C:\\dir");
}
