/*
 * Walks text that carries font escape sequences, switching the current font on the way and adding
 * up the extents of the runs between them. JTextUsableEnd has to come first: the other functions
 * look for a closing ESC without checking that one exists, so their ranges must stay before the
 * position it returns. The current font is shared state: applying a sequence leaves it changed,
 * while measuring a range puts it back.
 */
#include "views/text_pieces.h"

#include "core/scan.h"
#include "core/text.h"

namespace {

const JViewSeam& Seam() { return JViews(); }

// Longest parameter read as a size; longer ones are not numbers anyway.
constexpr int kSizeParameterMax = 15;

} // namespace

std::int32_t JTextUsableEnd(const char* text) {
    std::int32_t p = 0;
    while (text[p]) {
        if (text[p] != JTextEscape) {
            ++p;
            continue;
        }
        // ESC, a letter, the parameter, the closing ESC.
        if (!text[p + 1]) return p;
        const char* close = JStrFindChar(text + p + 2, JTextEscape);
        if (!close) return p;
        p = static_cast<std::int32_t>(close - text) + 1;
    }
    return p;
}

std::int32_t JEscapeEnd(const char* text, std::int32_t pos) {
    return static_cast<std::int32_t>(JStrFindChar(text + pos + 2, JTextEscape) - text) + 1;
}

void JApplyEscape(const char* text, std::int32_t pos, JTextFont start) {
    char letter = text[pos + 1];
    const char* parameter = text + pos + 2;
    // The closing ESC is not counted: for ESC s + 2 ESC at position 0 the end is 5, so the length
    // is 5 - 1 - 2 = 2.
    int length = static_cast<int>(JEscapeEnd(text, pos) - 1 - (pos + 2));
    JTextFont now = Seam().currentFont(Seam().user);
    if (letter == 'f') {
        if (length == 0)
            Seam().setFont(Seam().user, {start.face, now.size});
        else
            Seam().setFontFace(Seam().user, parameter, length); // an unknown face leaves the font
    } else if (letter == 's') {
        std::int16_t size = start.size;
        if (length > 0 && (parameter[0] == '+' || parameter[0] == '-')) {
            char number[kSizeParameterMax + 1];
            JStrCopyN(parameter, number, length < kSizeParameterMax ? length : kSizeParameterMax);
            // Counted from the starting size, not the current one, so repeated sequences do not
            // add up: with a start of 12, "+2" twice gives 14.
            size = static_cast<std::int16_t>(start.size + JParseInt(number));
        }
        Seam().setFont(Seam().user, {now.face, size});
    }
}

void JApplyEscapes(const char* text, std::int32_t from, std::int32_t to, JTextFont start) {
    JForEachPiece(text, from, to, start, [](std::int32_t, std::int32_t) {});
}

JTextMeasure JMeasureRange(const char* text, std::int32_t from, std::int32_t to, JTextFont start) {
    JTextFont before = Seam().currentFont(Seam().user);
    JTextMeasure total{};
    bool first = true;
    JForEachPiece(text, from, to, start, [&](std::int32_t p, std::int32_t e) {
        // A piece that is only a line feed returns before `first` is cleared, so it never supplies
        // the left bearing.
        if (e > p && text[e - 1] == '\n') --e;
        if (e == p) return;
        JTextMeasure m = Seam().textExtent(Seam().user, text + p, static_cast<int>(e - p));
        if (first) {
            total.left = m.left;
            total.right = m.right;
        } else {
            total.right = static_cast<std::int16_t>(total.right + m.left + m.right);
        }
        first = false;
        if (m.ascent > total.ascent) total.ascent = m.ascent;
        if (m.descent > total.descent) total.descent = m.descent;
        total.advance = static_cast<std::int16_t>(total.advance + m.advance);
    });
    // The line breaker may reject a measured segment, so its escapes must not stay in force;
    // JApplyEscapes repeats them once it is accepted.
    Seam().setFont(Seam().user, before);
    return total;
}
