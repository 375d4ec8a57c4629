#include "core/scan.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

constexpr std::int32_t kUntouched = 0x5A5A5A5A;

// Integer scans: the text, the format, whether it matches and the two values
// stored (kUntouched where nothing was stored).
struct IntCase {
    const char* text;
    const char* format;
    bool matches;
    std::int32_t first;
    std::int32_t second = kUntouched;
};

const IntCase kIntCases[] = {
    {"1000 1089", "%dl% %dl%", true, 1000, 1089},
    {"200", "%d% %d%", false, 200},              // the blank is missing: the second is not written
    {"  -12a", "%d%", true, -12},               // blanks skipped, left-over text ignored
    {"+7", "%d%", true, 7},
    {"-", "%d%", false, kUntouched},            // a sign without digits
    {"abc", "%d%", false, kUntouched},
    {"", "%d%", false, kUntouched},
    {"-5", "%u%", false, kUntouched},           // no sign for "u"
    {"42", "%u%", true, 42},
    {"ff", "%x%", true, 255},
    {"-1a", "%x%", true, -26},
    {"0x10", "%x%", true, 0},                   // stops at the "x"
    {"12345", "%dll2%%d%", true, 12, 345},      // size "l", then at most two digits
    {"12345678901", "%d%", true, 1234567890},   // ten digits by default
    {"4294967297", "%d%", true, 1},             // accumulated in 32 bits
    {"70000", "%ds%", true, 4464},              // cut to 16 bits
    {"200", "%db%", true, -56},                 // cut to 8 bits, signed
    {"200", "%ub%", true, 200},
    {"0007", "%dls0%", true, 7},                // skip every "0"
    {"12 34", "%dw%%d%", true, 34},             // "w" reads without storing or taking a pointer
    {" 5", "%dx%", false, kUntouched},          // "x": no blank skipping
    {"a1", "a%d%", true, 1},
    {"b1", "a%d%", false, kUntouched},
    {"50%", "%d%%", true, 50},                  // a final lone "%" matches a "%"
    {"50", "%d%%", false, 50},
    {"5", "%q%", false, kUntouched},            // no handler: no match
    {"5", "%%%", false, kUntouched},
    {"5 6", "%d% %d", true, 5, 6},              // the closing "%" may be missing at the end
};

} // namespace

TEST(Scan, IntegerPlaceholders) {
    for (const IntCase& c : kIntCases) {
        std::int32_t first = kUntouched;
        std::int32_t second = kUntouched;
        EXPECT_EQ(JScan(c.text, c.format, &first, &second), c.matches) << c.text << " / " << c.format;
        EXPECT_EQ(first, c.first) << c.text << " / " << c.format;
        EXPECT_EQ(second, c.second) << c.text << " / " << c.format;
    }
}

TEST(Scan, ValuesAreConvertedToThePointee) {
    std::int16_t narrow = 0;
    std::uint8_t byte = 0;
    std::int64_t wide = 0;
    EXPECT_TRUE(JScan("70000 300 -9", "%d% %d% %d%", &narrow, &byte, &wide));
    EXPECT_EQ(narrow, 4464);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(wide, -9);
}

TEST(Scan, OutPointersOfAnotherKindOrMissingStopTheMatch) {
    double real = -1;
    EXPECT_FALSE(JScan("12", "%d%", &real));
    EXPECT_EQ(real, -1);
    EXPECT_FALSE(JScan("12", "%d%"));
    char single = 'z';
    EXPECT_FALSE(JScan("word", "%s%", &single)); // a plain "s" needs a buffer of known size
    EXPECT_EQ(single, 'z');
}

TEST(Scan, Characters) {
    char a = 0;
    int b = 0;
    EXPECT_TRUE(JScan(" xy", "%c%%c%", &a, &b));
    EXPECT_EQ(a, ' '); // no blank skipping
    EXPECT_EQ(b, 'x');
    EXPECT_FALSE(JScan("", "%c%", &a));
    unsigned char high = 0;
    EXPECT_TRUE(JScan("\xE9", "%c%", &high));
    EXPECT_EQ(high, 0xE9);
}

