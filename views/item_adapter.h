// Items of labels and pop-up menus: an adapter of six operations lets a
// control hold items of any kind. The framework's own items are texts.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

struct JItemAdapter {
    // Fills the item's size; may store drawing offsets in the item.
    void (*measureItem)(JView* view, void* item, std::int16_t* width, std::int16_t* height);
    // Draws the item in `textArea`, clipped to `clipArea`.
    void (*drawItem)(JView* view, void* item, JRect textArea, JRect clipArea, bool highlighted);
    void* (*makeItem)(JView* view, const char* text); // text may be null
    const char* (*itemText)(JView* view, void* item);
    void (*freeItem)(JView* view, void* item);
    bool (*isSelectable)(JView* view, void* item);
};

// A text item: an owned copy of its text (null for a separator) and where
// the text is drawn from the text area's top-left.
struct JTextItem {
    char* text;
    std::int16_t x, y;
};

// The text items' operations but drawing: the view's style must be current
// for measuring. A width of left + right of the text's extent and a height
// of the font's ascent + descent; 0 by 3 without a text.
void JMeasureTextItem(JView* view, void* item, std::int16_t* width, std::int16_t* height);
void* JMakeTextItem(JView* view, const char* text);
const char* JTextItemText(JView* view, void* item);
void JFreeTextItem(JView* view, void* item);
// Items without a text are separators.
bool JIsTextItemSelectable(JView* view, void* item);

// A label's natural size from its item's: twice the frame's inset
// (JFrameInset) more each way.
JViewSize JLabelNaturalSize(std::int16_t itemWidth, std::int16_t itemHeight, bool framed, std::int16_t dpi);
