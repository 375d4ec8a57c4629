// The real placeholder "f": [sign mode][integer widths][.][fraction widths].
// Digits come from <charconv>, so every digit written is correctly rounded.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/format_handlers.h"

namespace {

constexpr int kSignificant = 25; // digits the fraction count is decided on

struct RealSpec {
    bool plus = false;
    JFormatWidths integer{' ', 0, 255};
    JFormatWidths fraction{'0', 0, 10};
};

RealSpec TakeRealSpec(std::string_view spec, JFormatArgCursor& args) {
    RealSpec r;
    if (!spec.empty() && spec.front() == '+') {
        r.plus = true;
        spec.remove_prefix(1);
    } else if (!spec.empty() && spec.front() == 's') {
        r.plus = (args.integer() & 0xFF) != 0;
        spec.remove_prefix(1);
    }
    r.integer = JTakeWidths(spec, args, ' ', 255);
    if (!spec.empty() && spec.front() == '.') spec.remove_prefix(1);
    r.fraction = JTakeWidths(spec, args, '0', 10);
    return r;
}

// The number of fraction digits to write: the minimum, raised to the last
// non-zero digit among the positions after it up to the maximum, judged on
// the value's first 25 significant digits.
int FractionCount(double magnitude, const JFormatWidths& fraction, int& exponent) {
    char sci[64];
    auto [end, ec] = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, kSignificant - 1);
    (void)ec; // 64 bytes always hold 25 digits and the exponent
    std::string_view text(sci, end - sci);
    const std::size_t e = text.find('e');
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    char digits[kSignificant];
    digits[0] = text[0];
    for (int i = 1; i < kSignificant; ++i) digits[i] = text[i + 1]; // skip the point

    int count = fraction.minimum;
    for (int p = fraction.minimum + 1; p <= fraction.maximum; ++p) {
        const int k = exponent + p; // index of the digit worth 10^-p
        if (k >= 0 && k < kSignificant && digits[k] != '0') count = p;
    }
    return count;
}

} // namespace

void JEmitReal(JFormatSink& sink, std::string_view spec, JFormatArgCursor& args) {
    const RealSpec r = TakeRealSpec(spec, args);
    const double value = args.real();
    if (std::isnan(value)) {
        sink.put("NAN");
        return;
    }
    const bool negative = value < 0;
    if (negative || r.plus) sink.put(negative ? '-' : '+');
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        sink.put("inf");
        return;
    }

    int exponent = 0;
    const int count = FractionCount(magnitude, r.fraction, exponent);
    // Digits beyond the 25 significant ones are not available: the value is
    // rounded at the last available position and the rest is fill.
    const int available = std::max(kSignificant - 1 - exponent, 0);
    const int rounded = std::min(count, available);

    char fixed[512]; // at most 309 integer digits, or "0." and 255 fraction digits
    auto [end, ec] = std::to_chars(fixed, fixed + sizeof fixed, magnitude, std::chars_format::fixed, rounded);
    (void)ec;
    std::string_view text(fixed, end - fixed);
    const std::size_t point = text.find('.');
    std::string_view integer = text.substr(0, point);
    const std::string_view digits = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (integer == "0") integer = {}; // a value below 1 has no integer digits

    std::size_t width = std::max<std::size_t>(integer.size(), r.integer.minimum);
    width = std::max<std::size_t>(std::min<std::size_t>(width, r.integer.maximum), 1);
    if (width > integer.size()) {
        if (integer.empty()) {
            sink.put(r.integer.fill, width - 1);
            sink.put('0');
        } else {
            sink.put(r.integer.fill, width - integer.size());
            sink.put(integer);
        }
    } else {
        sink.put(integer.substr(integer.size() - width)); // a cut keeps the last digits
    }
    if (count > 0) {
        sink.put('.');
        sink.put(digits);
        sink.put(r.fraction.fill, static_cast<std::size_t>(count - rounded));
    }
}
