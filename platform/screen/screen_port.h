// The screen port shows what the program draws "on the screen" (the capture
// area's marching outline, the countdown and pause pictures) in a layer of
// its own above every window: drawing there never touches the windows below,
// which stay live, and clicks pass through it. Where nothing is drawn the
// layer is transparent.
//
// - Lines and fills in JPixelMode::NotXor flip layer pixels between
//   transparent and the stripe colour under the brush's black pixels, so
//   drawing the same outline twice leaves the layer as it was.
// - JCopyBits from the screen port reads the layer (transparent pixels
//   included), so saving what lies under a picture and copying it back
//   later leaves the layer transparent there again. JCopyBits from the
//   desktop reads the real screen.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/platform_handles.h"

// The layer's visible colour for a transparent pixel inverted by NotXor.
JColour JScreenStripeColour();

// Asks every window on the screen to repaint, erasing its background, and
// wipes the layer: what was drawn on the screen is gone, as after a repaint
// of a real screen.
void JRepaintScreen();

// How the layer is shown: small windows just where something was drawn
// (the default), or one window over the whole screen. For measurements.
enum class JScreenLayout : std::uint8_t { Bands, WholeScreen };
void JSetScreenLayout(JScreenLayout layout);

// How many layer windows are shown now.
int JShownScreenLayerWindows();
// True for the layer's own windows, which are never framework windows.
bool JIsScreenLayerWindow(JWindowHandle window);

// Takes the layer's windows off the screen while `hidden`, keeping what was
// drawn: a read of the screen then gives what lies below the layer (under
// Wine the layer's windows are ordinary windows that a read would include).
// Shown again, they come above every window shown meanwhile.
void JHideScreenLayer(bool hidden);

// Destroys the layer (framework end).
void JEndScreenPort();

// Paints the shown layer windows that wait for it, and nothing else: a
// blocking wait serves no events, yet what was just drawn on the screen port
// (the pause picture) must show during it.
void JPaintScreenLayerNow();
