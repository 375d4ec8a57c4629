#include "capture/capture_internal.h"

bool CaptureFrame(AnimationStream& stream, const FrameOptions& options, bool first, bool grabbed) {
    CaptureState& cs = captureState;
    if (!cs.referenceFrame) return false; // no animation begun
    bool transparency = options.interframeTransparency != 0;
    if (first ? ConvertFirstFrame() : DifferenceFrame(transparency, options.explorerCompatible != 0))
        transparency = false;
    cs.transparency = transparency;
    if (IsReduced(cs.recordingSize)) ScaleChangedArea();
    if (options.overlayBorder) DrawBorderOverlay(transparency && !first);
    if (cs.changedRect.width <= 0) return false;
    EmitFrame(stream, options, transparency, grabbed);
    return true;
}
