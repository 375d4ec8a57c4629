// How a format splits into ordinary characters and placeholders; shared by
// the format engine and the scanner (not part of the public API).
//
// A placeholder is a "%", one type character (which may itself be "%"), a
// specification running up to the next "%" or the end of the format, and the
// closing "%", which may be missing at the end. A "%" that is the last
// character of the format is no placeholder.
#pragma once

#include <cstddef>
#include <string_view>

enum class JFormatPieceKind { Literal, FinalPercent, Placeholder };

struct JFormatPiece {
    JFormatPieceKind kind;
    char literal;          // the character of a Literal or FinalPercent
    char type;             // the type character of a Placeholder
    std::string_view spec; // its specification, inside the format
};

// The piece starting at `pos` (which is inside the format); advances `pos`
// past it.
inline JFormatPiece JNextFormatPiece(std::string_view format, std::size_t& pos) {
    const char c = format[pos++];
    if (c != '%') return {JFormatPieceKind::Literal, c, 0, {}};
    if (pos == format.size()) return {JFormatPieceKind::FinalPercent, '%', 0, {}};
    const char type = format[pos++];
    std::size_t close = format.find('%', pos);
    if (close == std::string_view::npos) close = format.size();
    std::string_view spec = format.substr(pos, close - pos);
    pos = close < format.size() ? close + 1 : close;
    return {JFormatPieceKind::Placeholder, 0, type, spec};
}

// Reads the optional size letter ("b", "l" or "s": 8, 32 or 16 bits) at the
// start of a specification; 32 bits when there is none.
inline int JTakeSizeBits(std::string_view& spec) {
    if (!spec.empty()) {
        switch (spec.front()) {
        case 'b': spec.remove_prefix(1); return 8;
        case 's': spec.remove_prefix(1); return 16;
        case 'l': spec.remove_prefix(1); return 32;
        default: break;
        }
    }
    return 32;
}
