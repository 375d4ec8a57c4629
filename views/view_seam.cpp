#include "views/view_seam.h"

#include "core/display_scale.h"
#include "views/view.h"

namespace {

// The seam before any install: no window is shown, so nothing is invalidated
// or drawn, and text measures as nothing.
bool NoWindowShown(void*, JWindow*) { return false; }
void NoRootView(void*, JWindow*, JView*) {}
void NoInvalidate(void*, JWindow*, JRect) {}
bool NoUpdateRegion(void*, JRect) { return false; }
void NoMouseButton(void*, JWindow*, std::uint16_t, std::int16_t, std::int16_t) {}
void NoMouseMove(void*, JWindow*, std::int16_t, std::int16_t) {}
void NoForget(void*, JView*) {}
JView* NoFocus(void*) { return nullptr; }
void NoKey(void*, bool, const JKeyEvent&, std::int16_t, std::int16_t) {}
JDrawState* NoState(void*) { return nullptr; }
void NoMakeCurrent(void*, JWindow*, JDrawState*) {}
void NoFrame(void*, JRect) {}
JClipSave* NoClip(void*, JRect) { return nullptr; }
void NoClipSave(void*, JClipSave*) {}
JTextMeasure NoExtent(void*, const char*, int) { return {}; }
JLineMetrics NoMetrics(void*) { return {}; }
JTextFont NoFont(void*) { return {}; }
void NoSetFont(void*, JTextFont) {}
bool NoFace(void*, const char*, int) { return false; }
void NoText(void*, std::int16_t, std::int16_t, const char*, int, bool) {}
std::int16_t BaseDpi(void*, JWindow*) { return kBaseDpi; }

JViewSeam seam{nullptr,     NoWindowShown, NoRootView, NoRootView,  NoInvalidate, NoUpdateRegion, NoMouseButton,
               NoMouseMove, NoMouseButton, NoForget,   NoFocus,     NoKey,        NoKey,          NoState,
               NoMakeCurrent, NoFrame,     NoClip,     NoClipSave,  NoClipSave,   NoExtent,       NoMetrics,
               NoFont,      NoSetFont,     NoFace,     NoText,      BaseDpi};

} // namespace

// Replaces every entry, so a member left null would crash its first caller.
void JInstallViewSeam(const JViewSeam& installed) { seam = installed; }

const JViewSeam& JViews() { return seam; }

std::int16_t JViewDpi(const JView* view) { return seam.windowDpi(seam.user, view ? view->window : nullptr); }

std::int16_t JViewScaled(const JView* view, int pixels) { return JScaled(pixels, JViewDpi(view)); }

std::int16_t JViewPictureFactor(const JView* view) { return JPictureFactor(JViewDpi(view)); }

std::int16_t JViewLineWidth(const JView* view) { return JLineWidth(JViewDpi(view)); }
