// Drawing the text items of labels and pop-up menus.
#include "core/colour.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/text_drawing.h"

// An item with null text is drawn as a dividing line across the clip area. Otherwise its own
// offset is added to the text area's corner, and a view that is not enabled gets the dimmed form.
// A highlighted item leaves the fore colour at basic colour 0, whatever it was before.
void JDrawTextItem(JView* view, void* item, JRect textArea, JRect clipArea, bool highlighted) {
    auto* textItem = static_cast<JTextItem*>(item);
    JSelectState(view->style);
    if (highlighted) JSetForeColour(JBasicColour(7));
    if (!textItem->text) {
        // For a clip area from 10 to 30 the line lies at 20.
        auto middle = static_cast<std::int16_t>((clipArea.top + clipArea.bottom) / 2);
        JDrawHorizontalLine(clipArea.left, static_cast<std::int16_t>(clipArea.right - 1), middle);
    } else {
        auto x = static_cast<std::int16_t>(textArea.left + textItem->x);
        auto y = static_cast<std::int16_t>(textArea.top + textItem->y);
        if (view->flags & kViewEnabled)
            JDrawText(x, y, textItem->text);
        else
            JDrawDimmedText(x, y, textItem->text);
    }
    if (highlighted) JSetForeColour(JBasicColour(0));
}

const JItemAdapter& JTextItemAdapter() {
    // Static, so the returned reference stays valid after the call.
    static constexpr JItemAdapter adapter{JMeasureTextItem, JDrawTextItem,   JMakeTextItem,
                                          JTextItemText,    JFreeTextItem,   JIsTextItemSelectable};
    return adapter;
}
