// Drawing states: what a drawing operation needs besides coordinates (font,
// colours, pen width, fill pattern). A state keeps its platform pen and brush
// and makes them again only when a value changes.
#pragma once

#include <cstdint>

#include "core/colour.h"
#include "core/list.h"
#include "core/platform_handles.h"

struct JFont;
struct JFontFace;

struct JDrawState {
    JFont* font;
    JColour foreground;
    JColour background;
    std::uint8_t mode; // kept with the state; no drawing reads it
    std::uint8_t reserved[4];
    std::int16_t penWidth;
    JPenHandle pen; // solid, pen width, foreground
    JBrushHandle brush; // solid foreground for pattern 1, else the pattern's
    std::int32_t pattern;
    std::uint32_t portForeground, portBackground; // as the port needs them
    std::uint32_t plainForeground, plainBackground; // 24-bit RGB
    std::uint8_t paletteForm; // the port forms are palette-relative
    JListNode* node;
};

// "MS Sans Serif" bold, 15 pixels high at 96 dpi and scaled to the
// framework's dpi, black on white, pen width 1, pattern 1.
JDrawState* JNewState();
// Every state's font at the system font's size for `dpi` (face and style kept).
void JScaleStateFonts(std::int16_t dpi);
// Deletes the state's pen and brush and releases it (the current state is
// forgotten first).
void JFreeState(JDrawState* state);

// Selects the state's font, colours, pen and brush into the current port
// (text on the baseline, left aligned, transparent background).
void JSelectState(JDrawState* state);
JDrawState* JCurrentState();

// These change the current state and the current port with it.
void JSetForeColour(JColour colour);
void JSetBackColour(JColour colour);
void JSetPenSize(std::int16_t width);
// Patterns 2 to 45, 51 to 82 and 83 on are 8×8 bitmap resources; a pattern
// whose bitmap is missing (46 to 50) leaves the brush as it was.
void JSetPattern(std::int32_t pattern);
void JSetModeByte(std::uint8_t mode);
// The current state's font; the state takes over one use of it.
void JSetStateFont(JFont* font);
// A font like the current one with one value changed (null face, size 0,
// a negative style or a scale of 0 keep the current value); false, keeping
// the font, when it cannot be made.
bool JChangeStateFont(JFontFace* face, std::int16_t size, std::int32_t style, double scale);

// Ascent, descent and the two halves of the external leading of the current
// state's font.
struct JFontMetrics {
    std::int16_t ascent, descent, leadingAbove, leadingBelow;
};
JFontMetrics JCurrentFontMetrics();

// The current port and state with the state's values.
struct JPortSave {
    void* port;
    JDrawState* state;
    JFont* font; // one use, given back by JRestorePortSave
    JColour foreground, background;
    std::uint8_t mode;
    std::int16_t penWidth;
    std::int32_t pattern;
};
void JSavePort(JPortSave* save);
// Makes the saved port current again and puts back the values that differ;
// a null save releases the port.
void JRestorePortSave(const JPortSave* save);

// A platform system colour (COLOR_ index) as a JColour.
JColour JSystemColour(int index);
// The current state's foreground from a system colour.
void JSetForeFromSystem(int index);

// The standard states, made at framework start after the desktop.
struct JStandardStates {
    JDrawState* defaultState; // black on white
    JDrawState* inverseState; // white on black: window backgrounds
    JDrawState* backdropState; // the main window's content
    JDrawState* extraState;
    JDrawState* titleTextState; // measuring titles and alert texts
    JDrawState* frameState; // window-frame colour
    JDrawState* captionState; // active-caption colour
    JDrawState* captionTextState; // caption-text colour
    JDrawState* frameState2;
    JDrawState* buttonFaceState;
    JDrawState* buttonShadowState;
};
const JStandardStates& JStates();

// The four colours read with the system colours at start.
struct JSystemColours {
    JColour white, buttonFace, buttonShadow, workspace;
    JColour disabledText; // black when the system has no such colour
    bool hasDisabledText;
};
const JSystemColours& JTheSystemColours();

void JStartDrawStates();
void JEndDrawStates();
