// Exact colours: the table and indices of a frame, chosen when it is
// written. The first frame's colours become the global table, written into
// the header that was left for them.
#include "capture/capture_internal.h"
#include "gif/animation_stream.h"
#include "gif/frame_palette.h"

void ChooseFrameColours(AnimationStream& stream) {
    CaptureState& cs = captureState;
    const ChangedRect& rect = cs.changedRect;
    const std::size_t topLeft = std::size_t(rect.top - cs.origin.y) * cs.width + (rect.left - cs.origin.x);
    const ColourWindow colours{cs.outputColours + topLeft, rect.width, rect.height, cs.width};
    FramePalette& palette = *cs.palette;
    FrameColours chosen = IndexFrameColours(palette, colours, {cs.outputFrame + topLeft, cs.width}, kExactTransparent);
    // Until a frame is written the header's table waits for the colours (a
    // first frame taken back leaves it to the next).
    if (!cs.firstFrameDone) {
        AdoptFrameColours(palette);
        PatchAt(stream, cs.globalTableOffset, palette.table, sizeof palette.table);
        chosen = {false, 0, kExactTransparent, chosen.quantised};
    }
    cs.localTableBits = chosen.local ? chosen.bits : 0;
    cs.transparentIndex = chosen.transparentIndex;
}
