// Drawing states, the standard ones, and the system colours read at start.
#include "platform/graphics/draw_state.h"

#include <initializer_list>

#include "core/display_scale.h"
#include "core/memory.h"
#include "core/pattern_numbers.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/port_internal.h"
#include "platform/windows/window_dpi.h"

namespace {

// Builds, changes and frees drawing states, each owning a pen, a brush and one use of a font, and
// keeps the port's context in step with the current one. The setters work on the state that
// JSelectState last recorded in the port; a changed value is stored first, then the platform
// object is remade from it and selected. JSavePort and JRestorePortSave bracket code that may
// change those values. JStartDrawStates has to run before the standard states or system colours
// are read, and JEndDrawStates frees whatever states are left in the list.
JList* states = nullptr; // every state, released at framework end
JStandardStates standard{};
JSystemColours systemColours{};
bool restoring = false;

// The system font's cell height at 96 dpi.
constexpr std::int16_t kSystemFaceSize = 15;

// A null state is not current, even when the port has no state either.
bool IsCurrent(const JDrawState* state) { return state && state == JCurrentPortState().state; }

HDC CurrentDc(const JDrawState* state) { return IsCurrent(state) ? JCurrentPortState().dc : nullptr; }

// Sets the three forms of the colour together but touches no pen, brush or context; SetFore does
// that. The port form depends on paletteForm, which must be set before.
void StoreForeground(JDrawState* state, JColour colour) {
    state->foreground = colour;
    state->plainForeground = JPlainRgb(colour);
    state->portForeground = JPortColourOf(colour, state->paletteForm);
}

void StoreBackground(JDrawState* state, JColour colour) {
    state->background = colour;
    state->plainBackground = JPlainRgb(colour);
    state->portBackground = JPortColourOf(colour, state->paletteForm);
}

// A new object goes into the port before the old one is deleted, since the
// context may hold the old one.
void RemakePen(JDrawState* state) {
    HPEN old = state->pen;
    state->pen = CreatePen(PS_SOLID, state->penWidth, state->portForeground);
    if (IsCurrent(state)) JPortSelectPen(state->pen);
    if (old) DeleteObject(old);
}

HBRUSH PatternBrush(std::int32_t pattern) {
    int resource = JPatternResource(pattern);
    if (!resource) return nullptr;
    HBITMAP bits = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
    if (!bits) return nullptr;
    // The brush keeps its own copy of the pattern, so the bitmap can go at once.
    HBRUSH brush = CreatePatternBrush(bits);
    DeleteObject(bits);
    return brush;
}

// Returns false, keeping the brush, when the pattern's bitmap is missing.
bool RemakeBrush(JDrawState* state) {
    HBRUSH brush = state->pattern == kSolidPattern ? CreateSolidBrush(state->portForeground)
                                                   : PatternBrush(state->pattern);
    // Leaves before the state is touched, so the old brush stays valid and selected; JSetPattern
    // relies on this.
    if (!brush) return false;
    HBRUSH old = state->brush;
    state->brush = brush;
    if (IsCurrent(state)) JPortSelectBrush(brush);
    if (old) DeleteObject(old);
    return true;
}

// The colour is stored first because the pen and a solid brush are made from portForeground.
void SetFore(JDrawState* state, JColour colour) {
    StoreForeground(state, colour);
    RemakePen(state);
    if (HDC dc = CurrentDc(state)) SetTextColor(dc, state->portForeground);
    RemakeBrush(state);
}

// The pen takes only the foreground, so it is not remade here.
void SetBack(JDrawState* state, JColour colour) {
    StoreBackground(state, colour);
    if (HDC dc = CurrentDc(state)) SetBkColor(dc, state->portBackground);
    RemakeBrush(state);
}

// A negative index keeps the black of JNewState; 0 cannot mean that, being a valid COLOR_ index.
JDrawState* StateWithFore(int systemIndex) {
    JDrawState* state = JNewState();
    if (systemIndex >= 0) SetFore(state, JSystemColour(systemIndex));
    return state;
}

void ReadSystemColours() {
    systemColours.white = JBasicColour(7);
    systemColours.buttonFace = JSystemColour(COLOR_BTNFACE);
    systemColours.buttonShadow = JSystemColour(COLOR_BTNSHADOW);
    systemColours.workspace = JSystemColour(COLOR_APPWORKSPACE);
    DWORD grey = GetSysColor(COLOR_GRAYTEXT);
    systemColours.disabledText = JColourFromRgb(grey);
    // GetSysColor gives 0 both for black and for a colour it does not have, so black grey-text
    // counts as none.
    systemColours.hasDisabledText = grey != 0;
}

// On a palette display the colours the standard states show are entries of
// the framework palette.
void EnterSystemColoursInPalette() {
    // Reads the foregrounds of three standard states, so it runs after they are made. The edit is
    // closed on either path but committed only on a palette display.
    JPaletteEdit* edit = JOpenPaletteEdit();
    if (edit->paletteDisplay) {
        for (const JColour& colour : {systemColours.white, systemColours.buttonFace, systemColours.buttonShadow,
                                      systemColours.workspace, standard.frameState->foreground,
                                      standard.captionState->foreground, standard.captionTextState->foreground})
            JPaletteAddColour(edit, colour);
        JCommitPaletteEdit(edit);
    }
    JClosePaletteEdit(edit);
}

} // namespace

