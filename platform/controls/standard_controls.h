// The toolkit's standard controls: labels and multi-line texts (and the
// pop-up menus, platform/controls/popup_view.h). Each is a view class; the functions
// take a view of the class they name.
#pragma once

#include <cstdint>

#include "views/item_adapter.h"
#include "views/text_layout.h"
#include "views/view.h"

// The classes; filled by JStartControls.
extern JViewClass JLabelView;
extern JViewClass JTextView;

// The text items' adapter: drawn in white when highlighted, dimmed while
// the view is disabled, a line across the clip area for a separator.
const JItemAdapter& JTextItemAdapter();
void JDrawTextItem(JView* view, void* item, JRect textArea, JRect clipArea, bool highlighted);

// Replaces the item with one made from `text` and measures it. The label
// keeps its size: fit it afterwards.
void JSetLabelText(JView* label, const char* text);
// Stores the frame flag and applies the current size again.
void JSetLabelFrame(JView* label, bool framed);
// The label's text ("" for none), as it is drawn.
const char* JLabelText(JView* label);

// Replaces the text; the size stays until the next size request or fit.
void JSetTextViewText(JView* view, const char* text);
const char* JTextViewText(const JView* view);
void JSetTextViewFrame(JView* view, bool framed);
void JSetTextViewJustification(JView* view, JJustification justification);
