/*
 * Implements items as heap records that own a copy of their text. Measuring reports the size to
 * the caller and also stores the drawing offsets in the item, so an item must be measured before
 * those offsets are used.
 */
#include "views/item_adapter.h"

#include <cstring>

#include "core/memory.h"
#include "core/text.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

void JMeasureTextItem(JView*, void* item, std::int16_t* width, std::int16_t* height) {
    auto* textItem = static_cast<JTextItem*>(item);
    // A separator returns before the seam is asked for anything, and its x and y stay as they
    // were.
    if (!textItem->text) {
        *width = 0;
        *height = 3;
        return;
    }
    const JViewSeam& seam = JViews();
    JTextMeasure extent = seam.textExtent(seam.user, textItem->text, static_cast<int>(std::strlen(textItem->text)));
    JLineMetrics metrics = seam.lineMetrics(seam.user);
    *width = static_cast<std::int16_t>(extent.left + extent.right);
    *height = static_cast<std::int16_t>(metrics.ascent + metrics.descent);
    textItem->x = extent.left;
    // With an ascent of 12 and a descent of 3 the height is 15 and y is 12, the baseline's
    // distance from the top.
    textItem->y = metrics.ascent;
}

void* JMakeTextItem(JView*, const char* text) {
    auto* item = static_cast<JTextItem*>(JAlloc(sizeof(JTextItem)));
    *item = {text ? JStrDup(text) : nullptr, 0, 0};
    return item;
}

const char* JTextItemText(JView*, void* item) { return static_cast<JTextItem*>(item)->text; }

void JFreeTextItem(JView*, void* item) {
    if (!item) return;
    // The text goes first, because its pointer is read from the record.
    JStrFree(static_cast<JTextItem*>(item)->text);
    JFree(item);
}

bool JIsTextItemSelectable(JView*, void* item) { return static_cast<JTextItem*>(item)->text != nullptr; }

JViewSize JLabelNaturalSize(std::int16_t itemWidth, std::int16_t itemHeight, bool framed, std::int16_t dpi) {
    int inset = 2 * JFrameInset(framed, dpi);
    return {static_cast<std::int16_t>(itemWidth + inset), static_cast<std::int16_t>(itemHeight + inset)};
}
