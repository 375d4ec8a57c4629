// The framework palette: the desktop's colour table, its platform palette
// and the contexts it is selected into.
#include "platform/graphics/palette.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "core/memory.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"
#include "platform/windows/activation.h"
#include "platform/windows/desktop.h"

namespace {

struct PaletteState {
    bool decided = false;
    bool paletteDisplay = false;
    JColourUseTable* table = nullptr;
    HPALETTE palette = nullptr;
    // The reserved entries, half at each end of the system palette.
    std::array<COLORREF, 32> reserved{};
    int reservedCount = 0;
    HBRUSH dialogFace = nullptr;
};

PaletteState palette;

// The contexts that may hold the framework palette, with what each held.
enum class Slot { Display, BitmapPort, CopySource, Spare, CurrentPort, Paint, Count };
struct SlotHold {
    HDC dc;
    HPALETTE replaced;
};
std::array<SlotHold, static_cast<std::size_t>(Slot::Count)> slots{};

HDC SlotContext(Slot slot) {
    const JGraphicsContexts& c = JContexts();
    switch (slot) {
    case Slot::Display: return c.display;
    case Slot::BitmapPort: return c.bitmapPort;
    case Slot::CopySource: return c.copySource;
    case Slot::Spare: return c.spare;
    case Slot::CurrentPort: return JCurrentPortState().dc;
    case Slot::Paint: return JPaintContext();
    default: return nullptr;
    }
}

bool ApplicationActive() { return JApplicationActive(); }

// The palette is realised again each time the application becomes active.
void RealiseWhenActive(void*, bool active) {
    if (active) JRealisePalette();
}

void ReadReservedEntries(HDC display) {
    const int entries = GetDeviceCaps(display, SIZEPALETTE);
    const int half = std::min(GetDeviceCaps(display, NUMRESERVED) / 2, static_cast<int>(palette.reserved.size()) / 2);
    PALETTEENTRY read[16];
    for (int start : {0, entries - half}) {
        int got = half > 0 ? static_cast<int>(GetSystemPaletteEntries(display, start, half, read)) : 0;
        for (int i = 0; i < got; ++i)
            palette.reserved[palette.reservedCount++] = RGB(read[i].peRed, read[i].peGreen, read[i].peBlue);
    }
}

// Decided once the display's context exists: asked earlier (while the
// desktop is made), the answer would stay "no palette" for good.
void Decide() {
    if (palette.decided) return;
    HDC display = JContexts().display;
    if (!display) return;
    palette.decided = true;
    int size = GetDeviceCaps(display, SIZEPALETTE) - GetDeviceCaps(display, NUMRESERVED);
    palette.paletteDisplay = (GetDeviceCaps(display, RASTERCAPS) & RC_PALETTE) && size > 0;
    if (!palette.paletteDisplay) return;
    palette.table = JNewColourUseTable(static_cast<std::int16_t>(size));
    JAddAppActiveListener(RealiseWhenActive, nullptr);
    ReadReservedEntries(display);
}


// Every window and every child, frames included: what was drawn with the
// old palette's colours must go (the desktop alone is not enough under Wine).
void RepaintEveryWindow() {
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TakeOutOfContexts() {
    for (SlotHold& hold : slots) {
        if (hold.dc) SelectPalette(hold.dc, hold.replaced, TRUE);
        hold = {};
    }
}

void PutIntoContexts() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        HDC dc = SlotContext(static_cast<Slot>(i));
        if (!dc) continue;
        slots[i] = {dc, SelectPalette(dc, palette.palette, TRUE)};
    }
}

HPALETTE BuildPalette(const JColourUseTable* table) {
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    } description{};
    description.version = 0x300;
    std::int16_t n = table->count < 256 ? table->count : 256;
    description.count = static_cast<WORD>(n);
    for (std::int16_t i = 0; i < n; ++i) {
        const JColour& c = table->entries[i].colour;
        description.entries[i] = {JComponentTo8(c.red), JComponentTo8(c.green), JComponentTo8(c.blue), 0};
    }
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&description));
}

} // namespace

bool JPaletteDisplay() {
    Decide();
    return palette.paletteDisplay;
}

const JColourUseTable* JFrameworkColours() {
    Decide();
    return palette.table;
}

JPaletteEdit* JOpenPaletteEdit() {
    Decide();
    auto* edit = static_cast<JPaletteEdit*>(JAlloc(sizeof(JPaletteEdit)));
    *edit = {palette.paletteDisplay, JTheDesktop(), palette.table ? JCopyColourUseTable(palette.table) : nullptr};
    return edit;
}

bool JPaletteAddColour(JPaletteEdit* edit, JColour colour) {
    return edit && edit->table && JAddColourUse(edit->table, colour) >= 0;
}

