// The framework palette: the desktop's colour table, its platform palette
// and the contexts it is selected into.
#include "platform/graphics/palette.h"

#include <windows.h>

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

void Decide() {
    if (palette.decided) return;
    palette.decided = true;
    HDC display = JContexts().display;
    if (!display) return;
    int size = GetDeviceCaps(display, SIZEPALETTE) - GetDeviceCaps(display, NUMRESERVED);
    palette.paletteDisplay = (GetDeviceCaps(display, RASTERCAPS) & RC_PALETTE) && size > 0;
    if (!palette.paletteDisplay) return;
    palette.table = JNewColourUseTable(static_cast<std::int16_t>(size));
    JAddAppActiveListener(RealiseWhenActive, nullptr);
}


void RepaintEveryWindow() { InvalidateRect(nullptr, nullptr, TRUE); }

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

void JRealiseFrameworkPaletteIn(HDC dc) {
    if (palette.palette && dc && ApplicationActive()) RealizePalette(dc);
}

COLORREF JPortColourOf(JColour colour, bool paletteForm) {
    std::int16_t index = 0;
    if (paletteForm && JNearestPaletteIndex(colour, &index)) return PALETTEINDEX(index);
    return JPlainRgb(colour);
}

void JStartPalette() { Decide(); }

void JEndPalette() {
    if (palette.paletteDisplay) JRemoveAppActiveListener(RealiseWhenActive, nullptr);
    TakeOutOfContexts();
    if (palette.palette) DeleteObject(palette.palette);
    JFreeColourUseTable(palette.table);
    palette = PaletteState{};
}
