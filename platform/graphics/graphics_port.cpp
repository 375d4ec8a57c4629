// Making ports current and releasing them. At most one platform context is
// held at a time: making a port current always releases the previous one.
#include "platform/graphics/graphics_port.h"

#include <initializer_list>

#include "platform/graphics/bitmaps.h"
#include "platform/graphics/display_metrics.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/port_internal.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"

namespace {

// Blank between ports: JReleasePort resets it as a whole, and the functions that make a port
// current fill it again through Begin.
JPortState current;
JGraphicsContexts contexts;

// Starts with the 16-bit kind like the other port records, so JPortKindOf can read it through an
// untyped pointer.
struct ScreenPortRecord {
    std::int16_t kind;
};
ScreenPortRecord screenPort{static_cast<std::int16_t>(JPortKind::Screen)};

// The paint pass in progress (platform/window_procedures).
JWindow* paintWindow = nullptr;
HDC paintContext = nullptr;

// Expects the state to be blank, as JReleasePort leaves it, because it sets only these four
// fields. `obtained` decides whether JReleasePort gives the context back with ReleaseDC.
void Begin(void* port, HDC dc, bool obtained, HWND window) {
    current.port = port;
    current.dc = dc;
    current.obtained = obtained;
    current.heldWindow = window;
}

// A fresh window context draws with no clip, or none at all when minimized.
void ResetClip(HDC dc, bool drawNothing) {
    current.drawNothing = drawNothing;
    if (!drawNothing) {
        SelectClipRgn(dc, nullptr);
        return;
    }
    // SelectClipRgn works with a copy of the region, so ours can be deleted at once.
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    SelectClipRgn(dc, empty);
    DeleteObject(empty);
}

void SelectPaletteForPort(HDC dc) {
    current.paletteSelected = JSelectFrameworkPalette(dc, &current.replacedPalette);
    if (current.paletteSelected) JRealiseFrameworkPaletteIn(dc);
}

// The previous port is released even when the window is null or gives no context; the program then
// has no current port.
void MakeWindowCurrent(JWindow* window, bool followMinimized) {
    JReleasePort();
    if (!window) return;
    HWND handle = window->handle;
    // During its own paint pass the window draws in the paint context, which is marked as not
    // obtained, since it belongs to the pass and must not go to ReleaseDC.
    bool painting = window == paintWindow && paintContext;
    HDC dc = painting ? paintContext : GetDC(handle);
    if (!dc) return;
    Begin(window, dc, !painting, handle);
    if (!painting) SelectPaletteForPort(dc);
    ResetClip(dc, followMinimized && window->minimized);
}

} // namespace

JPortState& JCurrentPortState() { return current; }

const JGraphicsContexts& JContexts() { return contexts; }

JPortKind JPortKindOf(const void* port) { return static_cast<JPortKind>(*static_cast<const std::int16_t*>(port)); }

void* JScreenPort() { return &screenPort; }

void JMakeWindowPortCurrent(JWindow* window) { MakeWindowCurrent(window, true); }

void JMakeWindowPortCurrentAlways(JWindow* window) { MakeWindowCurrent(window, false); }

void JMakeDesktopPortCurrent(JDesktop* desktop) {
    JReleasePort();
    if (!desktop) desktop = JTheDesktop();
    if (!desktop || !desktop->mainWindow) return;
    HDC dc = GetDC(desktop->mainWindow);
    if (!dc) return;
    Begin(desktop, dc, true, desktop->mainWindow);
    SelectPaletteForPort(dc);
    ResetClip(dc, false);
}

// The context comes from the screen port and stays with it, so it is not marked as obtained.
void JMakeScreenPortCurrent() {
    JReleasePort();
    HDC dc = JScreenPortContext();
    if (!dc) return;
    Begin(&screenPort, dc, false, nullptr);
    ResetClip(dc, false);
}

void JMakeBitmapPortCurrent(JBitmap* bitmap) {
    JReleasePort();
    if (!bitmap || !contexts.bitmapPort) return;
    Begin(bitmap, contexts.bitmapPort, false, nullptr);
    // The replaced bitmap is kept so that JReleasePort can take ours out again; the platform lets
    // a bitmap be selected into only one context at a time.
    current.replacedBitmap = static_cast<HBITMAP>(SelectObject(contexts.bitmapPort, bitmap->handle));
    ResetClip(contexts.bitmapPort, false);
}

void JMakePortCurrent(void* port) {
    // Unlike the functions it calls, this leaves the current port in place for a null record or
    // another kind, the screen's included.
    if (!port) return;
    switch (JPortKindOf(port)) {
    case JPortKind::Window: JMakeWindowPortCurrent(static_cast<JWindow*>(port)); break;
    case JPortKind::Bitmap: JMakeBitmapPortCurrent(static_cast<JBitmap*>(port)); break;
    case JPortKind::Desktop: JMakeDesktopPortCurrent(static_cast<JDesktop*>(port)); break;
    default: break;
    }
}

void* JCurrentPort() { return current.port; }

