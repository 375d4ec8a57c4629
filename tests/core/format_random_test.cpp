// Generated formats and arguments: the measuring pass must always predict
// exactly what the writing pass writes, and real digits must be those of the
// C library's correctly rounded conversions.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/format.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

// Formats dense in percent signs, type letters and specification characters.
std::string RandomFormat(std::mt19937& rng) {
    static const char kAlphabet[] = "%%%%%%duxcsf%qbls0123456789vv,,..+  *ab";
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, sizeof kAlphabet - 2);
    std::string format;
    for (int n = length(rng); n > 0; --n) format += kAlphabet[pick(rng)];
    return format;
}

double RandomReal(std::mt19937& rng) {
    static const double kSpecial[] = {0.0, -0.0, 9.96, 0.5, 1e-300, 5e-324, 1e300, 1.7976931348623157e308,
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN()};
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(rng)) {
    case 0: return kSpecial[std::uniform_int_distribution<int>(0, std::size(kSpecial) - 1)(rng)];
    case 1: return std::uniform_real_distribution<double>(-1000, 1000)(rng);
    case 2: {
        std::uint64_t bits = (std::uint64_t{rng()} << 32) | rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    default: return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng), static_cast<int>(rng() % 200) - 100);
    }
}

std::vector<JFormatArg> RandomArgs(std::mt19937& rng) {
    static const char* const kTexts[] = {"", "x", "DIR", "a longer text with % signs %d%", nullptr};
    std::vector<JFormatArg> args;
    for (int n = static_cast<int>(rng() % 8); n > 0; --n) {
        switch (rng() % 4) {
        case 0: args.emplace_back(static_cast<std::int32_t>(rng())); break;
        case 1: args.emplace_back(static_cast<std::int32_t>(rng() % 300)); break; // plausible widths
        case 2: args.emplace_back(RandomReal(rng)); break;
        default: args.emplace_back(kTexts[rng() % std::size(kTexts)]); break;
        }
    }
    return args;
}

} // namespace

TEST(FormatRandom, MeasuredLengthIsWrittenLength) {
    std::mt19937 rng(20261220);
    for (int round = 0; round < 20000; ++round) {
        const std::string format = RandomFormat(rng);
        const std::vector<JFormatArg> args = RandomArgs(rng);
        const std::size_t length = JFormatLengthV(format.c_str(), args);

        // A buffer of exactly length + 1 bytes: ASan stops any write past it,
        // and the terminator lands on the last byte only if the writing pass
        // wrote exactly `length` characters.
        auto* buffer = new char[length + 1];
        std::memset(buffer, 0x7F, length + 1);
        JFormatIntoV(buffer, format.c_str(), args);
        ASSERT_EQ(buffer[length], 0) << "format " << format;

        char* owned = JFormatV(format.c_str(), args);
        JTempMark();
        char* temporary = JFormatTempV(format.c_str(), args);
        EXPECT_EQ(std::memcmp(owned, buffer, length + 1), 0) << format;
        EXPECT_EQ(std::memcmp(temporary, buffer, length + 1), 0) << format;
        JTempRelease();
        JStrFree(owned);
        delete[] buffer;
    }
}

TEST(FormatRandom, RealDigitsAreCorrectlyRounded) {
    // With as many fraction digits at least as at most, the output is the
    // value rounded to that many places: glibc's printf is an independent,
    // correctly rounding reference.
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        const int places = static_cast<int>(rng() % 16);
        double value = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng), static_cast<int>(rng() % 60) - 30);
        if (round % 4 == 0) value = std::round(value * 1000) / 1000 + 0.0005; // near ties
        char expected[128];
        std::snprintf(expected, sizeof expected, "%.*f", places, value);
        char* text = JFormat("%f .0v,v%", places, places, value);
        EXPECT_STREQ(text, expected) << "value " << value << " places " << places;
        JStrFree(text);
    }
}

TEST(FormatRandom, ZeroFilledIntegersAreTheCLibrarys) {
    // With fill "0" and no maximum, the sign comes first and zeros fill up to
    // the minimum width, as printf's "0" flag does.
    std::mt19937 rng(11);
    for (int round = 0; round < 20000; ++round) {
        const auto value = static_cast<std::int32_t>(round % 3 == 0 ? rng() % 2000 - 1000 : rng());
        const int width = static_cast<int>(rng() % 16);
        char expected[64];
        struct Type {
            const char* format;
            const char* reference;
            bool isSigned;
        };
        for (const Type& t : {Type{"%d0v%", "%0*d", true}, Type{"%u0v%", "%0*u", false}, Type{"%x0v%", "%0*X", false}}) {
            if (t.isSigned) std::snprintf(expected, sizeof expected, t.reference, width, value);
            else std::snprintf(expected, sizeof expected, t.reference, width, static_cast<std::uint32_t>(value));
            char* text = JFormat(t.format, width, value);
            EXPECT_STREQ(text, expected) << t.format << " " << value << " width " << width;
            JStrFree(text);
        }
    }
}
