// JTextView: a multi-line text wrapped at words, optionally framed; asked
// for a natural size it searches for a pleasing shape (views/text_view_size).
#include "core/memory.h"
#include "core/text.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_face.h"
#include "platform/controls/native_control.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "views/text_view_size.h"
#include "views/control_sizes.h"
#include "views/view_seam.h"

JViewClass JTextView;

namespace {

struct TextViewRecord {
    char* text;
    std::uint8_t framed;
    std::int16_t areaWidth, areaHeight;
    JJustification justification;
};

TextViewRecord* Record(const JView* view) { return static_cast<TextViewRecord*>(view->privateData); }

void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    TextViewRecord* record = Record(view);
    JInvalidateView(view);
    JMakeControlCurrent(view);
    JViewSize size = JTextViewSize(record->text, {width, height}, record->framed != 0, JViewDpi(view));
    view->width = size.width;
    view->height = size.height;
    int inset = 2 * JFrameInset(record->framed != 0, JViewDpi(view));
    record->areaWidth = static_cast<std::int16_t>(size.width - inset);
    record->areaHeight = static_cast<std::int16_t>(size.height - inset);
    JInvalidateView(view);
}

void Init(JView* view) {
    auto* record = static_cast<TextViewRecord*>(JAlloc(sizeof(TextViewRecord)));
    *record = {JStrDup(""), 1, 0, 0, JJustification::Left};
    view->privateData = record;
    SetSize(view, 0, 0);
}

void Dispose(JView* view) {
    JStrFree(Record(view)->text);
    JFree(Record(view));
}

void Draw(JView* view) {
    TextViewRecord* record = Record(view);
    JRect rect = JViewRect(view);
    JDrawControlFace(view, record->framed != 0);
    JSelectState(view->style);
    std::int16_t inset = JFrameInset(record->framed != 0, JViewDpi(view));
    const JRect area = JRectFromSize(view->x + inset, view->y + inset, record->areaWidth, record->areaHeight);
    JDrawTextBox(area, record->text, record->justification, JWrapMode::Words, false);
}

} // namespace

void JInitTextViewClass() {
    JTextView = JBaseViewClass();
    JTextView.init = Init;
    JTextView.dispose = Dispose;
    JTextView.setSize = SetSize;
    JTextView.draw = Draw;
}

void JSetTextViewText(JView* view, const char* text) {
    TextViewRecord* record = Record(view);
    JStrFree(record->text);
    record->text = JStrDup(text ? text : "");
    JInvalidateView(view);
}

const char* JTextViewText(const JView* view) { return Record(view)->text; }

void JSetTextViewFrame(JView* view, bool framed) {
    Record(view)->framed = framed ? 1 : 0;
    SetSize(view, view->width, view->height);
}

void JSetTextViewJustification(JView* view, JJustification justification) {
    Record(view)->justification = justification;
    JInvalidateView(view);
}
