// The view toolkit in a real framework window: a column of a row, a box and
// a wrapped text, painted where the layout arithmetic puts them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/input/input_routing.h"
#include "platform/input/modifier_keys.h"
#include "platform/windows/window.h"
#include "tests/platform/window_fixture.h"
#include "views/box_view.h"
#include "views/stack_view.h"
#include "views/text_layout.h"
#include "views/view_group.h"

namespace {

// A leaf filled with its style's foreground (black).
JViewClass MakeBlockClass() {
    JViewClass c = JBaseViewClass();
    c.draw = [](JView* v) { JFillRect(JViewRect(v)); };
    return c;
}
const JViewClass blockClass = MakeBlockClass();

constexpr const char* kText = "Views wrap words";
constexpr std::int16_t kTextWidth = 70;

// A leaf with kText wrapped to its width; its natural size is the text's.
JViewClass MakeTextClass() {
    JViewClass c = JBaseViewClass();
    c.setSize = [](JView* v, std::int16_t w, std::int16_t h) {
        JMakeViewCurrent(v);
        JViewSize text = JMeasureText(kText, JJustification::Left, JWrapMode::Words, kTextWidth);
        JBaseSetViewSize(v, w ? w : kTextWidth, h ? h : text.height);
    };
    c.draw = [](JView* v) { JDrawTextBox(JViewRect(v), kText, JJustification::Left, JWrapMode::Words, false); };
    return c;
}
const JViewClass textClass = MakeTextClass();

JView* Block(JView* parent, std::int16_t w, std::int16_t h) {
    JView* v = JNewView(&blockClass, parent);
    JSetViewSize(v, w, h);
    return v;
}

// The window's content as it shows on the screen, read back from the display.
class ScreenShot {
public:
    ScreenShot(HWND window, int width, int height) : width_(width), height_(height), pixels_(width * height) {
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        SelectObject(memory, old);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        GetDIBits(memory, bitmap, 0, height, pixels_.data(), &info, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    bool Dark(int x, int y) const {
        std::uint32_t p = pixels_[y * width_ + x];
        return ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) < 3 * 128;
    }
    // Any dark pixel in [left, right) x [top, bottom).
    bool AnyDark(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Dark(x, y)) return true;
        return false;
    }
    // A portable pixmap for looking at by eye.
    void Save(const char* path) const {
        FILE* f = std::fopen(path, "wb");
        if (!f) return;
        std::fprintf(f, "P6 %d %d 255\n", width_, height_);
        for (std::uint32_t p : pixels_) {
            unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

// The main window on the screen at a known place. A process of its own runs
// these (win.views_on_screen): under Wine without a window manager, a main
// window once minimized by an earlier test stays off the X screen.
class ViewsOnScreen : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PlaceMainWindow(0, 0, 640, 480);
    }
};

using ViewRouting = ViewsOnScreen;

TEST_F(ViewsOnScreen, ColumnOfRowBoxAndTextIsDrawnWhereLayoutPutsIt) {
    JWindow* window = Track(JCreateWindow(nullptr, "Views", kWindowFillBackground, 60, 90, 240, 160));
    JView* column = JNewRootView(&JStackView, window, 3, 3);
    JSetStackLayout(column, JStackOrientation::Column, JStackAlignment::Start);
    JView* row = JNewView(&JStackView, column);
    JView* small = Block(row, 20, 10);
    JView* large = Block(row, 30, 16);
    JFitView(row);
    JView* box = JNewView(&JBoxView, column);
    JView* inBox = Block(box, 12, 8);
    JSetViewPosition(inBox, 5, 4);
    JFitView(box);
    JView* text = JNewView(&textClass, column);
    JFitView(text);
    JFitView(column);
    JSetViewSize(row, JStackContentSize(column).width, 0);
    JShowView(column);
    JShowWindow(window);
    DrainQueue();

    // The arithmetic: the column's frame at (3, 3); its children 2 inside.
    ASSERT_EQ(row->x, 5);
    ASSERT_EQ(row->y, 5);
    ASSERT_EQ(box->y, row->y + row->height + 2);
    ASSERT_EQ(inBox->x, box->x + 2 + 5);
    ASSERT_EQ(text->y, box->y + box->height + 2);

    ScreenShot shot(window->handle, 240, 160);
    if (const char* path = std::getenv("KINTAVO_VIEW_SHOT")) shot.Save(path);

    struct Edge {
        const char* what;
        JView* view;
    } const blocks[] = {{"small block", small}, {"large block", large}, {"block in the box", inBox}};
    for (const Edge& e : blocks) {
        SCOPED_TRACE(e.what);
        JRect r = JViewRect(e.view);
        EXPECT_TRUE(shot.Dark(r.left, r.top));
        EXPECT_TRUE(shot.Dark(r.right - 1, r.bottom - 1));
        EXPECT_FALSE(shot.Dark(r.left - 1, r.top + 1));
        EXPECT_FALSE(shot.Dark(r.right, r.bottom - 2));
    }
    // Frames on the outermost pixels, white just inside.
    for (JView* framed : {column, row, box}) {
        JRect r = JViewRect(framed);
        EXPECT_TRUE(shot.Dark(r.left, r.top + 1));
        EXPECT_TRUE(shot.Dark(r.right - 1, r.bottom - 1));
        EXPECT_FALSE(shot.Dark(r.left + 1, r.top + 1));
    }
    // The text wraps onto more than one line, all inside its view.
    JRect t = JViewRect(text);
    JMakeViewCurrent(text);
    JTextLayout* layout = JLayoutText(kText, JJustification::Left, JWrapMode::Words, kTextWidth);
    ASSERT_GE(JTextLineCount(layout), 2);
    std::int16_t lineHeight = layout->lineAscent + layout->lineDescent;
    JFreeTextLayout(layout);
    EXPECT_TRUE(shot.AnyDark(t.left, t.top, t.right, t.top + lineHeight));
    EXPECT_TRUE(shot.AnyDark(t.left, t.top + lineHeight, t.right, t.top + 2 * lineHeight));
    JRect c = JViewRect(column);
    EXPECT_FALSE(shot.AnyDark(t.right, t.top, c.right - 1, t.bottom));
    // Nothing beyond the column.
    EXPECT_FALSE(shot.AnyDark(c.right, 0, 240, 160));
    EXPECT_FALSE(shot.AnyDark(0, c.bottom, 240, 160));
}

std::vector<std::string> routed;

// A leaf that notes its presses, moves and releases.
JViewClass MakeNotingClass() {
    JViewClass c = blockClass;
    c.mouseDown = [](JView*, std::uint16_t b, std::int16_t x, std::int16_t y) {
        routed.push_back("down " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
    };
    c.mouseMoved = [](JView*, std::int16_t x, std::int16_t y) {
        routed.push_back("moved " + std::to_string(x) + " " + std::to_string(y));
    };
    c.mouseUp = [](JView*, std::uint16_t b, std::int16_t x, std::int16_t y) {
        routed.push_back("up " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
    };
    return c;
}
const JViewClass notingClass = MakeNotingClass();

void WindowDown(JWindow*, std::uint16_t b, std::int16_t x, std::int16_t y) {
    routed.push_back("window down " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
}

TEST_F(ViewRouting, PressesReachTheViewUnderThemThroughTheWindowProcedure) {
    JWindow* window = Track(JCreateWindow(nullptr, "Presses", kWindowFillBackground, 60, 90, 200, 100));
    JSetWindowHandler(window, JWindowEvent::mouseDown, WindowDown);
    JView* row = JNewRootView(&JStackView, window, 0, 0);
    JView* leaf = JNewView(&notingClass, row);
    JSetViewSize(leaf, 20, 20);
    JFitView(row);
    ASSERT_EQ(leaf->x, 2);
    JShowView(row);
    JShowWindowInFront(window);
    JSetActiveWindow(window);
    DrainQueue();
    routed.clear();

    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
    SendMessageA(window->handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 60)); // dragged outside
    SendMessageA(window->handle, WM_LBUTTONUP, 0, MAKELPARAM(150, 60));
    SendMessageA(window->handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50)); // on no view
    SendMessageA(window->handle, WM_LBUTTONUP, 0, MAKELPARAM(100, 50));
    EXPECT_EQ(routed, (std::vector<std::string>{"down 16 5 6", "moved 150 60", "up 16 150 60", "window down 16 100 50"}));
    EXPECT_EQ(JViewGroupOf(row)->trackedChild, nullptr);
}

void WindowKeyDown(JWindow*, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    routed.push_back("window key " + std::to_string(event.character) + " " + std::to_string(event.modifiers) + " " +
                     std::to_string(x) + " " + std::to_string(y));
}

TEST_F(ViewRouting, KeyOverViewWithDefaultKeyDownReachesTheActiveWindow) {
    JWindow* window = Track(JCreateWindow(nullptr, "Keys", kWindowFillBackground, 60, 90, 200, 100));
    JSetWindowHandler(window, JWindowEvent::keyDown, WindowKeyDown);
    JView* row = JNewRootView(&JStackView, window, 0, 0);
    JView* leaf = JNewView(&notingClass, row);
    JSetViewSize(leaf, 20, 20);
    JFitView(row);
    JShowView(row);
    JShowWindowInFront(window);
    JSetActiveWindow(window);
    DrainQueue();
    routed.clear();

    // The row passes the key to the leaf under the mouse; the leaf's class
    // keeps the default, which posts it to the window.
    JStackView.mouseMoved(row, 5, 6);
    JStackView.keyDown(row, JKeyEvent{'k', 'k', kModifierShift}, 5, 6);
    EXPECT_EQ(JViewGroupOf(row)->hoverChild, leaf);
    EXPECT_EQ(routed, (std::vector<std::string>{"moved 5 6", "window key 107 2 5 6"}));
}

} // namespace
