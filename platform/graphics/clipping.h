// The current port's clip: saved, set, intersected and restored.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/platform_handles.h"

// A clip taken from a port; owned by whoever took it.
struct JClipSave {
    void* port;
    JRegionHandle region;
};

// The current clip as a rectangle: empty on a port that draws nothing,
// (0, 0, 10000, 10000) when there is no clip; null on a platform error.
JClipSave* JSaveClip();
// The clip becomes the rectangle (empty on a port that draws nothing).
void JSetClipRect(const JRect& rect);
// The clip narrowed to the rectangle; returns the clip before.
JClipSave* JIntersectClip(const JRect& rect);
// The clip narrowed to the union of the rectangles; with none only saved.
JClipSave* JIntersectClipRects(std::uint16_t count, const JRect* rects);
// No clip (empty on a port that draws nothing), except while a saved
// environment is being restored.
void JResetClip();
// Selects the saved clip again if it was taken from the current port, then
// frees it; null does nothing.
void JRestoreClip(JClipSave* save);
void JFreeClip(JClipSave* save);
