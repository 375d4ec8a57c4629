// Drawing and measuring text.
#include "platform/graphics/text_drawing.h"

#include <cstring>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/port_internal.h"

namespace {

bool IsOutline(const JDrawState* state) { return state && state->font && (state->font->style & kFontOutline); }

int Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// The platform width of `count` characters in the current port, or on the
// display with the state's font when no port is current.
int PlatformWidth(const char* text, int count) {
    SIZE size{};
    HDC dc = JCurrentPortState().dc;
    if (dc) {
        GetTextExtentPoint32A(dc, text, count, &size);
        return size.cx;
    }
    JDrawState* state = JCurrentState();
    HDC display = JContexts().display;
    HFONT font = state ? JFontHandleOf(state->font) : nullptr;
    if (!display || !font) return 0;
    HGDIOBJ previous = SelectObject(display, font);
    SetTextCharacterExtra(display, IsOutline(state) ? 2 : 0);
    GetTextExtentPoint32A(display, text, count, &size);
    SetTextCharacterExtra(display, 0);
    SelectObject(display, previous);
    return size.cx;
}

JExtent ExtentOf(const char* text, int count) {
    JDrawState* state = JCurrentState();
    auto width = static_cast<std::int16_t>(PlatformWidth(text, count));
    JFontMetrics metrics = JCurrentFontMetrics();
    JExtent extent{0, width, metrics.ascent, metrics.descent, width};
    if (IsOutline(state)) {
        extent.left = 1;
        extent.right = static_cast<std::int16_t>(extent.right + 2 * count - 1);
        extent.advance = static_cast<std::int16_t>(extent.advance + 2 * count - 1);
    }
    return extent;
}

void DrewText(int x, int y, const char* text) {
    JExtent e = JTextExtent(text);
    JPortDrew(x - e.left - 2, y - e.ascent - 2, x + e.right + 2, y + e.descent + 2);
}

void TextAt(HDC dc, int x, int y, const char* text, int count) { TextOutA(dc, x, y, text, count); }

void OutlineText(HDC dc, const JDrawState& state, int x, int y, const char* text, int count) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) TextAt(dc, x + dx, y + dy, text, count);
    SetTextColor(dc, state.portBackground);
    TextAt(dc, x, y, text, count);
    SetTextColor(dc, state.portForeground);
}

// GrayString hands the text back to draw at the box origin: the box's top
// left, so the baseline lies one ascent lower.
BOOL CALLBACK DrawGreyed(HDC dc, LPARAM data, int count) {
    const char* text = reinterpret_cast<const char*>(data);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    JFontMetrics metrics = JCurrentFontMetrics();
    TextOutA(dc, 0, metrics.ascent, text, count);
    return TRUE;
}

} // namespace

void JDrawText(std::int16_t x, std::int16_t y, const char* text) {
    HDC dc = JCurrentPortState().dc;
    int count = Length(text);
    if (!dc || !count) return;
    JDrawState* state = JCurrentState();
    if (IsOutline(state)) OutlineText(dc, *state, x, y, text, count);
    else TextAt(dc, x, y, text, count);
    DrewText(x, y, text);
}

void JDrawDimmedText(std::int16_t x, std::int16_t y, const char* text) {
    HDC dc = JCurrentPortState().dc;
    int count = Length(text);
    if (!dc || !count) return;
    const JSystemColours& system = JTheSystemColours();
    if (system.hasDisabledText) {
        COLORREF before = GetTextColor(dc);
        SetTextColor(dc, JPlainRgb(system.disabledText));
        TextAt(dc, x, y, text, count);
        SetTextColor(dc, before);
    } else {
        JExtent e = JTextExtent(text);
        GrayStringA(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), DrawGreyed, reinterpret_cast<LPARAM>(text),
                    count, x, y - e.ascent, e.left + e.right, e.ascent + e.descent);
    }
    DrewText(x, y, text);
}

JExtent JTextExtent(const char* text) { return ExtentOf(text, Length(text)); }

std::int16_t JCharAtOffset(const char* text, std::int16_t offset) {
    if (offset < 0) return 0;
    bool outline = IsOutline(JCurrentState());
    int length = Length(text);
    int position = 0;
    int passed = 0;
    for (; passed < length; ++passed) {
        JExtent one = ExtentOf(text + passed, 1);
        int advance = outline ? one.advance - 1 : one.advance;
        if (position + (one.left + one.right) / 2 >= offset) break;
        position += advance;
    }
    return static_cast<std::int16_t>(passed);
}
