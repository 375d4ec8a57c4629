// The framework palette: on a palette display (256 colours) the colours the
// program needs, with use counts, as a platform palette selected into every
// drawing context and realised whenever the application becomes active. On
// other displays every operation is idle and adding reports false.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/colour_use_table.h"

struct JDesktop;

// An edit of the framework palette: a working copy, committed as a whole.
struct JPaletteEdit {
    bool paletteDisplay;
    JDesktop* desktop;
    JColourUseTable* table; // null on a non-palette display
};

JPaletteEdit* JOpenPaletteEdit();
// True when the colour fits (false on a non-palette display).
bool JPaletteAddColour(JPaletteEdit* edit, JColour colour);
bool JPaletteReleaseColour(JPaletteEdit* edit, JColour colour);
// Every used colour of `table` with its use count; false at the first that
// does not fit (the colours before it stay added).
bool JPaletteAddTable(JPaletteEdit* edit, const JColourUseTable* table);
void JPaletteReleaseTable(JPaletteEdit* edit, const JColourUseTable* table);
std::int16_t JPaletteCapacity(const JPaletteEdit* edit);
std::int16_t JPaletteFreeEntries(const JPaletteEdit* edit);
// Builds the platform palette from the compacted copy, puts it into every
// context in place of the old one, repaints every window and realises it
// while the application is active.
void JCommitPaletteEdit(JPaletteEdit* edit);
void JClosePaletteEdit(JPaletteEdit* edit);

// The index of the nearest entry of the current palette; false on a
// non-palette display or before the first commit.
bool JNearestPaletteIndex(JColour colour, std::int16_t* index);
// Realises the palette on the display (palette displays only).
void JRealisePalette();

// Whether the display is a palette device (decided once).
bool JPaletteDisplay();
// The desktop's colour table (null on a non-palette display).
const JColourUseTable* JFrameworkColours();

// Framework start and end: the table, and deleting the platform palette.
void JStartPalette();
void JEndPalette();
