// Drawing and measuring text. Texts are UTF-8 and go to the wide drawing
// and measuring calls, so that every character shows as itself.
#include "platform/graphics/text_drawing.h"

#include <cstring>

#include "core/display_scale.h"
#include "core/memory.h"
#include "core/text_chars.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/port_internal.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/window_dpi.h"

namespace {

bool IsOutline(const JDrawState* state) { return state && state->font && (state->font->style & kFontOutline); }

int Length(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// On a scaled display the face is hinted to other proportions than at the
// design's size (narrower at 15 pixels than at 22 or 30), so text laid out
// from its own widths would make every window a few percent wider than its
// 96-dpi size times the scale. Text therefore follows the advances of the
// same face at its 96-dpi size, scaled: null when the font is at that size.
JFont* DesignFontOf(JFont* font) {
    const int dpi = JFrameworkDpi();
    if (!font || dpi == kBaseDpi) return nullptr;
    const int designSize = (font->size * kBaseDpi + dpi / 2) / dpi;
    if (designSize == font->size || JScaledFontSize(designSize, static_cast<std::int16_t>(dpi)) != font->size)
        return nullptr;
    JFont* design = JGetFont(font->face, static_cast<std::int16_t>(designSize), font->style, font->scale);
    JReleaseFont(design); // instances live until framework end
    return design && JFontHandleOf(design) ? design : nullptr;
}

// Where each character of a piece ends, from its start: as the context
// measures them (its character extra included), or on a scaled display the
// design font's ends times the scale. A short text needs no allocation.
class CharacterEnds {
  public:
    CharacterEnds(HDC dc, const JDrawState* state, const JWideText& piece) : count_(piece.length()) {
        if (count_ == 0) return;
        if (count_ > kInline) ends_ = static_cast<INT*>(JAlloc(count_ * static_cast<int>(sizeof(INT))));
        JFont* design = state ? DesignFontOf(state->font) : nullptr;
        JFont* own = state ? state->font : nullptr;
        HDC display = JContexts().display;
        if (design || !dc) {
            JFont* measured = design ? design : own;
            HFONT handle = measured ? static_cast<HFONT>(JFontHandleOf(measured)) : nullptr;
            if (!display || !handle) return;
            HGDIOBJ previous = SelectObject(display, handle);
            SetTextCharacterExtra(display, IsOutline(state) ? 2 : 0);
            ok_ = Measure(display, piece);
            SetTextCharacterExtra(display, 0);
            SelectObject(display, previous);
        } else {
            ok_ = Measure(dc, piece);
        }
        if (ok_ && design) {
            const int dpi = JFrameworkDpi();
            for (int i = 0; i < count_; ++i) ends_[i] = (ends_[i] * dpi + kBaseDpi / 2) / kBaseDpi;
        }
    }
    ~CharacterEnds() {
        if (ends_ != inline_) JFree(ends_);
    }
    CharacterEnds(const CharacterEnds&) = delete;
    CharacterEnds& operator=(const CharacterEnds&) = delete;

    int width() const { return ok_ && count_ > 0 ? ends_[count_ - 1] : 0; }
    // Turns the ends into each character's advance.
    const INT* advances() {
        if (!ok_) return nullptr;
        for (int i = count_ - 1; i > 0; --i) ends_[i] -= ends_[i - 1];
        return ends_;
    }

  private:
    bool Measure(HDC dc, const JWideText& piece) {
        SIZE size{};
        return GetTextExtentExPointW(dc, piece.get(), count_, 0, nullptr, ends_, &size) != 0;
    }

    static constexpr int kInline = 128;
    INT inline_[kInline];
    INT* ends_ = inline_;
    int count_;
    bool ok_ = false;
};

JExtent ExtentOf(const char* text, int bytes) {
    JDrawState* state = JCurrentState();
    const JWideText piece(text, bytes);
    const int count = piece.length();
    const CharacterEnds ends(JCurrentPortState().dc, state, piece);
    auto width = static_cast<std::int16_t>(ends.width());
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

// Draws at the measured advances: where the platform renders glyphs another
// way than it measures them (Wine on a palette screen or a bitmap of 8 bits
// or fewer draws unsmoothed glyphs, about 5% wider than their measured
// advances), the text still fills exactly the width it was laid out in;
// on a scaled display the advances are the design's scaled (DesignFontOf).
// The advances hold the character extra already; the platform would add it
// once more.
void TextAt(HDC dc, int x, int y, const JWideText& piece) {
    CharacterEnds ends(dc, JCurrentState(), piece);
    const INT* advances = ends.advances();
    if (!advances) {
        TextOutW(dc, x, y, piece.get(), piece.length());
        return;
    }
    const int extra = SetTextCharacterExtra(dc, 0);
    ExtTextOutW(dc, x, y, 0, nullptr, piece.get(), static_cast<UINT>(piece.length()), advances);
    SetTextCharacterExtra(dc, extra);
}

void OutlineText(HDC dc, const JDrawState& state, int x, int y, const JWideText& piece) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) TextAt(dc, x + dx, y + dy, piece);
    SetTextColor(dc, state.portBackground);
    TextAt(dc, x, y, piece);
    SetTextColor(dc, state.portForeground);
}

// GrayString hands the text back to draw at the box origin: the box's top
// left, so the baseline lies one ascent lower.
BOOL CALLBACK DrawGreyed(HDC dc, LPARAM data, int) {
    const auto* piece = reinterpret_cast<const JWideText*>(data);
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    JFontMetrics metrics = JCurrentFontMetrics();
    TextAt(dc, 0, metrics.ascent, *piece);
    return TRUE;
}

// Bytes of the UTF-8 character at `text`: a lead byte and its continuations.
int CharacterLength(const char* text, int left) {
    int n = 1;
    while (n < left && JIsContinuationByte(text[n])) ++n;
    return n;
}

} // namespace

void JDrawText(std::int16_t x, std::int16_t y, const char* text) {
    HDC dc = JCurrentPortState().dc;
    int count = Length(text);
    if (!dc || !count) return;
    JDrawState* state = JCurrentState();
    const JWideText piece(text, count);
    if (IsOutline(state)) OutlineText(dc, *state, x, y, piece);
    else TextAt(dc, x, y, piece);
    DrewText(x, y, text);
}

void JDrawDimmedText(std::int16_t x, std::int16_t y, const char* text) {
    HDC dc = JCurrentPortState().dc;
    int count = Length(text);
    if (!dc || !count) return;
    const JSystemColours& system = JTheSystemColours();
    const JWideText piece(text, count);
    if (system.hasDisabledText) {
        COLORREF before = GetTextColor(dc);
        SetTextColor(dc, JNearestReservedColour(JPlainRgb(system.disabledText)));
        TextAt(dc, x, y, piece);
        SetTextColor(dc, before);
    } else {
        JExtent e = JTextExtent(text);
        GrayStringW(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), DrawGreyed, reinterpret_cast<LPARAM>(&piece),
                    piece.length(), x, y - e.ascent, e.left + e.right, e.ascent + e.descent);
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
    for (int step = 0; passed < length; passed += step) {
        step = CharacterLength(text + passed, length - passed);
        JExtent one = ExtentOf(text + passed, step);
        int advance = outline ? one.advance - 1 : one.advance;
        if (position + (one.left + one.right) / 2 >= offset) break;
        position += advance;
    }
    return static_cast<std::int16_t>(passed);
}
