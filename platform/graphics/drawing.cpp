// The drawing primitives and their pixel rules.
#include "platform/graphics/drawing.h"

#include <algorithm>
#include <initializer_list>

#include "core/memory.h"
#include "core/pattern_numbers.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"

namespace {

// Pattern and destination, not-exclusive-or: the fill form of R2_NOTXORPEN.
constexpr DWORD kPatternNotXor = 0x00A50065;

HDC Dc() { return JCurrentPortState().dc; }

// Taken as at least 1, so pen width 0 or a missing state still leaves a margin around the drawn
// points.
int PenReach() {
    JDrawState* state = JCurrentState();
    return state ? std::max<int>(state->penWidth, 1) : 1;
}

void DrewRect(int left, int top, int right, int bottom) { JPortDrew(left, top, right, bottom); }

void DrewRect(const JRect& r, int grow = 0) { DrewRect(r.left - grow, r.top - grow, r.right + grow, r.bottom + grow); }

// Reports the box around the points, widened by the pen. The extra 1 is there because right and
// bottom are exclusive: a line from (10, 10) to (20, 10) with pen width 1 reports 9, 9, 22, 12.
void DrewPoints(std::uint16_t count, const POINT* points) {
    if (!count) return;
    int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (std::uint16_t i = 1; i < count; ++i) {
        left = std::min<int>(left, points[i].x);
        right = std::max<int>(right, points[i].x);
        top = std::min<int>(top, points[i].y);
        bottom = std::max<int>(bottom, points[i].y);
    }
    int reach = PenReach();
    DrewRect(left - reach, top - reach, right + reach + 1, bottom + reach + 1);
}

// Temporarily puts a stock pen or brush in place of the state's own.
class StockObject {
  public:
    StockObject(HDC dc, int stock) : dc_(dc), previous_(dc ? SelectObject(dc, GetStockObject(stock)) : nullptr) {}
    // Puts the previous object back at the end of the scope, so the state's own pen or brush is
    // selected again. The stock object needs no deleting.
    ~StockObject() {
        if (dc_ && previous_) SelectObject(dc_, previous_);
    }
    StockObject(const StockObject&) = delete;
    StockObject& operator=(const StockObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

void Polyline(std::initializer_list<POINT> points) {
    HDC dc = Dc();
    if (!dc) return;
    ::Polyline(dc, points.begin(), static_cast<int>(points.size()));
    DrewPoints(static_cast<std::uint16_t>(points.size()), points.begin());
}

// Numbers the points clockwise from the top centre, on the rectangle grown by one to the right and
// bottom. For 0, 0, 10, 10 the centre is (0 + 10 + 1) / 2 = 5, so 2 gives (11, 5) and 4 gives (5,
// 11).
POINT CompassPoint(int k, int left, int top, int right, int bottom) {
    int cx = (left + right + 1) / 2, cy = (top + bottom + 1) / 2;
    switch (k & 7) {
    case 0: return {cx, top};
    case 1: return {right + 1, top};
    case 2: return {right + 1, cy};
    case 3: return {right + 1, bottom + 1};
    case 4: return {cx, bottom + 1};
    case 5: return {left, bottom + 1};
    case 6: return {left, cy};
    default: return {left, top};
    }
}

// Only 0 to 15 name points; 8 to 15 repeat 0 to 7; anything else is (0, 0).
POINT CompassPointOf(std::int16_t k, const JRect& r) {
    if (k < 0 || k > 15) return {0, 0};
    return CompassPoint(k, r.left, r.top, r.right, r.bottom);
}

// The platform arc and pie run counter-clockwise from the end point to the
// start point in the rectangle grown by one to the right and bottom.
template <typename Draw> void ArcShape(const JRect& r, std::int16_t start, std::int16_t end, Draw draw) {
    HDC dc = Dc();
    if (!dc) return;
    POINT s = CompassPointOf(start, r), e = CompassPointOf(end, r);
    // The end point goes in first, so seen by the caller the shape runs clockwise from start to
    // end: 0 to 2 is the top right quarter.
    draw(dc, r.left, r.top, r.right + 1, r.bottom + 1, e.x, e.y, s.x, s.y);
    // One more than the pen's reach, because the shape was drawn in a rectangle one larger to the
    // right and bottom.
    DrewRect(r, PenReach() + 1);
}

void ToPoints(std::uint16_t count, const JPoint* points, POINT* out) {
    for (std::uint16_t i = 0; i < count; ++i) out[i] = {points[i].x, points[i].y};
}

void FillPolygonPoints(HDC dc, std::uint16_t count, const POINT* points) {
    // Without a pen only the inside is painted; an outline is drawn separately by JFramePolygon.
    StockObject noPen(dc, NULL_PEN);
    Polygon(dc, points, count);
}

// Selecting another state for the frame and the current one again.
template <typename Draw> void WithState(JDrawState* frame, Draw draw) {
    // Both switches go through JSelectState, so font, colours, pen and brush all change together,
    // and calls inside draw() see the frame state as the current one.
    JDrawState* own = JCurrentState();
    JSelectState(frame);
    draw();
    JSelectState(own);
}

// A platform polygon wants its own array; the program's polygons are small.
class PolygonPoints {
  public:
    // Room is kept for one point more than given, to repeat the first when closing. Up to 31
    // points therefore fit the inline array of 32; from 32 on the array is allocated, and the
    // destructor tells the two apart by address.
    PolygonPoints(std::uint16_t count, const JPoint* points, bool closed)
        : count_(count), points_(count + 1 <= kInline ? inline_
                                                      : static_cast<POINT*>(JAlloc((count + 1) * sizeof(POINT)))) {
        ToPoints(count, points, points_);
        if (closed && count) points_[count++] = points_[0];
        count_ = count;
    }
    ~PolygonPoints() {
        if (points_ != inline_) JFree(points_);
    }
    PolygonPoints(const PolygonPoints&) = delete;
    PolygonPoints& operator=(const PolygonPoints&) = delete;
    const POINT* data() const { return points_; }
    std::uint16_t count() const { return count_; }

  private:
    static constexpr std::uint16_t kInline = 32;
    POINT inline_[kInline];
    std::uint16_t count_;
    POINT* points_;
};

} // namespace

// The flag is kept as well as the ROP2 mode, and is set even without a context, because JFillRect
// needs it: PatBlt does not follow SetROP2.
void JSetPixelMode(JPixelMode mode) {
    JPortState& port = JCurrentPortState();
    port.notXor = mode == JPixelMode::NotXor;
    if (port.dc) SetROP2(port.dc, port.notXor ? R2_NOTXORPEN : R2_COPYPEN);
}

void JSetPixel(std::int16_t x, std::int16_t y) {
    JDrawState* state = JCurrentState();
    if (state) JSetPixelColour(x, y, state->foreground);
}

void JSetPixelColour(std::int16_t x, std::int16_t y, JColour colour) {
    HDC dc = Dc();
    if (!dc) return;
    JDrawState* state = JCurrentState();
    // The palette-relative form is used only if the current state uses it; without a state the
    // colour goes in its other form.
    SetPixel(dc, x, y, JPortColourOf(colour, state && state->paletteForm));
    DrewRect(x, y, x + 1, y + 1);
}

// Gives a zero-initialised colour when there is no context or the point lies outside the clipping
// region, where GetPixel returns CLR_INVALID.
JColour JGetPixel(std::int16_t x, std::int16_t y) {
    HDC dc = Dc();
    if (!dc) return {};
    COLORREF rgb = GetPixel(dc, x, y);
    return rgb == CLR_INVALID ? JColour{} : JColourFromRgb(rgb);
}

// Both end points are drawn. With a one-pixel pen, from (2, 5) to (6, 5) the way there covers x 2
// to 5 and the way back 6 to 3.
void JDrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // There and back: the platform leaves out a line's last pixel. A line of
    // one point would draw nothing at all that way.
    if (x1 == x2 && y1 == y2) Polyline({{x1, y1}, {x1 + 1, y1}});
    else Polyline({{x1, y1}, {x2, y2}, {x1, y1}});
}

void JDrawHorizontalLine(std::int16_t left, std::int16_t right, std::int16_t y) { JDrawLine(left, y, right, y); }

void JDrawVerticalLine(std::int16_t x, std::int16_t top, std::int16_t bottom) { JDrawLine(x, top, x, bottom); }

// Right and bottom are exclusive, so the line runs one pixel inside them: 0, 0, 10, 5 has its
// corners at x 0 and 9, y 0 and 4. The last pixel the platform leaves out is the starting corner,
// already drawn.
void JFrameRect(const JRect& r) {
    int right = r.right - 1, bottom = r.bottom - 1;
    Polyline({{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}, {r.left, r.top}});
}

void JFrameRectWidth(const JRect& r, std::int16_t width) {
    // Draws nested one-pixel frames inwards and stops when nothing is left inside. A 6 by 6
    // rectangle with width 4 gets three, of 6, 4 and 2 pixels, since at i = 3 the test 6 > 6
    // fails.
    for (std::int16_t i = 0; i < width && r.right - r.left > 2 * i && r.bottom - r.top > 2 * i; ++i)
        JFrameRect(JGrowRect(r, static_cast<std::int16_t>(-i), static_cast<std::int16_t>(-i)));
}

// The screen port's own image takes not-exclusive-or fills directly.
bool FilledOnScreenImage(const JRect& r) {
    const JPortState& port = JCurrentPortState();
    const JDrawState* state = port.state;
    if (!port.notXor || !state || JPortKindOf(port.port) != JPortKind::Screen) return false;
    // A solid fill is passed as resource number 0; other patterns go as the number of their
    // bitmap.
    int pattern = state->pattern == kSolidPattern ? 0 : JPatternResource(state->pattern);
    return JScreenPortNotXorFill(r.left, r.top, r.right, r.bottom, state->plainForeground, state->plainBackground,
                                 pattern);
}

void JFillRect(const JRect& r) {
    HDC dc = Dc();
    if (!dc || r.right <= r.left || r.bottom <= r.top) return;
    // When the screen image has not taken the fill, PatBlt does it with a raster code chosen from
    // the pixel mode. The area is reported below in both cases.
    if (!FilledOnScreenImage(r))
        PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top,
               JCurrentPortState().notXor ? kPatternNotXor : PATCOPY);
    DrewRect(r);
}

