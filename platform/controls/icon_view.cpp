// JIconView: one of the program's pictures, copied into the view, enlarged
// by the whole factor of the window's dpi.
#include "core/memory.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "views/view_seam.h"

// Holds nothing useful until JInitIconViewClass has run, so no icon view may be made before that.
JViewClass JIconView;

namespace {

struct IconRecord {
    JBitmap* bitmap; // null: nothing is drawn
};

IconRecord* Record(const JView* view) { return static_cast<IconRecord*>(view->privateData); }

// The pictures are 32 by 32.
std::int16_t NaturalSide(const JView* view) { return static_cast<std::int16_t>(32 * JViewPictureFactor(view)); }

// A new view has no picture yet but already takes its natural size: 32 by 32 at factor 1, 64 by 64
// at factor 2.
void Init(JView* view) {
    auto* record = static_cast<IconRecord*>(JAlloc(sizeof(IconRecord)));
    record->bitmap = nullptr;
    view->privateData = record;
    view->width = NaturalSide(view);
    view->height = NaturalSide(view);
}

// The view owns its bitmap, so the bitmap goes before the record that points to it.
void Dispose(JView* view) {
    if (Record(view)->bitmap) JFreeBitmap(Record(view)->bitmap);
    JFree(Record(view));
}

// A zero side means the natural one: at factor 2, a width of 0 and a height of 40 give 64 by 40.
// Invalidating before and after the change repaints both the area left and the area now covered.
void SetSize(JView* view, std::int16_t width, std::int16_t height) {
    JInvalidateView(view);
    view->width = width ? width : NaturalSide(view);
    view->height = height ? height : NaturalSide(view);
    JInvalidateView(view);
}

void Draw(JView* view) {
    JBitmap* bitmap = Record(view)->bitmap;
    if (!bitmap) return;
    const std::int16_t factor = JViewPictureFactor(view);
    // The target comes from the bitmap's own size, not the view's, so resizing the view never
    // stretches the picture.
    const JRect to = JRectFromSize(view->x, view->y, bitmap->width * factor, bitmap->height * factor);
    JCopyBits(bitmap, JBitmapBounds(bitmap), to, JTransferMode::Copy);
}

} // namespace

void JInitIconViewClass() {
    JIconView = JBaseViewClass();
    JIconView.init = Init;
    JIconView.dispose = Dispose;
    JIconView.setSize = SetSize;
    JIconView.draw = Draw;
}

// Loading replaces the picture but leaves the view's size alone. When neither form loads, the
// bitmap stays null and Draw paints nothing.
void JSetIconPicture(JView* icon, int number) {
    IconRecord* record = Record(icon);
    if (record->bitmap) JFreeBitmap(record->bitmap);
    record->bitmap = JLoadIconBitmap(number);
    if (!record->bitmap) record->bitmap = JLoadOneBitIconBitmap(number);
    JInvalidateView(icon);
}
