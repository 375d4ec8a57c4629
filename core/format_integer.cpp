// Integer placeholders: "d", "u" and "x" with the integer specification
// [size][fill][minimum][,maximum].
#include <algorithm>

#include "core/format_handlers.h"
#include "core/format_syntax.h"
#include "core/text_chars.h"

namespace {

// A width: decimal digits (kept as an 8-bit value) or "v" for the next
// argument's low 16 bits, likewise kept to 8 bits. `found` tells whether one
// stood there.
std::uint8_t TakeWidth(std::string_view& spec, JFormatArgCursor& args, std::uint8_t absent, bool& found) {
    found = false;
    if (spec.empty()) return absent;
    if (spec.front() == 'v') {
        spec.remove_prefix(1);
        found = true;
        return static_cast<std::uint8_t>(args.integer() & 0xFFFF);
    }
    std::uint8_t width = 0;
    while (!spec.empty() && JIsDigit(spec.front())) {
        width = static_cast<std::uint8_t>(width * 10 + JDigitValue(spec.front()));
        spec.remove_prefix(1);
        found = true;
    }
    return found ? width : absent;
}

void EmitInteger(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args, unsigned base, bool isSigned) {
    JTakeSizeBits(spec); // the size only matters when scanning
    const JFormatWidths widths = JTakeWidths(spec, args, ' ', 255);
    const std::uint32_t value = args.integer();

    const bool negative = isSigned && static_cast<std::int32_t>(value) < 0;
    std::uint32_t magnitude = negative ? 0u - value : value;
    char digits[32];
    std::size_t count = 0;
    do {
        digits[sizeof digits - ++count] = "0123456789ABCDEF"[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    const std::string_view text(digits + sizeof digits - count, count);

    const std::size_t characters = count + (negative ? 1 : 0);
    const std::size_t length =
        widths.minimum >= characters ? widths.minimum : std::min<std::size_t>(characters, widths.maximum);
    if (length == 0) return;
    std::size_t body = length;
    if (negative) {
        sink.put('-');
        --body;
    }
    if (body >= count) {
        sink.put(widths.fill, body - count);
        sink.put(text);
    } else {
        sink.put(text.substr(count - body)); // a cut keeps the last digits
    }
}

} // namespace

JFormatWidths JTakeWidths(std::string_view& spec, JFormatArgCursor& args, char defaultFill,
                          std::uint8_t defaultMaximum) {
    JFormatWidths widths{defaultFill, 0, defaultMaximum};
    if (!spec.empty() && !(spec.front() >= '1' && spec.front() <= '9')) {
        widths.fill = spec.front();
        spec.remove_prefix(1);
    }
    bool found = false;
    widths.minimum = TakeWidth(spec, args, 0, found);
    if (!spec.empty() && spec.front() == ',') {
        spec.remove_prefix(1);
        widths.maximum = TakeWidth(spec, args, defaultMaximum, found);
        if (!found) spec = {}; // a comma without a width ends the specification
    }
    return widths;
}

void JEmitSigned(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args) {
    EmitInteger(sink, spec, args, 10, true);
}

void JEmitUnsigned(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args) {
    EmitInteger(sink, spec, args, 10, false);
}

void JEmitHex(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args) {
    EmitInteger(sink, spec, args, 16, false);
}
