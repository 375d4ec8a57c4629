#include "core/format.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/memory.h"
#include "core/text.h"
#include "tests/support/fake_seam.h"

namespace {

struct Case {
    const char* format;
    std::vector<JFormatArg> args;
    const char* expected;
};

// Formats through JFormat and checks that the measured length is the
// written one.
std::string Format(const char* format, const std::vector<JFormatArg>& args) {
    char* text = JFormatV(format, args);
    std::string result(text);
    EXPECT_EQ(JFormatLengthV(format, args), result.size()) << format;
    JStrFree(text);
    return result;
}

const Case kIntegerCases[] = {
    {"%d%.%d%K", {12, 3}, "12.3K"},
    {"Size: %d%x%d%", {320, 200}, "Size: 320x200"},
    {"%ds02%:%ds02%", {5, 7}, "05:07"},
    {"%d03%", {-5}, "-05"},                    // the sign is one of the three places
    {"%d0,2%", {12345}, "45"},                 // a cut keeps the last digits
    {"%d0,2%", {-12345}, "-5"},                // ... and the sign counts in the width
    {"%d0,0%", {5}, ""},
    {"%d%", {std::numeric_limits<std::int32_t>::min()}, "-2147483648"},
    {"%d5%", {42}, "   42"},                   // a digit first: blank fill
    {"%d 5%", {42}, "   42"},
    {"%d*5%", {42}, "***42"},
    {"%d,2%", {7}, ",7"},                      // a comma first is the fill
    {"%d0,%", {123}, "123"},                   // a comma without a width ends it
    {"%dv%", {42}, "42"},                      // a "v" first is the fill
    {"%d0v%", {4, 7}, "0007"},                 // "v" widths come before the value
    {"%d0,v%", {2, 12345}, "45"},
    {"%d v,v%", {5, 3, 123456}, "456"},        // the minimum is below the digits, so the maximum cuts
    {"%d0v%", {0x10004, 7}, "0007"},           // only the low 16 bits of a "v" slot
    {"%dl%|%db%|%ds%", {70000, 300, -70000}, "70000|300|-70000"}, // sizes matter to the scanner only
    {"%u%", {4294967295u}, "4294967295"},
    {"%u%", {-1}, "4294967295"},
    {"%u04%", {7u}, "0007"},
    {"%x%", {255}, "FF"},
    {"%x%", {0}, "0"},
    {"%x%", {-1}, "FFFFFFFF"},
    {"%x08%", {0xBEEF}, "0000BEEF"},
    {"%x0,2%", {0xABC}, "BC"},
};

const Case kOtherCases[] = {
    {"%s%%s%.%s%", {"DIR", "NAME", "GIF"}, "DIRNAME.GIF"},
    {"Kintavo - %s%", {"demo"}, "Kintavo - demo"},
    {"%s%", {static_cast<const char*>(nullptr)}, ""},
    {"%c%%c%", {'O', 0x14B}, "OK"},            // the low byte is the character
    {"100%%%", {}, "100%"},                   // three percent signs write one
    {"100%%", {}, "100%"},                    // two at the very end write one
    {"100%", {}, "100"},                      // a final lone percent is dropped
    {"a%%bc%d", {}, "a%d"},                   // "%%" swallows text up to the next "%"
    {"%q%%d%", {7}, "7"},                     // no handler: nothing written, no argument taken
    {"%d", {7}, "7"},                         // the closing percent may be missing at the end
    {"%d%-%s%-%f%", {}, "0--0"},               // missing arguments read as zero and empty
    {"%d%|%s%|%f%", {"text", 3, "text"}, "0||0"}, // so do arguments of another kind
    {"no placeholders", {}, "no placeholders"},
    {"", {}, ""},
};

const Case kRealCases[] = {
    {"%f%", {2.5}, "2.5"},
    {"%f%", {3.0}, "3"},
    {"%f%", {0.125}, "0.125"},
    {"%f%", {1.0 / 3.0}, "0.3333333333"},
    {"%f%", {1234.0625}, "1234.0625"},
    {"%f%", {0.00048828125}, "0.0004882812"},   // 2^-11: eleven places, cut to ten at a tie
    {"%f .0,12%", {0.00048828125}, "0.00048828125"},
    {"%f .1,3%", {0.0625}, "0.062"},            // the minimum raised to the last non-zero place
    {"%f .2,4%", {1.00001}, "1.00"},            // zeros beyond the minimum up to the maximum are dropped
    {"%f .0,2%", {0.0096}, "0"},                // no non-zero place up to the maximum before rounding
    {"%f%", {-0.5}, "-0.5"},
    {"%f .0,1%", {9.96}, "10.0"},              // the count is fixed before rounding
    {"%f .0,1%", {2.04}, "2"},
    {"%f .0,2%", {0.125}, "0.12"},             // an exact tie rounds to even
    {"%f .0,2%", {0.999}, "1.00"},
    {"%f .2%", {2.5}, "2.50"},
    {"%f .3%", {2.0}, "2.000"},
    {"%f .2,2%", {2.0 / 3.0}, "0.67"},
    {"%f+%", {2.5}, "+2.5"},
    {"%f+%", {-2.5}, "-2.5"},
    {"%fs%", {1, 2.5}, "+2.5"},                // sign mode from a slot before the value
    {"%fs%", {0x100, 2.5}, "2.5"},             // only its low byte counts
    {"%f05%", {12.5}, "00012.5"},
    {"%f 5%", {0.5}, "    0.5"},               // the last integer place is always a digit
    {"%f05%", {-1.5}, "-00001.5"},             // widths do not include the sign
    {"%f0,2%", {12345.5}, "45.5"},
    {"%f0v.0v%", {3, 2, 1.5}, "001.50"},
    {"%f%", {1e20}, "100000000000000000000"},
    {"%f .*30%", {1e20}, "100000000000000000000.0000**************************"}, // 25 digits, then fill
    {"%f .0,30%", {0.1}, "0.1000000000000000055511151"},
    {"%f%", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
    {"%f+%", {-std::numeric_limits<double>::quiet_NaN()}, "NAN"},
    {"%f%", {std::numeric_limits<double>::infinity()}, "inf"},
    {"%f%", {-std::numeric_limits<double>::infinity()}, "-inf"},
    {"%f+%", {std::numeric_limits<double>::infinity()}, "+inf"},
};

void RunCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(Format(c->format, c->args), c->expected) << c->format;
}

} // namespace

