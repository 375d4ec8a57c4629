// The text layout's pieces (runs of text between escape sequences), the
// escape sequences themselves, and measuring a range of pieces.
#pragma once

#include <cstdint>

#include "views/text_layout.h"
#include "views/view_seam.h"

// Where the text ends for measuring and drawing: its end, or an escape
// without its closing ESC.
std::int32_t JTextUsableEnd(const char* text);

// The position after the escape sequence at `pos` (text[pos] is ESC), which
// must be a closed one (before JTextUsableEnd).
std::int32_t JEscapeEnd(const char* text, std::int32_t pos);

// Applies the escape sequence at `pos`; `start` is the font the layout began
// with, which empty parameters return to.
void JApplyEscape(const char* text, std::int32_t pos, JTextFont start);

// Applies every escape sequence in [from, to).
void JApplyEscapes(const char* text, std::int32_t from, std::int32_t to, JTextFont start);

// Calls onPiece(pieceStart, pieceEnd) for each run of [from, to) between
// escape sequences, applying the sequences between them.
template <class OnPiece>
void JForEachPiece(const char* text, std::int32_t from, std::int32_t to, JTextFont start, OnPiece onPiece) {
    std::int32_t p = from;
    while (p < to) {
        if (text[p] == JTextEscape) {
            JApplyEscape(text, p, start);
            p = JEscapeEnd(text, p);
            continue;
        }
        std::int32_t e = p;
        while (e < to && text[e] != JTextEscape) ++e;
        onPiece(p, e);
        p = e;
    }
}

// The extent of [from, to): the first piece gives left and right, each later
// one adds its left + right to the right; ascent and descent the largest,
// advances summed. A piece's closing line feed is not measured. The font is
// the same afterwards as before.
JTextMeasure JMeasureRange(const char* text, std::int32_t from, std::int32_t to, JTextFont start);