TEST(Scan, Reals) {
    struct RealCase {
        const char* text;
        const char* format;
        bool matches;
        double value;
    };
    const RealCase cases[] = {
        {"3.25", "%f%", true, 3.25},
        {"  -0.5", "%f%", true, -0.5},
        {"+12", "%f%", true, 12},
        {"1.", "%f%", true, 1},
        {".5", "%f%", true, 0.5},
        {"0.1", "%f%", true, 0.1}, // the nearest double, as the C library reads it
        {"1.0000000001", "%f%", true, std::strtod("1.0000000001", nullptr)},
        {"123456789012.5", "%f%", true, 123456789012.5}, // no 32-bit limit on reals
        {"x", "%f%", false, -1},
        {"  x", "%f%", true, 0}, // moving over blanks is a match
        {"2.5", "%fw%", true, -1},
        {"12345.5", "%fll2%", true, 12345.5}, // a digit limit does not apply to reals
        {"**1.5", "%fls*%", true, 1.5},       // size, then skip every "*"
        {" 1.5", "%fx%", false, -1},          // "x": the blank stays, so nothing moved
    };
    for (const RealCase& c : cases) {
        double value = -1;
        EXPECT_EQ(JScan(c.text, c.format, &value), c.matches) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    double huge = 0;
    EXPECT_TRUE(JScan(std::string(400, '9').c_str(), "%f%", &huge));
    EXPECT_TRUE(std::isinf(huge));
}

TEST(Scan, Words) {
    char first[16];
    char second[16];
    EXPECT_TRUE(JScan("hello world", "%s% %s%", first, second));
    EXPECT_STREQ(first, "hello");
    EXPECT_STREQ(second, "world");

    char small[4];
    EXPECT_TRUE(JScan("abcdef", "%s%", small)); // cut to the buffer, always terminated
    EXPECT_STREQ(small, "abc");

    EXPECT_TRUE(JScan("a b,c", "%sd,%,%s%", first, second)); // the delimiter is left for the format
    EXPECT_STREQ(first, "a b");
    EXPECT_STREQ(second, "c");

    EXPECT_TRUE(JScan("abcdef", "%sl3%%s%", first, std::span<char>(second)));
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "def");

    EXPECT_TRUE(JScan("--x", "%ss-%", first));
    EXPECT_STREQ(first, "x");
    EXPECT_FALSE(JScan("   ", "%s%", first));
    EXPECT_TRUE(JScan("skip keep", "%sw% %s%", first));
    EXPECT_STREQ(first, "keep");
    EXPECT_FALSE(JScan(" lead", "%sx%", first)); // "x": no blank skipping, and a blank ends the word
    EXPECT_STREQ(first, "keep");
    EXPECT_TRUE(JScan("a,b c", "%sxd,%", first));
    EXPECT_STREQ(first, "a");
}

TEST(Scan, WordCopiesOwnedAndTemporary) {
    char* owned = nullptr;
    EXPECT_TRUE(JScan("  demo.gif rest", "%sa%", &owned));
    EXPECT_STREQ(owned, "demo.gif");
    JStrFree(owned);

    JTempMark();
    char* temporary = nullptr;
    EXPECT_TRUE(JScan("name", "%st%", &temporary));
    EXPECT_STREQ(temporary, "name");
    JTempRelease(); // the pool frees it; LeakSanitizer would report it otherwise
}

TEST(Scan, ParseIntAndUnsigned) {
    EXPECT_EQ(JParseInt("42"), 42);
    EXPECT_EQ(JParseInt("  -7x"), -7);
    EXPECT_EQ(JParseInt("+3"), 3);
    EXPECT_EQ(JParseInt("abc"), 0); // no number: 0
    EXPECT_EQ(JParseInt(""), 0);
    EXPECT_EQ(JParseInt(nullptr), 0);
    EXPECT_EQ(JParseUnsigned("4294967295"), 4294967295u);
    EXPECT_EQ(JParseUnsigned(" 1"), 1u);
    EXPECT_EQ(JParseUnsigned("-1"), 0u);
}

TEST(Scan, PrefixesOfAHeaderMatchOnlyWhenBothNumbersStarted) {
    const std::string text = "1000 1089";
    for (std::size_t n = 0; n <= text.size(); ++n) {
        // An exact-size heap copy: ASan stops any read past its terminator.
        char* prefix = new char[n + 1];
        std::memcpy(prefix, text.data(), n);
        prefix[n] = 0;
        std::int32_t first = 0;
        std::int32_t last = 0;
        EXPECT_EQ(JScan(prefix, "%dl% %dl%", &first, &last), n >= 6) << prefix;
        delete[] prefix;
    }
}

