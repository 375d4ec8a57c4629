// The screen grab on the real screen (an Xvfb display under Wine in the
// test runs): known colours painted by a window of ours come back at the
// display's depth, rows land where asked, and the cursor is drawn with its
// hot spot and clipped at the area's edge.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "capture/capture.h"
#include "core/dib_image.h"
#include "core/platform_seam.h"
#include "platform/graphics/dib_rows.h"
#include "platform/screen/screen_grab.h"

namespace {

// Pure colours that every palette display has among its static entries.
constexpr COLORREF kQuadrants[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
constexpr int kPatternLeft = 200, kPatternTop = 150, kPatternSize = 64;

LRESULT CALLBACK PatternProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const int half = kPatternSize / 2;
    for (int i = 0; i < 4; ++i) {
        RECT r{(i & 1) * half, (i >> 1) * half, (i & 1) * half + half, (i >> 1) * half + half};
        HBRUSH brush = CreateSolidBrush(kQuadrants[i]);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    EndPaint(window, &paint);
    return 0;
}

// A topmost window of four coloured quadrants, 64 by 64, at (200, 150)
// unless told, showing the system cursor `cursor` (a class of its own each).
class PatternWindow {
  public:
    explicit PatternWindow(int left = kPatternLeft, int top = kPatternTop, LPCSTR cursor = IDC_ARROW) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = PatternProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, cursor);
        std::snprintf(className_, sizeof className_, "KintavoGrabPattern%u",
                      static_cast<unsigned>(reinterpret_cast<UINT_PTR>(cursor)));
        windowClass.lpszClassName = className_;
        RegisterClassA(&windowClass);
        handle_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className_, "", WS_POPUP | WS_VISIBLE, left, top,
                                  kPatternSize, kPatternSize, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        UpdateWindow(handle_);
    }
    ~PatternWindow() {
        DestroyWindow(handle_);
        UnregisterClassA(className_, GetModuleHandleA(nullptr));
    }
    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

  private:
    char className_[40];
    HWND handle_;
};

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb Expected(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// The colour of picture pixel (x, y) of an image grabbed at the display's
// depth (y = 0 is the top line).
Rgb ColourAt(const JDibImage& image, const std::uint8_t* systemPalette, int x, int y) {
    const std::uint8_t* row = image.pixels + std::size_t(image.height - 1 - y) * JDibRowBytes(image);
    if (image.bitsPerPixel == 24) return {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    const std::uint8_t* entry = systemPalette + 3 * row[x];
    return {entry[0], entry[1], entry[2]};
}

class ScreenGrab : public testing::Test {
  protected:
    void SetUp() override {
        const JPlatformSeam& seam = JSeam();
        palette_ = seam.displayDepth(seam.user) == 8;
        if (palette_) {
            ASSERT_EQ(seam.systemPalette(seam.user, 0, 256, systemPalette_), 256);
        }
        bits_ = palette_ ? 8 : 24;
    }
    void TearDown() override { JReleaseScreenGrab(); }

    // Grabs until the pattern window shows (the window system paints it a
    // little later), for at most five seconds.
    bool GrabShownPattern(JDibImage& image, int x, int y) {
        DWORD start = GetTickCount();
        do {
            Pump();
            if (JSeam().grabScreen(JSeam().user, x, y, false, &image) &&
                ColourAt(image, systemPalette_, kPatternLeft - x + 1, kPatternTop - y + 1) == Expected(kQuadrants[0]))
                return true;
            Sleep(20);
        } while (GetTickCount() - start < 5000);
        return false;
    }

    bool palette_ = false;
    int bits_ = 24;
    std::uint8_t systemPalette_[768]{};
};

// Pixels where two grabs of one size differ.
std::vector<POINT> Differences(const JDibImage& a, const JDibImage& b) {
    std::vector<POINT> points;
    const std::uint32_t rowBytes = JDibRowBytes(a);
    const int bytesPerPixel = a.bitsPerPixel / 8;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            std::size_t at = std::size_t(a.height - 1 - y) * rowBytes + std::size_t(x) * bytesPerPixel;
            if (std::memcmp(a.pixels + at, b.pixels + at, bytesPerPixel) != 0) points.push_back({x, y});
        }
    return points;
}

} // namespace

