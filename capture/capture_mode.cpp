#include "capture/capture_internal.h"
#include "core/format.h"
#include "core/platform_seam.h"
#include "core/strings.h"
#include "core/text.h"

CaptureMode animationMode = CaptureMode::NoMode;
DepthState depthState = DepthState::Unknown;

namespace {

DepthChangeHook depthHook = nullptr;
void* depthHookUser = nullptr;

// The number of colours of a depth, as the messages name it.
char* DescribeDepth(int depth) {
    if (depth > 16) return JStrDup(AppText(Text::MillionsOf));
    if (depth > 8) return JStrDup(AppText(Text::ThousandsOf));
    return JFormat("%d%", 1 << (depth > 0 ? depth : 0));
}

} // namespace

bool UpdateCaptureMode() {
    switch (JSeam().displayDepth(JSeam().user)) {
    case 1: captureState.mode = CaptureMode::OneBit; return true;
    // The platform has no two-bit screen read: the mode is known (its
    // messages name 4 colours) but never recorded.
    case 2: captureState.mode = CaptureMode::TwoBit; return false;
    case 4: captureState.mode = CaptureMode::FourBit; return true;
    case 8: captureState.mode = CaptureMode::EightBit; return true;
    case 16:
    case 24:
    case 32: captureState.mode = CaptureMode::TrueColour; return true;
    default: return false;
    }
}

char* DescribeColourCount(CaptureMode mode) {
    if (mode == CaptureMode::TrueColour) return JStrDup(AppText(Text::MillionsOf));
    return JFormat("%d%", 1 << InfoOf(mode).bits);
}

void SetDepthChangeHook(DepthChangeHook hook, void* user) {
    depthHook = hook;
    depthHookUser = user;
}

DepthState CheckRecordingDepth() {
    const bool supported = UpdateCaptureMode();
    DepthState state = DepthState::Allowed;
    if (animationMode != CaptureMode::NoMode && animationMode != captureState.mode) state = DepthState::Differing;
    else if (!supported) state = DepthState::Unsupported;
    if (state == depthState) return depthState; // the message of an unchanged condition is not rebuilt
    depthState = state;

    char* count = nullptr;
    if (state == DepthState::Differing) count = DescribeColourCount(animationMode);
    // Named by the depth itself: an unsupported depth leaves an earlier mode in force.
    if (state == DepthState::Unsupported) count = DescribeDepth(JSeam().displayDepth(JSeam().user));
    char* text = nullptr;
    if (state != DepthState::Allowed)
        text = JFormat(AppText(state == DepthState::Differing ? Text::DifferingDepths : Text::UnsupportedDepth), count);
    if (depthHook) depthHook(depthHookUser, state, text);
    JStrFree(text);
    JStrFree(count);
    return depthState;
}