TEST(Scan, EveryCutOfAFormatAndItsTextStaysInsideBoth) {
    // Each format is cut after every character and each text too, both as
    // exact-size heap copies: ASan stops a read past either terminator, in a
    // specification cut inside a modifier or a delimiter as much as in a text
    // cut inside a number.
    std::int32_t a = 0;
    std::int32_t b = 0;
    double real = 0;
    char word[8];
    char second[8];
    char* owned = nullptr;
    const JScanTarget two[] = {JScanTargetOf(&a), JScanTargetOf(&b)};
    const JScanTarget one[] = {JScanTargetOf(&real)};
    const JScanTarget words[] = {JScanTargetOf(word), JScanTargetOf(second)};
    const JScanTarget copies[] = {JScanTargetOf(word), JScanTargetOf(&owned)};
    struct Shape {
        const char* text;
        const char* format;
        std::span<const JScanTarget> targets;
    };
    const Shape shapes[] = {
        {"1000 1089", "%dl% %dl%", two},   {"-1234", "%dll3%%d%", two},     {"0007,ff", "%dls0%,%x%", two},
        {"12 34", "%dw% %d%", two},        {"5%", "%c%%", two},             {"x=-2.5", "x=%fls=%", one},
        {"a b,c", "%sd,%,%s%", words},     {"--name rest", "%ss-% %sa%", copies},
    };
    auto exactCopy = [](const char* s, std::size_t n) {
        char* copy = new char[n + 1];
        std::memcpy(copy, s, n);
        copy[n] = 0;
        return copy;
    };
    for (const Shape& s : shapes) {
        const std::size_t textLength = std::strlen(s.text);
        const std::size_t formatLength = std::strlen(s.format);
        for (std::size_t f = 0; f <= formatLength; ++f) {
            for (std::size_t t = 0; t <= textLength; ++t) {
                char* text = exactCopy(s.text, t);
                char* format = exactCopy(s.format, f);
                const bool matched = JScanV(text, format, s.targets);
                if (t == textLength && f == formatLength) {
                    EXPECT_TRUE(matched) << s.format;
                }
                JStrFree(owned);
                owned = nullptr;
                delete[] text;
                delete[] format;
            }
        }
    }
}

TEST(Scan, GarbageTextsAndFormatsStayInsideTheirInputs) {
    static const char kTextChars[] = " -+0123456789abcdefxX.%,ls";
    static const char kFormatChars[] = "%%%%%%duxcfsqbls0123456789wxdal.,-+ ";
    std::mt19937 rng(4242);
    auto exactCopy = [](const std::string& s) {
        char* copy = new char[s.size() + 1];
        std::memcpy(copy, s.c_str(), s.size() + 1);
        return copy;
    };
    int matched = 0;
    for (int round = 0; round < 30000; ++round) {
        std::string text, format;
        for (int n = static_cast<int>(rng() % 20); n > 0; --n) text += kTextChars[rng() % (sizeof kTextChars - 1)];
        for (int n = static_cast<int>(rng() % 25); n > 0; --n)
            format += kFormatChars[rng() % (sizeof kFormatChars - 1)];
        char* t = exactCopy(text);
        char* f = exactCopy(format);

        std::int32_t i32 = 0;
        std::int16_t i16 = 0;
        std::uint8_t u8 = 0;
        double real = 0;
        char buffer[6];
        char* owned[2] = {nullptr, nullptr};
        matched += JScan(t, f, &i32, &real, buffer, &owned[0], &i16, &u8, &owned[1], std::span<char>(buffer, 1));
        for (char* o : owned) JStrFree(o);
        delete[] t;
        delete[] f;
    }
    // Some generated pairs match, others do not; each run went through the
    // handlers without leaving its inputs.
    EXPECT_GT(matched, 0);
    EXPECT_LT(matched, 30000);
}

TEST(Scan, FormattedIntegersAndWordsScanBack) {
    std::mt19937 rng(99);
    for (int round = 0; round < 5000; ++round) {
        const auto d = static_cast<std::int32_t>(rng());
        const std::uint32_t u = rng();
        const std::uint32_t x = rng();
        char* text = JFormat("%d% %u%:%x08%,word%d%", d, u, x, round);
        std::int32_t d2 = 0;
        std::uint32_t u2 = 0;
        std::uint32_t x2 = 0;
        char word[32];
        ASSERT_TRUE(JScan(text, "%d% %u%:%x%,%s%", &d2, &u2, &x2, word)) << text;
        EXPECT_EQ(d2, d);
        EXPECT_EQ(u2, u);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(word, "word" + std::to_string(round));
        JStrFree(text);
    }
}