JDrawState* JNewState() {
    if (!states) states = JNewList();
    auto* state = static_cast<JDrawState*>(JAlloc(sizeof(JDrawState)));
    *state = JDrawState{};
    const std::int16_t size = JScaledFontSize(kSystemFaceSize, JFrameworkDpi());
    state->font = JGetFont(JFontFaceNamed(kSystemFace), size, kFontBold, 1.0);
    state->penWidth = 1;
    state->pattern = kSolidPattern;
    // Comes before the two Store calls, which read it to choose the port form of the colours.
    state->paletteForm = JPaletteDisplay() ? 1 : 0;
    StoreForeground(state, JBasicColour(0));
    StoreBackground(state, JBasicColour(7));
    RemakePen(state);
    RemakeBrush(state);
    state->node = JListAppendNode(states, state);
    return state;
}

void JFreeState(JDrawState* state) {
    if (!state) return;
    if (IsCurrent(state)) JReleasePort(); // its pen and brush are in the context
    if (state->pen) DeleteObject(state->pen);
    if (state->brush) DeleteObject(state->brush);
    JReleaseFont(state->font);
    // JEndDrawStates frees the first state until the list is empty, so this removal is what ends
    // its loop.
    if (states && state->node) JListRemoveNode(states, state->node);
    JFree(state);
}

// Each state gets its new font before the old one is released, and the current state's context is
// switched in between, so the context does not keep a released font. States already at the size
// are skipped.
void JScaleStateFonts(std::int16_t dpi) {
    if (!states) return;
    const std::int16_t size = JScaledFontSize(kSystemFaceSize, dpi);
    for (auto* state = static_cast<JDrawState*>(JListFirst(states)); state;
         state = static_cast<JDrawState*>(JListNext(states))) {
        JFont* old = state->font;
        if (!old || old->size == size) continue;
        JFont* font = JGetFont(old->face, size, old->style, old->scale);
        if (!font) continue; // keeps the font it has
        state->font = font;
        if (IsCurrent(state)) JPortSelectFont(font);
        JReleaseFont(old);
    }
}

void JSelectState(JDrawState* state) {
    JPortState& port = JCurrentPortState();
    port.state = state;
    // The state is recorded above even without a context, so JCurrentState and the setters still
    // work on it; a null state just clears the record.
    if (!state || !port.dc) return;
    JPortSelectFont(state->font);
    SetTextAlign(port.dc, TA_BASELINE | TA_LEFT);
    SetBkMode(port.dc, TRANSPARENT);
    SetTextColor(port.dc, state->portForeground);
    SetBkColor(port.dc, state->portBackground);
    JPortSelectPen(state->pen);
    JPortSelectBrush(state->brush);
}

JDrawState* JCurrentState() { return JCurrentPortState().state; }

void JSetForeColour(JColour colour) {
    if (JDrawState* state = JCurrentState()) SetFore(state, colour);
}

void JSetBackColour(JColour colour) {
    if (JDrawState* state = JCurrentState()) SetBack(state, colour);
}

void JSetPenSize(std::int16_t width) {
    JDrawState* state = JCurrentState();
    if (!state) return;
    state->penWidth = width;
    RemakePen(state);
}

void JSetPattern(std::int32_t pattern) {
    JDrawState* state = JCurrentState();
    if (!state) return;
    std::int32_t before = state->pattern;
    state->pattern = pattern;
    // RemakeBrush reads the pattern from the state, so it is stored first and put back on failure.
    // With pattern 1 set, asking for 46, which has no bitmap, leaves both the brush and the number
    // 1.
    if (!RemakeBrush(state)) state->pattern = before;
}

void JSetModeByte(std::uint8_t mode) {
    if (JDrawState* state = JCurrentState()) state->mode = mode;
}

// Given the font the state already has, it returns without taking over the use, which stays with
// the caller; JChangeStateFont deals with that case itself.
void JSetStateFont(JFont* font) {
    JDrawState* state = JCurrentState();
    if (!state || !font || font == state->font) return;
    JFont* old = state->font;
    state->font = font;
    if (IsCurrent(state)) JPortSelectFont(font);
    JReleaseFont(old);
}

