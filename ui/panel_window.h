// The control panel's window: it lies over the main window's content, and
// the main window, sized to it, slides in from the right edge of the screen
// to rest near the top-right corner.
#pragma once

#include <cstdint>

struct JView;
struct JWindow;

// The panel window (empty title, filled background, free placement), hidden,
// with its mouse and key handlers.
JWindow* NewPanelWindow();

// The main window parked off the screen, with no minimum size of its own,
// so that it can take the panel's size.
void ParkMainWindow();

// The root column's distance from the panel's edges at the framework's dpi.
std::int16_t PanelInset();

// Lays out `root` and gives the panel window's content, and the main
// window's, the root's size plus the inset on each side.
void FitPanelWindowTo(JWindow* panel, JView* root);

// Shows the panel over the main window's content and the main window with
// its outer left at the screen's right edge, then slides it to its resting
// place, 6 pixels per axis every 10 ms.
void ShowPanelAndSlideIn(JWindow* panel);

// Escape in the panel: the main window stays where the slide has brought it.
void StopFrameSlide();
bool FrameSlideRunning();
