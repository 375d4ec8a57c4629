#include "app/byte_size.h"

#include "core/format.h"
#include "core/strings.h"

namespace {

constexpr std::uint64_t kKilo = 1024;

// A unit's two texts: with tenths ("%d%.%d%K") and whole ("%d%K").
struct UnitTexts {
    Text tenths;
    Text whole;
};

constexpr UnitTexts kKiloTexts = {Text::TenthsK, Text::WholeK};
constexpr UnitTexts kMegaTexts = {Text::TenthsM, Text::WholeM};
constexpr UnitTexts kGigaTexts = {Text::TenthsG, Text::WholeG};

// One unit: whole units and truncated tenths; the tenths are left out when
// zero, and below the gigabyte from 100 units on.
char* FormatUnits(std::uint64_t count, std::uint64_t unit, UnitTexts texts, bool tenthsAtAnySize,
                  char* text) {
    const auto whole = static_cast<std::uint32_t>(count / unit);
    const auto tenths = static_cast<std::uint32_t>(count % unit * 10 / unit);
    if (tenths != 0 && (tenthsAtAnySize || whole < 100)) return JFormatInto(text, AppText(texts.tenths), whole, tenths);
    return JFormatInto(text, AppText(texts.whole), whole);
}

} // namespace

char* FormatByteSize(std::uint64_t count, char* text) {
    if (count < kKilo) {
        if (count == 1) return JFormatInto(text, AppText(Text::OneByte));
        return JFormatInto(text, AppText(Text::Bytes), static_cast<std::uint32_t>(count));
    }
    if (count < kKilo * kKilo) return FormatUnits(count, kKilo, kKiloTexts, false, text);
    if (count < kKilo * kKilo * kKilo) return FormatUnits(count, kKilo * kKilo, kMegaTexts, false, text);
    return FormatUnits(count, kKilo * kKilo * kKilo, kGigaTexts, true, text);
}