// Style 0 is a real value, so only a negative one means "keep". For example (null, 20, -1, 0) asks
// for the current face, style and scale at size 20.
bool JChangeStateFont(JFontFace* face, std::int16_t size, std::int32_t style, double scale) {
    JDrawState* state = JCurrentState();
    if (!state || !state->font) return false;
    const JFont& now = *state->font;
    JFont* font = JGetFont(face ? face : now.face, size > 0 ? size : now.size,
                           style >= 0 ? static_cast<std::uint16_t>(style) : now.style, scale > 0 ? scale : now.scale);
    if (!font) return false;
    if (font == state->font) {
        JReleaseFont(font); // the state holds its use already
        return true;
    }
    JSetStateFont(font);
    return true;
}

JFontMetrics JCurrentFontMetrics() {
    JDrawState* state = JCurrentState();
    if (!state || !state->font) return {};
    const JFont& f = *state->font;
    return {f.ascent, f.descent, f.leadingAbove, f.leadingBelow};
}

void JSavePort(JPortSave* save) {
    JDrawState* state = JCurrentState();
    *save = JPortSave{};
    save->port = JCurrentPortState().port;
    save->state = state;
    if (!state) return;
    save->font = state->font;
    // The save holds a use of its own, so the font outlives a JSetStateFont made before the
    // restore.
    if (save->font) ++save->font->useCount;
    save->foreground = state->foreground;
    save->background = state->background;
    save->mode = state->mode;
    save->penWidth = state->penWidth;
    save->pattern = state->pattern;
}

// Gives back the font use taken by JSavePort, so a save is to be restored once only.
void JRestorePortSave(const JPortSave* save) {
    if (!save || !save->port) {
        JReleasePort();
        if (save) JReleaseFont(save->font);
        return;
    }
    // Lets code reached from JMakePortCurrent or the setters find out, through JRestoringPortSave,
    // that a restore is under way. Each exit below clears it.
    restoring = true;
    JMakePortCurrent(save->port);
    JDrawState* state = save->state;
    if (!state) {
        restoring = false;
        return;
    }
    // The setters below act on the current state, so the saved one has to be selected first. They
    // run only for values that differ, which spares remaking the pen and brush.
    JSelectState(state);
    if (save->font && save->font != state->font) {
        ++save->font->useCount; // JSetStateFont takes over a use of its own
        JSetStateFont(save->font);
    }
    if (!(state->foreground == save->foreground)) JSetForeColour(save->foreground);
    if (!(state->background == save->background)) JSetBackColour(save->background);
    // Assigned directly, since no platform object depends on the mode.
    state->mode = save->mode;
    if (state->penWidth != save->penWidth) JSetPenSize(save->penWidth);
    if (state->pattern != save->pattern) JSetPattern(save->pattern);
    JReleaseFont(save->font);
    restoring = false;
}

bool JRestoringPortSave() { return restoring; }

JColour JSystemColour(int index) { return JColourFromRgb(GetSysColor(index)); }

void JSetForeFromSystem(int index) { JSetForeColour(JSystemColour(index)); }

const JStandardStates& JStates() { return standard; }

const JSystemColours& JTheSystemColours() { return systemColours; }

// The colours are read first and entered in the palette last, once the states whose foregrounds it
// needs exist.
void JStartDrawStates() {
    ReadSystemColours();
    standard.defaultState = StateWithFore(-1);
    standard.inverseState = StateWithFore(-1);
    SetFore(standard.inverseState, JBasicColour(7));
    SetBack(standard.inverseState, JBasicColour(0));
    standard.backdropState = StateWithFore(-1);
    standard.extraState = StateWithFore(-1);
    standard.titleTextState = StateWithFore(-1);
    standard.frameState = StateWithFore(COLOR_WINDOWFRAME);
    standard.captionState = StateWithFore(COLOR_ACTIVECAPTION);
    standard.captionTextState = StateWithFore(COLOR_CAPTIONTEXT);
    standard.frameState2 = StateWithFore(COLOR_WINDOWFRAME);
    standard.buttonFaceState = StateWithFore(COLOR_BTNFACE);
    standard.buttonShadowState = StateWithFore(COLOR_BTNSHADOW);
    EnterSystemColoursInPalette();
}

void JEndDrawStates() {
    // With no current state IsCurrent fails for each state freed below, so JFreeState does not
    // release the port each time.
    JCurrentPortState().state = nullptr;
    if (states) {
        while (auto* state = static_cast<JDrawState*>(JListFirst(states))) JFreeState(state);
        JDisposeList(states);
    }
    states = nullptr;
    // Drops the pointers to the freed states.
    standard = JStandardStates{};
}
