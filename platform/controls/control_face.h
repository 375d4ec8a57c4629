// The face the framework's own text controls share: labels, text views and
// pop-ups.
#pragma once

struct JView;

// Fills the view's rectangle white and, when `framed`, frames it with lines
// of the design's one pixel; leaves the default state selected.
void JDrawControlFace(JView* view, bool framed);