TEST(Format, IntegerPlaceholders) { RunCases(std::begin(kIntegerCases), std::end(kIntegerCases)); }

TEST(Format, TextsCharactersPercentSignsAndUnknownTypes) {
    RunCases(std::begin(kOtherCases), std::end(kOtherCases));
}

TEST(Format, RealPlaceholders) { RunCases(std::begin(kRealCases), std::end(kRealCases)); }

TEST(Format, VariadicFormsTakeTheSameSlots) {
    char* owned = JFormat("%s% has %d% frames (%f .1%)", "demo", 12, 2.25);
    EXPECT_STREQ(owned, "demo has 12 frames (2.25)");
    JStrFree(owned);

    char buffer[16];
    EXPECT_EQ(JFormatInto(buffer, "%ds02%:%ds02%", 5, 7), buffer);
    EXPECT_STREQ(buffer, "05:07");
    EXPECT_EQ(JFormatLength("%d% bytes", 1023), 10u);
    // Narrow and wide integers take one 32-bit slot each.
    EXPECT_STREQ(JFormatInto(buffer, "%d%,%u%", std::int16_t{-3}, std::uint8_t{200}), "-3,200");
    enum Depth { kEight = 8 };
    EXPECT_STREQ(JFormatInto(buffer, "%d% bits", kEight), "8 bits");
}

TEST(Format, TemporaryTextsLiveUntilThePassEnds) {
    JTempMark();
    const long before = Fake().heapRequests;
    char* text = JFormatTemp("%d% Frames (%s%)", 2, "1.1K");
    EXPECT_STREQ(text, "2 Frames (1.1K)");
    EXPECT_GT(Fake().heapRequests, before);
    JTempRelease(); // releases the text; ASan would report a leak otherwise
}

TEST(Format, TheCallersFormatIsNotWritten) {
    const std::string format = "%ds02%:%f .1%%%%";
    std::string copy = format;
    char* text = JFormat(copy.data(), 5, 1.25);
    EXPECT_STREQ(text, "05:1.25%");
    EXPECT_EQ(copy, format);
    JStrFree(text);
}