TEST_F(ScreenGrab, ReadsTheScreenAtTheDisplaysDepth) {
    PatternWindow window;
    // The area starts 10 pixels left of and 20 above the pattern.
    JDibImage* image = JNewDibImage(100, 90, bits_);
    ASSERT_TRUE(GrabShownPattern(*image, kPatternLeft - 10, kPatternTop - 20));
    const int half = kPatternSize / 2;
    for (int i = 0; i < 4; ++i) {
        int x = 10 + (i & 1) * half, y = 20 + (i >> 1) * half;
        // Every corner of every quadrant, so an off-by-one row or column shows.
        for (int corner = 0; corner < 4; ++corner) {
            int cx = x + (corner & 1) * (half - 1), cy = y + (corner >> 1) * (half - 1);
            EXPECT_EQ(ColourAt(*image, systemPalette_, cx, cy), Expected(kQuadrants[i]))
                << "quadrant " << i << " at (" << cx << ", " << cy << ")";
        }
    }
    JFreeDibImage(image);
}

TEST_F(ScreenGrab, ThePipelineTakesTheSameColoursThroughTheSeam) {
    PatternWindow window;
    JDibImage* image = JNewDibImage(kPatternSize, kPatternSize, bits_);
    ASSERT_TRUE(GrabShownPattern(*image, kPatternLeft, kPatternTop));
    animationMode = CaptureMode::NoMode;
    depthState = DepthState::Unknown;
    ASSERT_EQ(CheckRecordingDepth(), DepthState::Allowed);
    // The same pixels decide the cube index (24-bit) or are the index (8-bit).
    Rgb topLeft = ColourAt(*image, systemPalette_, 0, 0);
    EXPECT_EQ(topLeft, Expected(kQuadrants[0]));
    if (palette_) {
        const std::uint8_t index = image->pixels[std::size_t(image->height - 1) * JDibRowBytes(*image)];
        EXPECT_EQ(Rgb(systemPalette_[3 * index], systemPalette_[3 * index + 1], systemPalette_[3 * index + 2]),
                  Expected(kQuadrants[0]));
    }
    JFreeDibImage(image);
}

TEST_F(ScreenGrab, FailsWithoutTouchingAnEmptyImage) {
    JDibImage* image = JNewDibImage(0, 5, bits_);
    EXPECT_FALSE(JSeam().grabScreen(JSeam().user, 0, 0, false, image));
    EXPECT_FALSE(JSeam().grabScreen(JSeam().user, 0, 0, false, nullptr));
    JFreeDibImage(image);
}

// A bitmap of eight rows, row r filled with grey 10 * r + 10 (distinct per row).
class RowSource {
  public:
    static constexpr int kWidth = 8, kHeight = 8;
    RowSource() {
        HDC screen = GetDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap_);
        for (int r = 0; r < kHeight; ++r) {
            RECT line{0, r, kWidth, r + 1};
            // Black and white alternate by row, so the 1-bit read sees the rows too.
            HBRUSH brush = CreateSolidBrush(r & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0));
            FillRect(dc, &line, brush);
            DeleteObject(brush);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
    ~RowSource() { DeleteObject(bitmap_); }
    RowSource(const RowSource&) = delete;
    RowSource& operator=(const RowSource&) = delete;
    JDibSource source() const { return {bitmap_, kWidth, kHeight, nullptr}; }

  private:
    HBITMAP bitmap_;
};

struct RowCase {
    int imageHeight, firstImageRow, firstBitmapRow, lineCount;
    bool reads;
};

constexpr RowCase kRowCases[] = {
    {8, 0, 0, 8, true},   // the whole bitmap
    {4, 0, 2, 4, true},   // bitmap rows 2 to 5 into a smaller image
    {6, 2, 4, 4, true},   // into the image's upper rows
    {8, 0, 5, 4, false},  // past the bitmap's bottom
    {4, 1, 0, 4, false},  // past the image's top
    {8, 0, -1, 2, false}, // before the bitmap's top
    {8, 0, 0, 0, false},  // nothing to read
};