bool JPaletteReleaseColour(JPaletteEdit* edit, JColour colour) {
    return edit && edit->table && JReleaseColourUse(edit->table, colour);
}

bool JPaletteAddTable(JPaletteEdit* edit, const JColourUseTable* table) {
    if (!edit || !edit->table || !table) return false;
    for (std::int16_t i = table->usedHead; i >= 0; i = table->entries[i].next)
        if (JAddColourUses(edit->table, table->entries[i].colour, table->entries[i].useCount) < 0) return false;
    return true;
}

void JPaletteReleaseTable(JPaletteEdit* edit, const JColourUseTable* table) {
    if (!edit || !edit->table || !table) return;
    for (std::int16_t i = table->usedHead; i >= 0; i = table->entries[i].next)
        for (std::int16_t use = 0; use < table->entries[i].useCount; ++use)
            JReleaseColourUse(edit->table, table->entries[i].colour);
}

std::int16_t JPaletteCapacity(const JPaletteEdit* edit) { return edit && edit->table ? edit->table->capacity : 0; }

std::int16_t JPaletteFreeEntries(const JPaletteEdit* edit) {
    return edit && edit->table ? static_cast<std::int16_t>(edit->table->capacity - edit->table->count) : 0;
}

void JCommitPaletteEdit(JPaletteEdit* edit) {
    if (!edit || !edit->table || !palette.table) return;
    JReleasePort();
    JCompactColourUseTable(edit->table);
    HPALETTE built = BuildPalette(edit->table);
    if (palette.palette) {
        TakeOutOfContexts();
        RepaintEveryWindow();
        DeleteObject(palette.palette);
    }
    palette.palette = built;
    JAssignColourUseTable(palette.table, edit->table);
    PutIntoContexts();
    RepaintEveryWindow();
    if (ApplicationActive()) JRealisePalette();
}

void JClosePaletteEdit(JPaletteEdit* edit) {
    if (!edit) return;
    JFreeColourUseTable(edit->table);
    JFree(edit);
}

bool JNearestPaletteIndex(JColour colour, std::int16_t* index) {
    if (!palette.paletteDisplay || !palette.palette) return false;
    *index = static_cast<std::int16_t>(GetNearestPaletteIndex(palette.palette, JPlainRgb(colour)));
    return true;
}

void JRealisePalette() {
    if (!palette.paletteDisplay || !palette.palette) return;
    if (HDC display = JContexts().display) RealizePalette(display);
}

bool JSelectFrameworkPalette(HDC dc, HPALETTE* replaced) {
    if (!palette.palette || !dc) return false;
    *replaced = SelectPalette(dc, palette.palette, TRUE);
    return true;
}

// Selected as a background palette, realising it maps its entries onto
// colours the system palette holds now, active or not; unrealised, an entry
// would stand for whatever system entry has its number (black, dark blue).
void JRealiseFrameworkPaletteIn(HDC dc) {
    if (palette.palette && dc) RealizePalette(dc);
}

COLORREF JNearestReservedColour(COLORREF colour) {
    Decide();
    if (!palette.paletteDisplay || palette.reservedCount == 0) return colour;
    const auto distance = [colour](COLORREF c) {
        const int r = GetRValue(c) - GetRValue(colour), g = GetGValue(c) - GetGValue(colour),
                  b = GetBValue(c) - GetBValue(colour);
        return r * r + g * g + b * b;
    };
    COLORREF nearest = palette.reserved[0];
    for (int i = 1; i < palette.reservedCount; ++i)
        if (distance(palette.reserved[i]) < distance(nearest)) nearest = palette.reserved[i];
    return nearest;
}

HBRUSH JDialogFaceBrush(HDC dc) {
    Decide();
    if (!palette.paletteDisplay) return nullptr;
    const COLORREF face = JNearestReservedColour(GetSysColor(COLOR_3DFACE));
    if (!palette.dialogFace) palette.dialogFace = CreateSolidBrush(face);
    SetBkColor(dc, face);
    return palette.dialogFace;
}

// The reserved entries show the same wherever the colour is drawn: in a
// context with the framework palette or without it, on a window or in the
// screen layer's image.
COLORREF JPortColourOf(JColour colour, bool paletteForm) {
    return paletteForm ? JNearestReservedColour(JPlainRgb(colour)) : JPlainRgb(colour);
}

void JStartPalette() { Decide(); }

void JEndPalette() {
    if (palette.paletteDisplay) JRemoveAppActiveListener(RealiseWhenActive, nullptr);
    TakeOutOfContexts();
    if (palette.palette) DeleteObject(palette.palette);
    if (palette.dialogFace) DeleteObject(palette.dialogFace);
    JFreeColourUseTable(palette.table);
    palette = PaletteState{};
}
