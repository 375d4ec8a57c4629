// What the graphics files of the platform layer share about the current port:
// its context and the objects selected into it. Platform code only.
#pragma once

#include <windows.h>

#include "core/colour.h"

struct JDrawState;
struct JFont;

struct JPortState {
    HDC dc = nullptr;
    void* port = nullptr;
    JDrawState* state = nullptr;
    HWND heldWindow = nullptr;
    bool obtained = false; // from GetDC: given back at release
    bool drawNothing = false;
    HBITMAP replacedBitmap = nullptr; // bitmap ports: what the memory context held
    bool paletteSelected = false;
    HPALETTE replacedPalette = nullptr;
    // The context's own objects, recorded when ours first replace them.
    bool brushRecorded = false, penRecorded = false;
    HBRUSH previousBrush = nullptr;
    HPEN previousPen = nullptr;
    JFont* font = nullptr; // the font selected into the context
    HFONT previousFont = nullptr;
    bool notXor = false; // lines and fills invert under black pattern pixels
};

JPortState& JCurrentPortState();

struct JGraphicsContexts {
    HDC display = nullptr; // the display itself
    HDC bitmapPort = nullptr; // holds the bitmap of a bitmap port
    HDC copySource = nullptr; // holds a bitmap read by JCopyBits
    HDC spare = nullptr; // masks
};

const JGraphicsContexts& JContexts();

// Select into the current context, recording its previous object once.
void JPortSelectPen(HPEN pen);
void JPortSelectBrush(HBRUSH brush);
// Selects `font` (null: puts the context's own font back).
void JPortSelectFont(JFont* font);

// Drawing on the screen port ends with this: the touched rectangle (screen
// coordinates, right and bottom exclusive) is to be shown.
void JPortDrew(int left, int top, int right, int bottom);
// Shows what was drawn on the screen port since the last call: when the port
// is released, and at once after a copy (a picture must show even when the
// program then waits without releasing the port).
void JShowScreenPortDrawing();

// Selects the framework palette, when the main window uses one, into `dc` as
// a background palette and keeps what it replaced; false when there is none.
bool JSelectFrameworkPalette(HDC dc, HPALETTE* replaced);
// Realises the framework palette in `dc`, where it is selected as a
// background palette: its entries map onto colours the system palette holds.
void JRealiseFrameworkPaletteIn(HDC dc);

// The screen port's drawing context (platform/screen/screen_port.cpp).
HDC JScreenPortContext();
// A not-exclusive-or pattern fill straight into the screen port's image
// (the platform's general raster path is slow there). Colours as COLORREF,
// pattern 0 for a solid foreground; false when it cannot, for the caller to
// use the platform instead.
bool JScreenPortNotXorFill(int left, int top, int right, int bottom, std::uint32_t foreground,
                           std::uint32_t background, int patternResource);

// A colour in the form a port needs: plain RGB, or in palette form the
// nearest reserved entry of the system palette (JNearestReservedColour).
COLORREF JPortColourOf(JColour colour, bool paletteForm);
// On a palette display, the nearest of the system palette's reserved
// entries, the colours it holds whatever else is realised (Wine lists 256
// entries and shows only these exactly); elsewhere `colour` itself.
COLORREF JNearestReservedColour(COLORREF colour);
// On a palette display the brush of a dialog's face in its nearest reserved
// colour, which also becomes `dc`'s background: the labels then stand on
// the face (a face the palette lacks is dithered, a label's background is
// not). Null elsewhere, for the platform's own colours.
HBRUSH JDialogFaceBrush(HDC dc);
// Whether the display is a palette device (cached after the first call).
bool JPaletteDisplay();

// True while JRestorePortSave runs: the clip it finds stays.
bool JRestoringPortSave();
