// Drawing a text layout line by line.
#include "views/text_layout.h"
#include "views/text_pieces.h"

namespace {

const JViewSeam& Seam() { return JViews(); }

// The line's width is scaled to the rectangle's units before it is placed. With a rectangle from
// 10 to 110 and a scaled width of 40, centred text starts at 40 and right-aligned text at 70.
double LineX(const JTextLayout* layout, const JTextLine* line, JRect rect, double scale) {
    switch (layout->justification) {
    case JJustification::Centre:
        return (rect.left + rect.right - line->width * scale) / 2;
    case JJustification::Right:
        return rect.right - line->width * scale;
    case JJustification::Left:
        break;
    }
    return rect.left;
}

} // namespace

void JDrawTextLayout(const JTextLayout* layout, JRect rect, double scale) {
    JClipSave* saved = Seam().narrowClip(Seam().user, rect);
    // This font is the base that escape sequences are applied against, and the one put back at the
    // end.
    JTextFont start = Seam().currentFont(Seam().user);
    const char* text = layout->text;
    double baseline = rect.top + layout->lineAscent * scale;
    double step = (layout->lineAscent + layout->lineDescent) * scale;
    // Escape sequences between the lines (before a wrapped line's start)
    // still apply to the lines after them.
    std::int32_t applied = 0;
    for (std::uint16_t i = 0; i < layout->lines.count; ++i) {
        const JTextLine* line = JTextLineAt(layout, i);
        JApplyEscapes(text, applied, line->start, start);
        // The pen starts after the line's left overhang and is shared by the pieces of the line,
        // each moving it on.
        auto pen = static_cast<std::int32_t>(LineX(layout, line, rect, scale)) + line->left;
        // Computed from the line index so fractions do not pile up: from baseline 30 with step
        // 14.3, index 4 lands at 87, while adding truncated steps would give 86.
        auto y = static_cast<std::int16_t>(baseline + i * step);
        JForEachPiece(text, line->start, line->end, start, [&](std::int32_t p, std::int32_t e) {
            if (e == p) return;
            int length = static_cast<int>(e - p);
            Seam().drawText(Seam().user, static_cast<std::int16_t>(pen), y, text + p, length, layout->dimmed != 0);
            // Measured while the piece's font is still current, since the next piece may change
            // it.
            JTextMeasure m = Seam().textExtent(Seam().user, text + p, length);
            pen += m.left + m.right;
        });
        applied = line->end;
    }
    Seam().setFont(Seam().user, start);
    Seam().restoreClip(Seam().user, saved);
}

void JDrawTextBox(JRect rect, const char* text, JJustification justification, JWrapMode wrapMode, bool dimmed) {
    JTextLayout* layout =
        JLayoutText(text, justification, wrapMode, static_cast<std::int16_t>(rect.right - rect.left));
    layout->dimmed = dimmed;
    JDrawTextLayout(layout, rect, 1.0);
    // The layout lives only for this call, so it is freed once drawn.
    JFreeTextLayout(layout);
}
