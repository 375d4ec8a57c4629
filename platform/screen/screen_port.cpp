// The screen layer: a full-screen 32-bit image of what the program drew on
// the screen, shown through colour-keyed, click-through topmost windows.
// Drawing straight on the display's context does not show under Wine and is
// unreliable under desktop composition; a layer of our own works on both.
#include "platform/screen/screen_port.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"

namespace {

// Transparent pixels hold the key; NotXor turns them into its complement,
// the stripe colour (an orange that shows on dark and light screens alike).
// On a palette display the key is the nearest reserved entry (cyan), so the
// stripes are its complement, red, a colour the palette holds exactly.
constexpr COLORREF kTrueColourKey = RGB(0, 159, 255);
constexpr const char* kLayerClass = "KintavoScreenLayer";
constexpr std::size_t kMaxTiles = 16;

struct Tile {
    HWND window = nullptr;
    HDC dc = nullptr; // the window's own context, kept: obtaining one is slow
    RECT rect{};
    bool shown = false;
    bool dirty = false; // drawn into since it was last shown
};

struct Layer {
    COLORREF key = kTrueColourKey;
    std::uint32_t keyPixel = 0x00009FFF; // the key as the image holds it, 0x00RRGGBB
    HDC dc = nullptr;
    HBITMAP image = nullptr;
    HGDIOBJ replaced = nullptr;
    std::uint32_t* pixels = nullptr; // top-down rows of `width`
    int width = 0, height = 0;
    std::array<Tile, kMaxTiles> tiles{};
    JScreenLayout layout = JScreenLayout::Bands;
    bool classRegistered = false;
    bool shaped = false; // a palette display: tiles are shaped by regions, not by the key
    std::vector<RECT> runs; // kept, so shaping a tile allocates nothing once warm
    std::vector<std::byte> regionData;
};

Layer layer;

std::uint32_t LayerPixel(std::uint32_t colourRef) {
    return (colourRef & 0xFF) << 16 | (colourRef & 0xFF00) | (colourRef >> 16 & 0xFF);
}

const Tile* TileOf(HWND window) {
    for (const Tile& tile : layer.tiles)
        if (tile.window == window) return &tile;
    return nullptr;
}

void ShowPixels(HDC dc, const RECT& rect) {
    BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, layer.dc, rect.left, rect.top, SRCCOPY);
}

LRESULT OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (const Tile* tile = TileOf(window); tile && layer.dc) ShowPixels(dc, tile->rect);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK LayerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterLayerClass() {
    if (layer.classRegistered) return true;
    WNDCLASSA windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = LayerProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kLayerClass;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    layer.classRegistered = RegisterClassA(&windowClass) != 0;
    return layer.classRegistered;
}

bool CreateImage() {
    if (layer.dc) return true;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    JEndScreenPort();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!image) return false;
    layer.dc = CreateCompatibleDC(JContexts().display);
    if (!layer.dc) {
        DeleteObject(image);
        return false;
    }
    layer.image = image;
    layer.replaced = SelectObject(layer.dc, image);
    layer.pixels = static_cast<std::uint32_t*>(bits);
    layer.width = width;
    layer.height = height;
    layer.key = JNearestReservedColour(kTrueColourKey);
    layer.shaped = JPaletteDisplay();
    layer.keyPixel = LayerPixel(layer.key);
    std::fill_n(layer.pixels, static_cast<std::size_t>(width) * height, layer.keyPixel);
    return true;
}

bool AllTransparent(const RECT& r) {
    GdiFlush(); // drawing into the image may be batched
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* row = layer.pixels + static_cast<std::size_t>(y) * layer.width;
        for (int x = r.left; x < r.right; ++x)
            if ((row[x] & 0x00FFFFFF) != layer.keyPixel) return false;
    }
    return true;
}

HWND CreateTileWindow(const RECT& r) {
    if (!RegisterLayerClass()) return nullptr;
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW |
                                      WS_EX_NOACTIVATE,
                                  kLayerClass, "", WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window && layer.shaped) SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    else if (window) SetLayeredWindowAttributes(window, layer.key, 0, LWA_COLORKEY);
    return window;
}