TEST(DibRows, ReadOnlyInsideBothPicturesAndCountFromTheTop) {
    RowSource rows;
    for (int bits : {1, 24}) {
        for (const RowCase& c : kRowCases) {
            JDibImage* image = JNewDibImage(RowSource::kWidth, static_cast<std::int16_t>(c.imageHeight), bits);
            std::memset(image->pixels, 0x5A, JDibRowBytes(*image) * image->height);
            EXPECT_EQ(JReadDibRows(*image, c.firstImageRow, rows.source(), c.firstBitmapRow, c.lineCount), c.reads)
                << bits << "-bit, bitmap row " << c.firstBitmapRow << ", " << c.lineCount << " lines";
            for (int memoryRow = 0; memoryRow < image->height; ++memoryRow) {
                const std::uint8_t* row = image->pixels + std::size_t(memoryRow) * JDibRowBytes(*image);
                int k = memoryRow - c.firstImageRow; // memory rows run bottom-up
                bool written = c.reads && k >= 0 && k < c.lineCount;
                if (!written) {
                    EXPECT_EQ(row[0], 0x5A) << "memory row " << memoryRow << " was touched";
                    continue;
                }
                int bitmapRow = c.firstBitmapRow + c.lineCount - 1 - k;
                bool white = bitmapRow & 1;
                std::uint8_t expected = bits == 1 ? (white ? 0xFF : 0x00) : (white ? 255 : 0);
                EXPECT_EQ(row[0], expected) << bits << "-bit memory row " << memoryRow;
            }
            JFreeDibImage(image);
        }
    }
    JDibImage* wide = JNewDibImage(RowSource::kWidth + 1, 8, 24);
    EXPECT_FALSE(JReadDibRows(*wide, 0, rows.source(), 0, 8)) << "widths differ";
    JFreeDibImage(wide);
}

TEST_F(ScreenGrab, CursorIsDrawnAtItsHotSpotAndClippedAtTheEdge) {
    PatternWindow window;
    JDibImage* plain = JNewDibImage(kPatternSize, kPatternSize, bits_);
    JDibImage* withCursor = JNewDibImage(kPatternSize, kPatternSize, bits_);
    ASSERT_TRUE(GrabShownPattern(*plain, kPatternLeft, kPatternTop));

    // The arrow's hot spot is its tip: what is drawn lies right of and below it.
    struct Place {
        int x, y; // cursor position in the area
    };
    for (Place p : {Place{20, 20}, Place{kPatternSize - 3, kPatternSize - 3}}) {
        ASSERT_TRUE(SetCursorPos(kPatternLeft + p.x, kPatternTop + p.y));
        Pump();
        ASSERT_TRUE(JSeam().grabScreen(JSeam().user, kPatternLeft, kPatternTop, false, plain));
        ASSERT_TRUE(JSeam().grabScreen(JSeam().user, kPatternLeft, kPatternTop, true, withCursor));
        std::vector<POINT> changed = Differences(*plain, *withCursor);
        ASSERT_FALSE(changed.empty()) << "no cursor drawn at (" << p.x << ", " << p.y << ")";
        bool atTip = false;
        for (POINT q : changed) {
            EXPECT_GE(q.x, p.x - 2);
            EXPECT_GE(q.y, p.y - 2);
            atTip = atTip || (q.x <= p.x + 1 && q.y <= p.y + 1);
        }
        EXPECT_TRUE(atTip) << "the drawn shape does not begin at the hot spot";
        if (p.x > kPatternSize / 2) {
            EXPECT_LT(changed.size(), 20u) << "the cursor past the edge was not clipped";
        }
    }
    JFreeDibImage(plain);
    JFreeDibImage(withCursor);
}

