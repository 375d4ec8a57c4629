// Multi-line texts broken into lines for a width limit, measured and drawn.
// A text may carry escape sequences, ESC letter parameter ESC: "f" with a
// face name (empty: the starting face) and "s" with "+n" or "-n" (the
// starting size plus n; anything else: the starting size). An escape without
// its closing ESC ends the text. Everything measures with the current port's
// current drawing state, so the caller makes those current first.
#pragma once

#include <cstdint>

#include "core/array.h"
#include "core/geometry.h"
#include "views/view.h"

enum class JJustification : std::uint16_t { Left = 0, Centre = 1, Right = 2 };
enum class JWrapMode : std::uint16_t { Characters = 0, Words = 1, Lines = 2 };

constexpr char JTextEscape = 27;

struct JTextLine {
    std::int16_t width; // the pixel width of the line's text
    std::int16_t left; // left bearing of the line's first piece
    std::int32_t start, end; // positions in the layout's text; end excludes a closing line feed
};

struct JTextLayout {
    char* text; // owned copy
    std::int16_t widthLimit;
    std::int16_t maxLineWidth; // the largest line width
    JJustification justification;
    JWrapMode wrapMode;
    std::uint8_t dimmed; // drawn dimmed
    std::int16_t lineAscent; // font ascent + upper leading half, at creation
    std::int16_t lineDescent; // font descent + lower leading half
    JArray lines; // JTextLine elements
};

// A new layout with the lines broken for `widthLimit`. Characters mode breaks
// anywhere, words mode between words (a word wider than the limit between its
// characters), lines mode only at line feeds. Lines ended by wrapping or by
// the end do not count their trailing blanks; lines ended by a line feed do.
JTextLayout* JLayoutText(const char* text, JJustification justification, JWrapMode wrapMode, std::int16_t widthLimit);

// Releases the lines, the text copy and the record.
void JFreeTextLayout(JTextLayout* layout);

std::uint16_t JTextLineCount(const JTextLayout* layout);
const JTextLine* JTextLineAt(const JTextLayout* layout, std::uint16_t index);

// Width maxLineWidth (half the line height when twice it is less than that);
// height the line height times the lines, at least one line height.
JViewSize JTextLayoutSize(const JTextLayout* layout);

// Lays out, sizes and releases.
JViewSize JMeasureText(const char* text, JJustification justification, JWrapMode wrapMode, std::int16_t widthLimit);

// Draws the lines inside the rectangle, clipped to it, each placed by the
// justification; `scale` multiplies the line positions (the program uses 1.0).
void JDrawTextLayout(const JTextLayout* layout, JRect rect, double scale);

// Lays the text out for the rectangle's width and draws it (dimmed when asked).
void JDrawTextBox(JRect rect, const char* text, JJustification justification, JWrapMode wrapMode, bool dimmed);