// The inside takes the current state's brush and the outline the pen of `frame`; the current state
// is selected again afterwards.
void JFillFrameRect(const JRect& rect, JDrawState* frame) {
    JFillRect(rect);
    WithState(frame, [&] { JFrameRect(rect); });
}

// The platform draws this rectangle by exclusive-or, so a second call with the same rectangle
// removes it.
void JDrawFocusRect(const JRect& r) {
    HDC dc = Dc();
    if (!dc) return;
    RECT rect{r.left, r.top, r.right, r.bottom};
    DrawFocusRect(dc, &rect);
    DrewRect(r);
}

void JFrameRoundRect(const JRect& r, std::int16_t cornerWidth, std::int16_t cornerHeight) {
    HDC dc = Dc();
    if (!dc) return;
    StockObject noBrush(dc, NULL_BRUSH);
    // The platform wants the full width and height of the corner ellipse, hence twice the given
    // values: a corner of 8 by 8 is passed as 16 by 16.
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 2 * cornerWidth, 2 * cornerHeight);
    DrewRect(r);
}

void JFillRoundRect(const JRect& r, std::int16_t cornerWidth, std::int16_t cornerHeight) {
    HDC dc = Dc();
    if (!dc) return;
    // A shape one pixel wide or high has no room for corners and is filled as a plain rectangle.
    if (r.right - r.left == 1 || r.bottom - r.top == 1) {
        JFillRect(r);
        return;
    }
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 2 * cornerWidth, 2 * cornerHeight);
    DrewRect(r);
}

