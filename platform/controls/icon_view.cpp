// JIconView: one of the program's pictures, copied into the view.
#include "core/memory.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"

JViewClass JIconView;

namespace {

struct IconRecord {
    JBitmap* bitmap; // null: nothing is drawn
};

IconRecord* Record(const JView* view) { return static_cast<IconRecord*>(view->privateData); }

void Init(JView* view) {
    auto* record = static_cast<IconRecord*>(JAlloc(sizeof(IconRecord)));
    record->bitmap = nullptr;
    view->privateData = record;
    view->width = 32;
    view->height = 32;
}

void Dispose(JView* view) {
    if (Record(view)->bitmap) JFreeBitmap(Record(view)->bitmap);
    JFree(Record(view));
}

void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    JInvalidateView(view);
    view->width = width ? width : 32;
    view->height = height ? height : 32;
    JInvalidateView(view);
}

void Draw(JView* view) {
    JBitmap* bitmap = Record(view)->bitmap;
    if (bitmap) JCopyBits(bitmap, JBitmapBounds(bitmap), JViewRect(view), JTransferMode::Copy);
}

} // namespace

void JInitIconViewClass() {
    JIconView = JBaseViewClass();
    JIconView.init = Init;
    JIconView.dispose = Dispose;
    JIconView.setSize = SetSize;
    JIconView.draw = Draw;
}

void JSetIconPicture(JView* icon, int number) {
    IconRecord* record = Record(icon);
    if (record->bitmap) JFreeBitmap(record->bitmap);
    record->bitmap = JLoadIconBitmap(number);
    if (!record->bitmap) record->bitmap = JLoadOneBitIconBitmap(number);
    JInvalidateView(icon);
}
