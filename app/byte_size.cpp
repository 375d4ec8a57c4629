#include "app/byte_size.h"

#include "core/format.h"
#include "core/strings.h"

namespace {

constexpr std::uint16_t kTextOneByte = 2;   // "1 byte"
constexpr std::uint16_t kTextBytes = 3;     // "%d% bytes"
constexpr std::uint16_t kTextTenthsK = 4;   // "%d%.%d%K"; M and G follow in pairs
constexpr std::uint32_t kKilo = 1024;

// One unit: whole units and truncated tenths; the tenths are left out when
// zero, and below the gigabyte from 100 units on.
char* FormatUnits(std::uint32_t count, std::uint32_t unit, std::uint16_t tenthsText, bool tenthsAtAnySize,
                  char* text) {
    const std::uint32_t whole = count / unit;
    // Widened: the remainder times ten does not fit 32 bits at the gigabyte.
    const auto tenths = static_cast<std::uint32_t>(std::uint64_t{count % unit} * 10 / unit);
    if (tenths != 0 && (tenthsAtAnySize || whole < 100)) return JFormatInto(text, AppText(tenthsText), whole, tenths);
    return JFormatInto(text, AppText(static_cast<std::uint16_t>(tenthsText + 1)), whole);
}

} // namespace

char* FormatByteSize(std::uint32_t count, char* text) {
    if (count < kKilo) {
        if (count == 1) return JFormatInto(text, AppText(kTextOneByte));
        return JFormatInto(text, AppText(kTextBytes), count);
    }
    if (count < kKilo * kKilo) return FormatUnits(count, kKilo, kTextTenthsK, false, text);
    if (count < kKilo * kKilo * kKilo) return FormatUnits(count, kKilo * kKilo, kTextTenthsK + 2, false, text);
    return FormatUnits(count, kKilo * kKilo * kKilo, kTextTenthsK + 4, true, text);
}
