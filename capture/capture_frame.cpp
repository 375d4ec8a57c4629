#include "capture/capture_internal.h"

FrameResult CaptureFrame(AnimationStream& stream, const FrameOptions& options, bool first, bool grabbed) {
    CaptureState& cs = captureState;
    if (!cs.outputFrame) return FrameResult::Unchanged; // no animation begun
    // After a frame was taken back, the reference is ahead of the GIF: only
    // a whole frame brings the two together again.
    const bool whole = first || cs.referenceAhead;
    bool transparency = options.interframeTransparency;
    if (whole ? ConvertFirstFrame() : DifferenceFrame(transparency, options.explorerCompatible))
        transparency = false;
    cs.transparency = transparency;
    if (IsReduced(cs.recordingSize)) ScaleChangedArea();
    if (options.overlayBorder) DrawBorderOverlay(transparency && !whole);
    if (cs.changedRect.width <= 0) return FrameResult::Unchanged;
    // Compared in the output's own values, after reduction and border.
    if (!UpdateShownPicture(transparency && !whole) && !whole) return FrameResult::Unchanged;
    if (cs.exact) ChooseFrameColours(stream);
    return EmitFrame(stream, options, transparency, grabbed);
}