void JThickFrameRoundRect(const JRect& rect, std::int16_t cornerWidth, std::int16_t cornerHeight) {
    JDrawState* state = JCurrentState();
    if (!state) return;
    JSetPenSize(2);
    JFrameRoundRect(rect, cornerWidth, cornerHeight);
    JSetPenSize(1);
}

// Start and end naming the same point, such as 0 and 8, give the whole ellipse.
void JFrameArc(const JRect& rect, std::int16_t start, std::int16_t end) {
    ArcShape(rect, start, end, [](HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        Arc(dc, l, t, r, b, x1, y1, x2, y2);
    });
}

void JFillPie(const JRect& rect, std::int16_t start, std::int16_t end) {
    ArcShape(rect, start, end, [](HDC dc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
        StockObject noPen(dc, NULL_PEN);
        Pie(dc, l, t, r, b, x1, y1, x2, y2);
    });
}

void JFramePolygon(std::uint16_t count, const JPoint* points) {
    HDC dc = Dc();
    if (!dc || !count) return;
    // The platform's Polyline does not join the last point to the first, so the first is repeated:
    // a triangle is passed as four points. JFillPolygon leaves that out because Polygon closes the
    // shape itself.
    PolygonPoints closed(count, points, true);
    ::Polyline(dc, closed.data(), closed.count());
    DrewPoints(closed.count(), closed.data());
}

void JFillPolygon(std::uint16_t count, const JPoint* points) {
    HDC dc = Dc();
    if (!dc || !count) return;
    PolygonPoints open(count, points, false);
    FillPolygonPoints(dc, open.count(), open.data());
    DrewPoints(open.count(), open.data());
}

void JFillFramePolygon(std::uint16_t count, const JPoint* points, JDrawState* frame) {
    // Filled first, so that the outline lies on top of the fill.
    JFillPolygon(count, points);
    WithState(frame, [&] { JFramePolygon(count, points); });
}

// Works only when the current port is a window with a held handle; other ports are left alone.
void JScrollRect(const JRect& r, std::int16_t dx, std::int16_t dy) {
    JWindow* window = JCurrentWindowPort();
    HWND handle = JCurrentPortState().heldWindow;
    if (!window || !handle) return;
    RECT area{r.left, r.top, r.right, r.bottom};
    // The same rectangle is both the part moved and the clip, so nothing is drawn outside it. The
    // strip uncovered joins the window's update region and is painted with the next paint message.
    ScrollWindow(handle, dx, dy, &area, &area);
}
