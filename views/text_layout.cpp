// Breaking a text into lines, and the size of the result.
#include "views/text_layout.h"

#include "core/memory.h"
#include "core/text.h"
#include "core/text_chars.h"
#include "views/text_pieces.h"

namespace {

const JViewSeam& Seam() { return JViews(); }

// The position after the unit at p: a whole escape sequence or one character.
std::int32_t UnitEnd(const char* text, std::int32_t p) {
    return text[p] == JTextEscape ? JEscapeEnd(text, p) : p + 1;
}

// The first character at or after p that is not part of an escape sequence
// (the end when there is none).
std::int32_t FirstCharacter(const char* text, std::int32_t p, std::int32_t end) {
    while (p < end && text[p] == JTextEscape) p = JEscapeEnd(text, p);
    return p;
}

struct Segment {
    std::int32_t end;
    bool hardBreak; // a line feed (or, in lines mode, the rest of the line)
};

// The escape sequences at s and one character (all the bytes of a UTF-8
// one, so that a line never ends inside it).
Segment CharacterSegment(const char* text, std::int32_t s, std::int32_t end) {
    std::int32_t p = FirstCharacter(text, s, end);
    if (p >= end) return {p, false};
    std::int32_t next = p + 1;
    while (next < end && JIsContinuationByte(text[next])) ++next;
    return {next, text[p] == '\n'};
}

// From s up to the next blank or line feed after s.
Segment WordSegment(const char* text, std::int32_t s, std::int32_t end) {
    std::int32_t p = UnitEnd(text, s);
    while (p < end && text[p] != ' ' && text[p] != '\n') p = UnitEnd(text, p);
    return {p, false};
}

// The line's first segment runs to just after its last non-blank character
// before the line feed; the next one is a hard break through the line feed.
Segment LineSegment(const char* text, std::int32_t s, std::int32_t end, bool first) {
    if (first && text[FirstCharacter(text, s, end)] != '\n') {
        std::int32_t lastInk = s;
        for (std::int32_t p = s; p < end && text[p] != '\n'; p = UnitEnd(text, p))
            if (text[p] != ' ') lastInk = UnitEnd(text, p);
        return {lastInk, false};
    }
    std::int32_t p = s;
    while (p < end && text[p] != '\n') p = UnitEnd(text, p);
    return {p < end ? p + 1 : p, true};
}

Segment NextSegment(const char* text, std::int32_t s, std::int32_t end, JWrapMode mode, bool fallback, bool first) {
    switch (mode) {
    case JWrapMode::Words:
        if (fallback || text[FirstCharacter(text, s, end)] == '\n') return CharacterSegment(text, s, end);
        return WordSegment(text, s, end);
    case JWrapMode::Lines:
        return LineSegment(text, s, end, first);
    case JWrapMode::Characters:
        break;
    }
    return CharacterSegment(text, s, end);
}

// Breaks one line from *pos on; *pos ends where the next line begins.
JTextLine BreakLine(const JTextLayout* layout, std::int32_t* pos, std::int32_t end, JTextFont start) {
    const char* text = layout->text;
    JTextLine line{0, 0, *pos, *pos};
    std::int32_t running = 0;
    std::int32_t lastCandidate = 0;
    bool fallback = false;
    bool taken = false;
    while (*pos < end) {
        Segment seg = NextSegment(text, *pos, end, layout->wrapMode, fallback, !taken);
        if (seg.hardBreak) {
            JApplyEscapes(text, *pos, seg.end, start);
            *pos = seg.end;
            if (text[*pos - 1] != ' ') {
                line.end = *pos;
                line.width = static_cast<std::int16_t>(taken ? lastCandidate : 0);
            }
            break;
        }
        JTextMeasure m = JMeasureRange(text, *pos, seg.end, start);
        if (!taken) {
            line.left = m.left;
            running = m.left;
        }
        std::int32_t candidate = running + m.right;
        if (candidate > layout->widthLimit) {
            if (taken) break; // it begins the next line
            if (layout->wrapMode == JWrapMode::Words && !fallback) {
                fallback = true; // a word wider than the limit breaks between characters
                continue;
            }
        }
        JApplyEscapes(text, *pos, seg.end, start);
        *pos = seg.end;
        if (text[*pos - 1] != ' ') {
            line.end = *pos;
            line.width = static_cast<std::int16_t>(candidate);
        }
        running += m.advance;
        lastCandidate = candidate;
        taken = true;
    }
    return line;
}

} // namespace

JTextLayout* JLayoutText(const char* text, JJustification justification, JWrapMode wrapMode, std::int16_t widthLimit) {
    auto* layout = static_cast<JTextLayout*>(JAlloc(sizeof(JTextLayout)));
    JLineMetrics metrics = Seam().lineMetrics(Seam().user);
    *layout = JTextLayout{JStrDup(text),
                          widthLimit,
                          0,
                          justification,
                          wrapMode,
                          0,
                          static_cast<std::int16_t>(metrics.ascent + metrics.leadingAbove),
                          static_cast<std::int16_t>(metrics.descent + metrics.leadingBelow),
                          JArray{}};
    JInitArray(&layout->lines, sizeof(JTextLine), 8);

    JTextFont start = Seam().currentFont(Seam().user);
    const char* copy = layout->text;
    std::int32_t end = JTextUsableEnd(copy);
    std::int32_t pos = 0;
    for (;;) {
        while (pos < end && copy[pos] == ' ') ++pos; // blanks at the start of a line
        if (pos >= end) break;
        JTextLine line = BreakLine(layout, &pos, end, start);
        if (line.end <= line.start) continue;
        if (copy[line.end - 1] == '\n') --line.end;
        JArrayAppend(&layout->lines, &line);
        if (line.width > layout->maxLineWidth) layout->maxLineWidth = line.width;
    }
    Seam().setFont(Seam().user, start);
    return layout;
}

void JFreeTextLayout(JTextLayout* layout) {
    JArrayFreeElements(&layout->lines);
    JStrFree(layout->text);
    JFree(layout);
}

std::uint16_t JTextLineCount(const JTextLayout* layout) { return layout->lines.count; }

const JTextLine* JTextLineAt(const JTextLayout* layout, std::uint16_t index) {
    return static_cast<const JTextLine*>(JArrayAt(&layout->lines, index));
}

JViewSize JTextLayoutSize(const JTextLayout* layout) {
    std::int32_t lineHeight = layout->lineAscent + layout->lineDescent;
    std::int32_t width = layout->maxLineWidth;
    if (width * 2 < lineHeight) width = lineHeight / 2;
    std::int32_t lines = layout->lines.count ? layout->lines.count : 1;
    return {static_cast<std::int16_t>(width), static_cast<std::int16_t>(lineHeight * lines)};
}

JViewSize JMeasureText(const char* text, JJustification justification, JWrapMode wrapMode, std::int16_t widthLimit) {
    JTextLayout* layout = JLayoutText(text, justification, wrapMode, widthLimit);
    JViewSize size = JTextLayoutSize(layout);
    JFreeTextLayout(layout);
    return size;
}
