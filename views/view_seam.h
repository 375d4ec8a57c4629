// What the view toolkit needs of the windows, the drawing port and the input
// routing, as one table of stored functions. The platform layer installs its
// own at framework start; native tests install a recording fake. Until the
// first install no window is shown and nothing is drawn or measured.
#pragma once

#include <cstdint>

#include "core/geometry.h"

struct JWindow;
struct JView;
struct JDrawState;
struct JKeyEvent;
struct JClipSave;

// A piece of text as the font measures it (left and right bearings around
// the ink, the font's ascent and descent, the pen's advance).
struct JTextMeasure {
    std::int16_t left;
    std::int16_t right;
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t advance;
};

// The current font's line metrics; the leading is split in two halves.
struct JLineMetrics {
    std::int16_t ascent;
    std::int16_t descent;
    std::int16_t leadingAbove;
    std::int16_t leadingBelow;
};

// The face and size of the current drawing state's font.
struct JTextFont {
    const void* face;
    std::int16_t size;
};

struct JViewSeam {
    void* user; // handed back unchanged to every function below

    // Windows.
    bool (*windowShown)(void* user, JWindow* window); // its show count is above 0
    void (*addRootView)(void* user, JWindow* window, JView* view);
    // Nothing when the view is not one of the window's roots.
    void (*removeRootView)(void* user, JWindow* window, JView* view);
    // Invalidates a rectangle of the window's content, in its local system.
    void (*invalidate)(void* user, JWindow* window, JRect rect);
    // During a paint pass: whether a local rectangle meets the update region.
    bool (*meetsUpdateRegion)(void* user, JRect rect);
    // The window's own mouse handlers, with its port made current first.
    void (*windowMouseDown)(void* user, JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);
    void (*windowMouseMoved)(void* user, JWindow* window, std::int16_t x, std::int16_t y);
    void (*windowMouseUp)(void* user, JWindow* window, std::uint16_t buttons, std::int16_t x, std::int16_t y);

    // Input routing.
    void (*forgetView)(void* user, JView* view);
    JView* (*focusView)(void* user);
    void (*postKeyDown)(void* user, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y);
    void (*postKeyUp)(void* user, bool hitTest, const JKeyEvent& event, std::int16_t x, std::int16_t y);

    // Drawing port.
    JDrawState* (*defaultState)(void* user);
    // The window's port, then the state, each made current unless it already is.
    void (*makeCurrent)(void* user, JWindow* window, JDrawState* state);
    // The outline on the rectangle's outermost pixels, with the default state.
    void (*frameRect)(void* user, JRect rect);
    // Narrows the clip to the rectangle; returns the clip before (may be null).
    JClipSave* (*narrowClip)(void* user, JRect rect);
    void (*restoreClip)(void* user, JClipSave* saved); // and releases it
    void (*releaseClip)(void* user, JClipSave* saved); // without restoring

    // Text, with the current port's current state.
    JTextMeasure (*textExtent)(void* user, const char* text, int length);
    JLineMetrics (*lineMetrics)(void* user);
    JTextFont (*currentFont)(void* user);
    void (*setFont)(void* user, JTextFont font);
    // Switches to the named face at the current size; false leaves the font.
    bool (*setFontFace)(void* user, const char* name, int length);
    void (*drawText)(void* user, std::int16_t x, std::int16_t y, const char* text, int length, bool dimmed);

    // The dpi the window is laid out at (96: the design's pixel sizes as they are).
    std::int16_t (*windowDpi)(void* user, JWindow* window);
};

// Installs `seam` (copied).
void JInstallViewSeam(const JViewSeam& seam);

// The seam in force.
const JViewSeam& JViews();

// The dpi of the view's window.
std::int16_t JViewDpi(const JView* view);
// A size of the design (at 96 dpi) at the dpi of the view's window.
std::int16_t JViewScaled(const JView* view, int pixels);
// The whole factor a picture in the view is enlarged by.
std::int16_t JViewPictureFactor(const JView* view);
// How wide the design's 1-pixel lines of the view are drawn.
std::int16_t JViewLineWidth(const JView* view);