JWindow* JCurrentWindowPort() {
    if (!current.port || JPortKindOf(current.port) != JPortKind::Window) return nullptr;
    return static_cast<JWindow*>(current.port);
}

JContextHandle JCurrentContext() { return current.dc; }

bool JDrawsNothing() { return current.drawNothing; }

// With no port current this changes nothing, so it may be called at any time. The objects must
// come out while the context is still held, so ReleaseDC comes last.
void JReleasePort() {
    HDC dc = current.dc;
    if (dc) {
        SelectObject(dc, current.brushRecorded ? current.previousBrush : GetStockObject(BLACK_BRUSH));
        SelectObject(dc, current.penRecorded ? current.previousPen : GetStockObject(BLACK_PEN));
        // Needs the port state still filled in: it puts the previous font back and lowers
        // selectionCount, which lets TrimCache drop the handle again.
        JPortSelectFont(nullptr);
        SetTextCharacterExtra(dc, 0);
        if (current.replacedBitmap) SelectObject(dc, current.replacedBitmap);
        if (current.paletteSelected) SelectPalette(dc, current.replacedPalette, TRUE);
        // Memory and own contexts outlive the port: leave them as found.
        SetROP2(dc, R2_COPYPEN);
        SelectClipRgn(dc, nullptr);
        if (current.obtained) ReleaseDC(current.heldWindow, dc);
    }
    // Noted before the state is cleared, because the drawing is shown only after the port is
    // forgotten.
    bool screen = current.port == &screenPort;
    current = JPortState{};
    // Lines and fills on the screen are shown together, once per release.
    if (screen) JShowScreenPortDrawing();
}

// Makes no port current by itself; MakeWindowCurrent picks the context up when this window is next
// asked for.
void JBeginPortPaint(JWindow* window, JContextHandle dc) {
    paintWindow = window;
    paintContext = dc;
}

void JEndPortPaint() {
    // The port must let go of the paint context while that is still valid. A port with a different
    // context stays current.
    if (current.dc && current.dc == paintContext) JReleasePort();
    paintWindow = nullptr;
    paintContext = nullptr;
}

JContextHandle JPaintContext() { return paintContext; }

namespace {

// Selects `object`, keeping what the context held before the first of ours.
template <typename Handle> void SelectRecording(Handle object, bool& recorded, Handle& previous) {
    if (!current.dc || !object) return;
    HGDIOBJ replaced = SelectObject(current.dc, object);
    // Only the first replaced object is the context's own. If it held A and we select B, then C,
    // `previous` stays A, and that is what JReleasePort puts back.
    if (recorded) return;
    previous = static_cast<Handle>(replaced);
    recorded = true;
}

} // namespace

void JPortSelectPen(HPEN pen) { SelectRecording(pen, current.penRecorded, current.previousPen); }

void JPortSelectBrush(HBRUSH brush) { SelectRecording(brush, current.brushRecorded, current.previousBrush); }

void JPortSelectFont(JFont* font) {
    HDC dc = current.dc;
    if (!dc || font == current.font) return;
    if (current.font) {
        // The context's own font goes back first, so previousFont never holds one of ours. It also
        // frees the old font's handle to be dropped if the next line that needs a handle has to
        // make one.
        SelectObject(dc, current.previousFont);
        --current.font->selectionCount;
        current.font = nullptr;
    }
    if (!font) return;
    HFONT handle = JFontHandleOf(font);
    // On failure the context is left with its own font and no current font is recorded.
    if (!handle) return;
    current.previousFont = static_cast<HFONT>(SelectObject(dc, handle));
    // While this count is above 0, TrimCache leaves the handle alone.
    ++font->selectionCount;
    current.font = font;
    // Outline text needs room for the one-pixel rim on both sides.
    SetTextCharacterExtra(dc, font->style & kFontOutline ? 2 : 0);
}

// The display context doubles as the sign that graphics have started, so a second call does
// nothing.
void JStartGraphics() {
    if (contexts.display) return;
    contexts.display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    contexts.bitmapPort = CreateCompatibleDC(contexts.display);
    contexts.copySource = CreateCompatibleDC(contexts.display);
    contexts.spare = CreateCompatibleDC(contexts.display);
    // Needs the display context made above, from which it decides whether there is a palette at
    // all.
    JStartPalette();
    JUpdateDisplayMetrics();
    JStartDrawStates();
}

// The port goes first, so that bitmaps, pens, brushes and fonts are out of its context before they
// are deleted. JEndPalette must precede DeleteDC, because it selects the replaced palettes back
// into these contexts.
void JEndGraphics() {
    JReleasePort();
    JFreeAllBitmaps();
    JEndDrawStates();
    JEndFonts();
    JEndScreenPort();
    JEndPalette();
    for (HDC dc : {contexts.spare, contexts.copySource, contexts.bitmapPort, contexts.display})
        if (dc) DeleteDC(dc);
    // With the display null again, JStartGraphics can start afresh.
    contexts = JGraphicsContexts{};
}
