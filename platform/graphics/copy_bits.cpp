// JCopyBits: the raster operation by transfer mode and source kind, and the
// source's context by its kind.
#include "platform/graphics/copy_bits.h"

#include <array>

#include "platform/graphics/bitmaps.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"

namespace {

// Pattern or source.
constexpr DWORD kPatternOrSource = 0x00FC008A;

// By mode 0 to 5. Mode 0 has no colour meaning; it copies.
constexpr std::array<DWORD, 6> kColourSourceOperations = {SRCCOPY, SRCCOPY, SRCAND, SRCCOPY, SRCPAINT, MERGEPAINT};
// Differs from the colour table in modes 0 and 1. In mode 1 the brush is ORed with the source:
// with black as 0 and white as all ones, black pixels take the brush's colour and white ones stay
// white.
constexpr std::array<DWORD, 6> kOneBitSourceOperations = {MERGEPAINT, kPatternOrSource, SRCAND,
                                                          SRCCOPY,    SRCPAINT,         MERGEPAINT};

DWORD OperationFor(JTransferMode mode, bool oneBitSource) {
    auto index = static_cast<std::size_t>(mode);
    // A mode past the tables, 6 or above, copies plainly instead of reading beyond their end.
    if (index >= kColourSourceOperations.size()) index = static_cast<std::size_t>(JTransferMode::Copy);
    return oneBitSource ? kOneBitSourceOperations[index] : kColourSourceOperations[index];
}

// The source's context for one copy, given back when done.
class SourceContext {
  public:
    explicit SourceContext(const void* source) {
        const JPortState& port = JCurrentPortState();
        switch (JPortKindOf(source)) {
        case JPortKind::Window: {
            window_ = static_cast<const JWindow*>(source)->handle;
            // The current port's own context is borrowed and must not be released; one fetched
            // with GetDC is marked so that the destructor gives it back.
            dc_ = source == port.port ? port.dc : GetDC(window_);
            obtained_ = source != port.port;
            break;
        }
        case JPortKind::Bitmap: {
            const auto* bitmap = static_cast<const JBitmap*>(source);
            oneBit_ = bitmap->colour == 0;
            if (source == port.port) {
                dc_ = port.dc; // it is selected there already
            } else {
                // A bitmap can be selected into only one context at a time, which is why the
                // current port's bitmap is read through its own context above. Others go into the
                // shared copy context, and the object they displace is kept for putting back.
                dc_ = JContexts().copySource;
                replaced_ = SelectObject(dc_, bitmap->handle);
            }
            break;
        }
        case JPortKind::Desktop: {
            // The desktop reads the real screen from the main window's origin.
            const auto* desktop = static_cast<const JDesktop*>(source);
            dc_ = JContexts().display;
            dx_ = desktop->originX;
            dy_ = desktop->originY;
            break;
        }
        case JPortKind::Screen: dc_ = JScreenPortContext(); break;
        }
    }
    // Putting the former object back frees the bitmap to be selected elsewhere or deleted, and
    // leaves the shared context ready for the next copy.
    ~SourceContext() {
        if (replaced_) SelectObject(dc_, replaced_);
        if (obtained_ && dc_) ReleaseDC(window_, dc_);
    }
    // A copy would restore the object and release the window's context a second time.
    SourceContext(const SourceContext&) = delete;
    SourceContext& operator=(const SourceContext&) = delete;

    HDC dc() const { return dc_; }
    bool oneBit() const { return oneBit_; }
    int dx() const { return dx_; }
    int dy() const { return dy_; }

  private:
    HDC dc_ = nullptr;
    HWND window_ = nullptr;
    bool obtained_ = false;
    HGDIOBJ replaced_ = nullptr;
    bool oneBit_ = false;
    int dx_ = 0, dy_ = 0;
};

} // namespace

void JCopyBits(const void* source, const JRect& from, const JRect& to, JTransferMode mode) {
    HDC dc = JCurrentPortState().dc;
    if (!dc || !source) return;
    SourceContext sourceContext(source);
    HDC sourceDc = sourceContext.dc();
    // A source of a kind the switch does not handle leaves the context null, and nothing is drawn.
    if (!sourceDc) return;
    int sw = from.right - from.left, sh = from.bottom - from.top;
    int dw = to.right - to.left, dh = to.bottom - to.top;
    // With a desktop origin of (100, 50), a `from` starting at left 10, top 20 reads the screen
    // from (110, 70). For other kinds the offset is 0.
    int sl = from.left + sourceContext.dx(), st = from.top + sourceContext.dy();
    DWORD operation = OperationFor(mode, sourceContext.oneBit());
    // Only the sizes decide, not the positions: 32 by 32 to 32 by 32 is a plain blit, while 32 by
    // 32 to 48 by 48 is stretched.
    if (sw == dw && sh == dh) BitBlt(dc, to.left, to.top, dw, dh, sourceDc, sl, st, operation);
    else {
        // Whole pixels, never blended: pictures enlarged for a scaled display stay crisp.
        const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, to.left, to.top, dw, dh, sourceDc, sl, st, sw, sh, operation);
        // The context outlives this copy, so its stretch mode is put back for later drawing.
        SetStretchBltMode(dc, previousMode);
    }
    // Reports the destination rectangle, in the current port's coordinates, not the source's.
    JPortDrew(to.left, to.top, to.right, to.bottom);
    if (JPortKindOf(JCurrentPort()) == JPortKind::Screen) JShowScreenPortDrawing();
}
