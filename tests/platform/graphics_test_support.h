// A white offscreen canvas made the current port for pixel-rule tests, and
// a visible top-level window of a known colour.
#pragma once

#include <windows.h>

#include "core/colour.h"
#include "platform/graphics/bitmaps.h"
#include "platform/windows/window.h"

// A display-compatible bitmap, white, current with the default state.
class Canvas {
  public:
    explicit Canvas(short width = 32, short height = 32, bool colour = true);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    JBitmap* bitmap() const { return bitmap_; }
    void MakeCurrent(); // again, white, default state
    bool Black(int x, int y) const; // the pixel read on the current port

  private:
    JBitmap* bitmap_;
};

// A visible popup at (x, y) in screen coordinates filled with `colour`.
class ColourWindow {
  public:
    ColourWindow(int x, int y, int width, int height, COLORREF colour);
    ~ColourWindow();
    ColourWindow(const ColourWindow&) = delete;
    ColourWindow& operator=(const ColourWindow&) = delete;
    JWindow* record() { return &record_; }

  private:
    JWindow record_;
    HBRUSH brush_;
};

// Runs the window messages of this thread until none is waiting.
void PumpMessages();