// On a palette display the key is not told apart reliably (once a palette is
// realised, Wine maps the key and the image's pixels to different entries and
// the padding shows as solid bands): the tile's shape is then its drawn
// pixels, as a region of one rectangle per run of them in each row.
void ShapeTile(const Tile& tile) {
    const RECT& t = tile.rect;
    layer.runs.clear();
    for (int y = t.top; y < t.bottom; ++y) {
        const std::uint32_t* row = layer.pixels + static_cast<std::size_t>(y) * layer.width;
        for (int x = t.left; x < t.right;) {
            if ((row[x] & 0x00FFFFFF) == layer.keyPixel) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < t.right && (row[x] & 0x00FFFFFF) != layer.keyPixel) ++x;
            layer.runs.push_back({start - t.left, y - t.top, x - t.left, y + 1 - t.top});
        }
    }
    const std::size_t rectBytes = layer.runs.size() * sizeof(RECT);
    layer.regionData.resize(sizeof(RGNDATAHEADER) + rectBytes);
    auto* data = reinterpret_cast<RGNDATA*>(layer.regionData.data());
    data->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(layer.runs.size()), 0,
                 {0, 0, t.right - t.left, t.bottom - t.top}};
    std::memcpy(data->Buffer, layer.runs.data(), rectBytes);
    HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(layer.regionData.size()), data);
    // The window owns the region once it is set.
    if (region && !SetWindowRgn(tile.window, region, FALSE)) DeleteObject(region);
}

// Copies the tile's part of the image into its window. The window then needs
// no paint: one left waiting would hold up the paints of a modal alert's
// controls, which a pass restricted to the alert never gets past.
void ShowTile(Tile& tile) {
    if (!tile.dc) tile.dc = GetDC(tile.window);
    if (tile.dc) ShowPixels(tile.dc, tile.rect);
    ValidateRect(tile.window, nullptr);
}

// Shows the tile's part of the image, or hides the tile when that part is
// all transparent.
void Refresh(Tile& tile) {
    if (AllTransparent(tile.rect)) {
        if (tile.shown) ShowWindow(tile.window, SW_HIDE);
        tile.shown = false;
        return;
    }
    if (!tile.shown) {
        SetWindowPos(tile.window, HWND_TOPMOST, tile.rect.left, tile.rect.top, tile.rect.right - tile.rect.left,
                     tile.rect.bottom - tile.rect.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        tile.shown = true;
    }
    if (layer.shaped) ShapeTile(tile);
    ShowTile(tile);
}

// Under Wine a window's pixels are kept in blocks of 32 by 32, and the shape
// of a colour-keyed window is worked out from the whole block after every
// change: pixels past the window's edge count as opaque there and cost a
// shape rectangle per row. A tile of whole blocks holds only the key in the
// padding and gives about half as many rectangles for a one-pixel band.
constexpr int kBlock = 32;

// The span of whole blocks from `start`, moved back to stay inside the screen.
void PadSpan(LONG& start, LONG& end, int limit) {
    int size = std::min((static_cast<int>(end - start) + kBlock - 1) / kBlock * kBlock, limit);
    start = std::max(std::min(static_cast<int>(start), limit - size), 0);
    end = start + size;
}

RECT Padded(RECT r) {
    PadSpan(r.left, r.right, layer.width);
    PadSpan(r.top, r.bottom, layer.height);
    return r;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// A tile for `r`: one that holds it, else a hidden one moved there, else a
// new one; with every tile in use, the whole screen in the first.
Tile* TileFor(const RECT& r) {
    for (Tile& tile : layer.tiles)
        if (tile.window && Contains(tile.rect, r)) return &tile;
    Tile* spare = nullptr;
    for (Tile& tile : layer.tiles)
        if (!spare && (!tile.window || (!tile.shown && !tile.dirty))) spare = &tile;
    if (!spare) {
        spare = &layer.tiles[0];
        spare->rect = {0, 0, layer.width, layer.height};
        MoveWindow(spare->window, 0, 0, layer.width, layer.height, FALSE);
        return spare;
    }
    spare->rect = Padded(r);
    const RECT& p = spare->rect;
    if (!spare->window) spare->window = CreateTileWindow(p);
    else MoveWindow(spare->window, p.left, p.top, p.right - p.left, p.bottom - p.top, FALSE);
    return spare->window ? spare : nullptr;
}

// The 8 rows of a pattern (bit 7 leftmost, 1 the background), read once.
struct PatternRows {
    int resource;
    std::uint8_t rows[8];
};
std::array<PatternRows, 96> patternRows{};

bool RowsOf(int resource, std::uint8_t* rows) {
    for (const PatternRows& known : patternRows)
        if (known.resource == resource) {
            std::copy_n(known.rows, 8, rows);
            return true;
        }
    HBITMAP bits = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource));
    if (!bits) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
    std::uint32_t dib[8] = {}; // one row in each, 4-byte aligned
    int read = GetDIBits(dc, bits, 0, 8, dib, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bits);
    if (read != 8) return false;
    // The first palette entry is the darker one: bit 0 is the foreground.
    bool invert = info.colours[0].rgbRed + info.colours[0].rgbGreen + info.colours[0].rgbBlue >
                  info.colours[1].rgbRed + info.colours[1].rgbGreen + info.colours[1].rgbBlue;
    for (int y = 0; y < 8; ++y) {
        auto row = static_cast<std::uint8_t>(dib[y] & 0xFF);
        rows[y] = invert ? static_cast<std::uint8_t>(~row) : row;
    }
    for (PatternRows& slot : patternRows)
        if (slot.resource == 0) {
            slot.resource = resource;
            std::copy_n(rows, 8, slot.rows);
            break;
        }
    return true;
}

} // namespace

