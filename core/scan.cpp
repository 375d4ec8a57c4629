// The scanner and its handlers. The text is read only up to its terminator
// and every specification only inside its placeholder, whatever they hold.
#include "core/scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/format_syntax.h"
#include "core/text.h"
#include "core/text_chars.h"

namespace {

class TargetCursor {
public:
    explicit TargetCursor(std::span<const JScanTarget> targets) : targets_(targets) {}
    // The next out-pointer when it is of `kind`; null (and the match fails)
    // when there is none left or it is of another kind.
    const JScanTarget* take(JScanTarget::Kind kind) {
        if (next_ >= targets_.size()) return nullptr;
        const JScanTarget* t = &targets_[next_++];
        return t->kind == kind ? t : nullptr;
    }

private:
    std::span<const JScanTarget> targets_;
    std::size_t next_ = 0;
};

// One per type character: reads at the text cursor, stores through the next
// out-pointers, and tells whether it matched. Types without one (null) never
// match.
struct JScanHandler {
    bool (*scan)(const char*& text, std::string_view spec, TargetCursor& outs);
};

// A width or limit written as digits, kept below a cap so it cannot overflow.
std::size_t TakeCount(std::string_view& spec, std::size_t absent) {
    if (spec.empty() || !JIsDigit(spec.front())) return absent;
    std::size_t n = 0;
    while (!spec.empty() && JIsDigit(spec.front())) {
        n = std::min<std::size_t>(n * 10 + JDigitValue(spec.front()), 1u << 20);
        spec.remove_prefix(1);
    }
    return n;
}

struct Modifiers {
    int bits = 32;
    std::size_t limit = 10;
    bool store = true;
    bool skipBlanks = true;
};

// Takes one of the modifiers "l<digits>", "s<X>" (which skips at once), "w"
// and "x" whose letter `c` was just read; other letters are ignored.
void TakeModifier(char c, std::string_view& spec, const char*& text, Modifiers& m) {
    if (c == 'l') m.limit = TakeCount(spec, m.limit);
    else if (c == 's' && !spec.empty()) {
        const char skip = spec.front();
        spec.remove_prefix(1);
        while (*text == skip) ++text;
    } else if (c == 'w') m.store = false;
    else if (c == 'x') m.skipBlanks = false;
}

void SkipBlanks(const char*& text, const Modifiers& m) {
    if (m.skipBlanks)
        while (*text == ' ') ++text;
}

// The size, then the modifiers, then the blanks.
Modifiers TakeNumberModifiers(std::string_view spec, const char*& text) {
    Modifiers m;
    m.bits = JTakeSizeBits(spec);
    while (!spec.empty()) {
        const char c = spec.front();
        spec.remove_prefix(1);
        TakeModifier(c, spec, text, m);
    }
    SkipBlanks(text, m);
    return m;
}

// The value cut to the placeholder's size, signed or not, as it is stored.
std::int32_t CutToSize(std::uint32_t value, int bits, bool isSigned) {
    if (bits == 8) return isSigned ? static_cast<std::int8_t>(value) : static_cast<std::uint8_t>(value);
    if (bits == 16) return isSigned ? static_cast<std::int16_t>(value) : static_cast<std::uint16_t>(value);
    return static_cast<std::int32_t>(value);
}

bool StoreInteger(TargetCursor& outs, const Modifiers& m, std::uint32_t value, bool isSigned) {
    if (!m.store) return true;
    const JScanTarget* t = outs.take(JScanTarget::Kind::Integer);
    if (!t) return false;
    t->storeInteger(t->where, CutToSize(value, m.bits, isSigned));
    return true;
}

// Digits in `base`, at most `limit` of them, accumulated in 32 bits without
// overflow checks. Returns the number of digits read.
std::size_t ReadDigits(const char*& text, unsigned base, std::size_t limit, std::uint32_t& value) {
    std::size_t n = 0;
    value = 0;
    for (; n < limit; ++n, ++text) {
        const int digit = base == 16 ? JHexDigitValue(*text) : JDigitValue(*text);
        if (digit < 0) break;
        value = value * base + static_cast<unsigned>(digit);
    }
    return n;
}

bool ScanInteger(const char*& text, std::string_view spec, TargetCursor& outs, unsigned base, bool withSign) {
    const Modifiers m = TakeNumberModifiers(spec, text);
    bool negative = false;
    if (withSign && (*text == '+' || *text == '-')) negative = *text++ == '-';
    std::uint32_t value = 0;
    if (ReadDigits(text, base, m.limit, value) == 0) return false;
    if (negative) value = 0u - value;
    return StoreInteger(outs, m, value, base == 16 || withSign);
}

bool ScanSigned(const char*& text, std::string_view spec, TargetCursor& outs) {
    return ScanInteger(text, spec, outs, 10, true);
}
bool ScanUnsigned(const char*& text, std::string_view spec, TargetCursor& outs) {
    return ScanInteger(text, spec, outs, 10, false);
}
bool ScanHex(const char*& text, std::string_view spec, TargetCursor& outs) {
    return ScanInteger(text, spec, outs, 16, true);
}

bool ScanCharacter(const char*& text, std::string_view, TargetCursor& outs) {
    if (*text == 0) return false;
    const JScanTarget* t = outs.take(JScanTarget::Kind::Integer);
    if (!t) return false;
    t->storeInteger(t->where, static_cast<unsigned char>(*text++));
    return true;
}

// A real: optional sign, digits, optional "." and fraction digits. It
// matches when the cursor moved at all, blanks included. The digits are
// converted with from_chars, so the stored value is the nearest double.
bool ScanReal(const char*& text, std::string_view spec, TargetCursor& outs) {
    const char* const origin = text;
    const Modifiers m = TakeNumberModifiers(spec, text);
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    const char* const digits = text;
    bool integerNonZero = false; // tells overflow from underflow below
    std::size_t count = 0;
    for (; JIsDigit(*text); ++text, ++count) integerNonZero |= *text != '0';
    if (*text == '.') ++text;
    for (; JIsDigit(*text); ++text) ++count;
    if (text == origin) return false;

    double value = 0;
    if (count > 0) {
        auto [end, ec] = std::from_chars(digits, text, value, std::chars_format::fixed);
        (void)end;
        if (ec == std::errc::result_out_of_range) value = integerNonZero ? HUGE_VAL : 0.0;
    }
    if (negative) value = -value;
    if (!m.store) return true;
    const JScanTarget* t = outs.take(JScanTarget::Kind::Real);
    if (!t) return false;
    *static_cast<double*>(t->where) = value;
    return true;
}

// A word up to the delimiter (the blank unless "d<X>") or the end of the
// text; the delimiter stays unread.
bool ScanWord(const char*& text, std::string_view spec, TargetCursor& outs) {
    enum class Copy { Buffer, Owned, Temporary } copy = Copy::Buffer;
    char delimiter = ' ';
    Modifiers m;
    m.limit = static_cast<std::size_t>(-1);
    while (!spec.empty()) {
        const char c = spec.front();
        spec.remove_prefix(1);
        if (c == 'a') copy = Copy::Owned;
        else if (c == 't') copy = Copy::Temporary;
        else if (c == 'd') {
            if (!spec.empty()) {
                delimiter = spec.front();
                spec.remove_prefix(1);
            }
        } else TakeModifier(c, spec, text, m);
    }
    SkipBlanks(text, m);
    const char* const start = text;
    std::size_t n = 0;
    while (n < m.limit && *text != 0 && *text != delimiter) ++text, ++n;
    if (n == 0) return false;
    if (!m.store) return true;

    if (copy == Copy::Buffer) {
        const JScanTarget* t = outs.take(JScanTarget::Kind::Chars);
        if (!t || t->capacity == 0) return false;
        JStrCopyN(start, static_cast<char*>(t->where), static_cast<int>(std::min<std::size_t>(n, t->capacity - 1)));
        return true;
    }
    const JScanTarget* t = outs.take(JScanTarget::Kind::Text);
    if (!t) return false;
    const int length = static_cast<int>(n);
    *static_cast<char**>(t->where) = copy == Copy::Owned ? JStrDupN(start, length) : JStrDupTemp(start, length);
    return true;
}

constexpr std::array<JScanHandler, 256> kScanners = [] {
    std::array<JScanHandler, 256> table{};
    table['d'] = {ScanSigned};
    table['u'] = {ScanUnsigned};
    table['x'] = {ScanHex};
    table['c'] = {ScanCharacter};
    table['f'] = {ScanReal};
    table['s'] = {ScanWord};
    return table;
}();

} // namespace

bool JScanV(const char* text, const char* format, std::span<const JScanTarget> targets) {
    if (!text) text = "";
    const std::string_view f = format ? std::string_view(format) : std::string_view();
    TargetCursor outs(targets);
    for (std::size_t pos = 0; pos < f.size();) {
        const JFormatPiece piece = JNextFormatPiece(f, pos);
        if (piece.kind != JFormatPieceKind::Placeholder) {
            if (*text != piece.literal) return false;
            ++text;
            continue;
        }
        const JScanHandler& handler = kScanners[static_cast<unsigned char>(piece.type)];
        if (!handler.scan || !handler.scan(text, piece.spec, outs)) return false;
    }
    return true;
}

std::int32_t JParseInt(const char* text) {
    std::int32_t value = 0; // stays 0 when the text holds no number
    JScan(text, "%d%", &value);
    return value;
}

std::uint32_t JParseUnsigned(const char* text) {
    std::uint32_t value = 0; // stays 0 when the text holds no number
    JScan(text, "%u%", &value);
    return value;
}
