// JLabelView: one item (a text), optionally framed, dimmed while disabled.
#include "core/memory.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_face.h"
#include "platform/controls/native_control.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/clipping.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

// Filled by JInitLabelViewClass; a label made earlier would lack its functions.
JViewClass JLabelView;

namespace {

struct LabelRecord {
    // Made, measured, drawn and freed only through `adapter`; the label itself never looks inside.
    void* item;
    std::uint8_t framed;
    JItemAdapter adapter;
    // The size Measure last found, kept so that SetSize can work out the natural size without
    // measuring again.
    std::int16_t itemWidth, itemHeight;
};

LabelRecord* Record(const JView* view) { return static_cast<LabelRecord*>(view->privateData); }

// The view's window and style are made current first, because the item is measured with what is
// selected there. Call it after every change of the item.
void Measure(JView* view) {
    LabelRecord* record = Record(view);
    JMakeControlCurrent(view);
    record->adapter.measureItem(view, record->item, &record->itemWidth, &record->itemHeight);
}

// A zero side takes the natural length, which includes room for the frame when there is one.
void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    LabelRecord* record = Record(view);
    JViewSize natural = JLabelNaturalSize(record->itemWidth, record->itemHeight, record->framed != 0, JViewDpi(view));
    JInvalidateView(view);
    view->width = width ? width : natural.width;
    view->height = height ? height : natural.height;
    JInvalidateView(view);
}

void Init(JView* view) {
    // A label starts framed, with the text adapter and an item made from null. Measure has to run
    // before SetSize, which reads the item's size.
    auto* record = static_cast<LabelRecord*>(JAlloc(sizeof(LabelRecord)));
    *record = {nullptr, 1, JTextItemAdapter(), 0, 0};
    view->privateData = record;
    record->item = record->adapter.makeItem(view, nullptr);
    Measure(view);
    SetSize(view, 0, 0);
}

void Dispose(JView* view) {
    LabelRecord* record = Record(view);
    // The adapter that frees the item is stored in the record, so the record goes last.
    record->adapter.freeItem(view, record->item);
    JFree(record);
}

void Draw(JView* view) {
    LabelRecord* record = Record(view);
    JRect rect = JViewRect(view);
    JDrawControlFace(view, record->framed != 0);
    const std::int16_t inset = JFrameInset(record->framed != 0, JViewDpi(view));
    JRect area = JGrowRect(rect, static_cast<std::int16_t>(-inset), static_cast<std::int16_t>(-inset));
    // Clipping to the area inside the frame keeps an item larger than the label from painting over
    // the frame. The old clip must be restored afterwards.
    JClipSave* saved = JIntersectClip(area);
    record->adapter.drawItem(view, record->item, area, area, false);
    JRestoreClip(saved);
}

void Redraw(JView* view) { JInvalidateView(view); }

} // namespace

void JInitLabelViewClass() {
    JLabelView = JBaseViewClass();
    JLabelView.init = Init;
    JLabelView.dispose = Dispose;
    JLabelView.setSize = SetSize;
    JLabelView.draw = Draw;
    JLabelView.enable = Redraw;
    JLabelView.disable = Redraw;
}

// The old item is freed before the new one is made, so `text` must not point into it. The view
// keeps its size; the new measurements count only when a later SetSize is given a zero side.
void JSetLabelText(JView* label, const char* text) {
    LabelRecord* record = Record(label);
    JMakeControlCurrent(label);
    record->adapter.freeItem(label, record->item);
    record->item = record->adapter.makeItem(label, text);
    Measure(label);
    JInvalidateView(label);
}

void JSetLabelFrame(JView* label, bool framed) {
    Record(label)->framed = framed ? 1 : 0;
    // Passing the current size keeps it, unless a side is zero; the call is needed for the repaint
    // it causes.
    SetSize(label, label->width, label->height);
}

const char* JLabelText(JView* label) {
    LabelRecord* record = Record(label);
    const char* text = record->adapter.itemText(label, record->item);
    return text ? text : "";
}