// A hot spot just left of and above the area leaves the rest of the arrow
// inside it, and that part is drawn.
TEST_F(ScreenGrab, CursorWhoseHotSpotLiesOutsideTheAreaIsDrawnWhereItReachesIn) {
    PatternWindow window;
    constexpr int kInset = 10, kSize = kPatternSize - kInset;
    const int left = kPatternLeft + kInset, top = kPatternTop + kInset;
    JDibImage* plain = JNewDibImage(kSize, kSize, bits_);
    JDibImage* withCursor = JNewDibImage(kSize, kSize, bits_);
    ASSERT_TRUE(GrabShownPattern(*plain, kPatternLeft, kPatternTop));
    ASSERT_TRUE(SetCursorPos(left - 3, top - 3));
    Pump();
    ASSERT_TRUE(JSeam().grabScreen(JSeam().user, left, top, false, plain));
    ASSERT_TRUE(JSeam().grabScreen(JSeam().user, left, top, true, withCursor));
    EXPECT_FALSE(Differences(*plain, *withCursor).empty());
    JFreeDibImage(plain);
    JFreeDibImage(withCursor);
}

// Waits, pumping, until the cursor shown is `cursor`, for at most five
// seconds (the window system sets a window's cursor once it has seen the
// pointer arrive over it).
bool CursorBecomes(HCURSOR cursor) {
    const DWORD start = GetTickCount();
    do {
        Pump();
        CURSORINFO info{};
        info.cbSize = sizeof info;
        if (GetCursorInfo(&info) && info.hCursor == cursor) return true;
        Sleep(10);
    } while (GetTickCount() - start < 5000);
    return false;
}

// The shape drawn is the one shown now, in turn: the cross over one window
// is centred on its hot spot, the arrow over the other begins at it. Ends
// on the arrow, which Wine goes on reporting over no window of ours.
TEST_F(ScreenGrab, DrawnCursorFollowsTheShapeShown) {
    constexpr int kCrossLeft = kPatternLeft + 2 * kPatternSize, kAt = kPatternSize / 2;
    PatternWindow arrowWindow;
    PatternWindow crossWindow(kCrossLeft, kPatternTop, IDC_CROSS);
    JDibImage* plain = JNewDibImage(kPatternSize, kPatternSize, bits_);
    JDibImage* withCursor = JNewDibImage(kPatternSize, kPatternSize, bits_);
    ASSERT_TRUE(GrabShownPattern(*plain, kPatternLeft, kPatternTop));
    for (int left : {kPatternLeft, kCrossLeft, kPatternLeft}) {
        const bool cross = left == kCrossLeft;
        ASSERT_TRUE(SetCursorPos(left + kAt, kPatternTop + kAt));
        ASSERT_TRUE(CursorBecomes(LoadCursorA(nullptr, cross ? IDC_CROSS : IDC_ARROW)));
        ASSERT_TRUE(JSeam().grabScreen(JSeam().user, left, kPatternTop, false, plain));
        ASSERT_TRUE(JSeam().grabScreen(JSeam().user, left, kPatternTop, true, withCursor));
        const std::vector<POINT> changed = Differences(*plain, *withCursor);
        ASSERT_FALSE(changed.empty());
        bool leftOf = false, above = false;
        for (POINT q : changed) {
            leftOf = leftOf || q.x < kAt - 2;
            above = above || q.y < kAt - 2;
        }
        EXPECT_EQ(leftOf && above, cross) << (cross ? "the cross is not centred on its hot spot"
                                                    : "the arrow does not begin at its hot spot");
    }
    JFreeDibImage(plain);
    JFreeDibImage(withCursor);
}

// Over no window of this program Wine reports a showing cursor without a
// shape; the standard arrow stands in for it.
TEST_F(ScreenGrab, CursorOverOtherWindowsIsStillDrawn) {
    constexpr int kLeft = 500, kTop = 400, kSize = 48;
    JDibImage* plain = JNewDibImage(kSize, kSize, bits_);
    JDibImage* withCursor = JNewDibImage(kSize, kSize, bits_);
    ASSERT_TRUE(SetCursorPos(kLeft + 10, kTop + 10));
    Pump();
    ASSERT_TRUE(JSeam().grabScreen(JSeam().user, kLeft, kTop, false, plain));
    ASSERT_TRUE(JSeam().grabScreen(JSeam().user, kLeft, kTop, true, withCursor));
    std::vector<POINT> changed = Differences(*plain, *withCursor);
    EXPECT_GT(changed.size(), 20u);
    for (POINT q : changed) {
        EXPECT_GE(q.x, 8);
        EXPECT_GE(q.y, 8);
    }
    JFreeDibImage(plain);
    JFreeDibImage(withCursor);
}