bool JScreenPortNotXorFill(int left, int top, int right, int bottom, std::uint32_t foreground,
                           std::uint32_t background, int patternResource) {
    if (!layer.pixels) return false;
    std::uint8_t rows[8] = {}; // solid: every bit the foreground
    if (patternResource && !RowsOf(patternResource, rows)) return false;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, layer.width);
    bottom = std::min(bottom, layer.height);
    std::uint32_t fore = LayerPixel(foreground), back = LayerPixel(background);
    GdiFlush(); // earlier drawing into the image may still be queued
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = layer.pixels + static_cast<std::size_t>(y) * layer.width;
        std::uint8_t bits = rows[y & 7];
        for (int x = left; x < right; ++x) {
            std::uint32_t pattern = (bits >> (7 - (x & 7))) & 1 ? back : fore;
            row[x] = ~(pattern ^ row[x]) & 0x00FFFFFF;
        }
    }
    return true;
}

HDC JScreenPortContext() { return CreateImage() ? layer.dc : nullptr; }

void JPortDrew(int left, int top, int right, int bottom) {
    const JPortState& port = JCurrentPortState();
    if (!port.port || JPortKindOf(port.port) != JPortKind::Screen || !layer.dc) return;
    RECT r{std::max(left, 0), std::max(top, 0), std::min(right, layer.width), std::min(bottom, layer.height)};
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (layer.layout == JScreenLayout::WholeScreen) r = {0, 0, layer.width, layer.height};
    if (Tile* home = TileFor(r)) home->dirty = true;
    RECT common;
    for (Tile& tile : layer.tiles)
        if (tile.window && tile.shown && IntersectRect(&common, &tile.rect, &r)) tile.dirty = true;
}

void JShowScreenPortDrawing() {
    for (Tile& tile : layer.tiles)
        if (tile.dirty) {
            tile.dirty = false;
            Refresh(tile);
        }
}

void JPaintScreenLayerNow() {
    MSG message;
    for (Tile& tile : layer.tiles)
        if (tile.window && tile.shown)
            while (PeekMessageA(&message, tile.window, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&message);
}

JColour JScreenStripeColour() { return JColourFromRgb(~JNearestReservedColour(kTrueColourKey) & 0x00FFFFFF); }

void JRepaintScreen() {
    if (layer.dc) {
        std::fill_n(layer.pixels, static_cast<std::size_t>(layer.width) * layer.height, layer.keyPixel);
        for (Tile& tile : layer.tiles)
            if (tile.shown) Refresh(tile);
    }
    InvalidateRect(nullptr, nullptr, TRUE);
}

void JHideScreenLayer(bool hidden) {
    for (Tile& tile : layer.tiles) {
        if (!tile.shown) continue;
        if (hidden) {
            ShowWindow(tile.window, SW_HIDE);
            continue;
        }
        SetWindowPos(tile.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ShowTile(tile);
    }
}

void JSetScreenLayout(JScreenLayout layout) { layer.layout = layout; }

int JShownScreenLayerWindows() {
    int shown = 0;
    for (const Tile& tile : layer.tiles) shown += tile.shown;
    return shown;
}

bool JIsScreenLayerWindow(JWindowHandle window) { return window && TileOf(window); }

void JEndScreenPort() {
    if (JCurrentPortState().dc && JCurrentPortState().dc == layer.dc) JReleasePort();
    for (Tile& tile : layer.tiles) {
        if (tile.dc) ReleaseDC(tile.window, tile.dc);
        if (tile.window) DestroyWindow(tile.window);
    }
    if (layer.dc) {
        SelectObject(layer.dc, layer.replaced);
        DeleteDC(layer.dc);
    }
    if (layer.image) DeleteObject(layer.image);
    JScreenLayout layout = layer.layout;
    bool registered = layer.classRegistered;
    layer = Layer{};
    layer.layout = layout;
    layer.classRegistered = registered;
}
