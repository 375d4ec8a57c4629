// The pointer: its shape, its visibility and its position.
#pragma once

#include <cstdint>

#include "core/geometry.h"

enum class JCursorShape : std::int16_t {
    Arrow = 1,
    Cross = 2,
    Hourglass = 3,
    IBeam = 4,
    Program1 = 5, // the program's cursor resource 1
    Program3 = 6, // resource 3
    Program2 = 7, // resource 2
};

// Applies the shape to every window class; a shape that cannot be loaded
// (or an unknown number) changes nothing.
void JSetCursorShape(std::int16_t number);
std::int16_t JCursorShapeNumber();

// Counted from 1: hiding at 1 hides, showing back to 1 shows.
void JHideCursor();
void JShowCursor();
bool JCursorVisible();
// Makes the pointer visible if it was hidden (framework end).
void JRestoreCursorVisibility();

// In desktop coordinates.
JPoint JMousePosition();
void JSetMousePosition(JPoint position);
