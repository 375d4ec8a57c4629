/*
 * Gives tests a bitmap to draw on and read back, and a popup of one flat colour on the screen.
 * Pixels are read from the current port, so a canvas must be current when it is read; making it
 * current again also erases it. The popup paints itself from a brush kept in its window's user
 * data.
 */
#include "tests/platform/graphics_test_support.h"

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"

Canvas::Canvas(short width, short height, bool colour) : bitmap_(JNewBitmap(width, height, colour)) { MakeCurrent(); }

Canvas::~Canvas() {
    // The port goes first, as it draws on the bitmap freed next.
    JReleasePort();
    JFreeBitmap(bitmap_);
}

void Canvas::MakeCurrent() {
    JMakeBitmapPortCurrent(bitmap_);
    // The fill comes out white in the inverse state; the default state is put back for the test's
    // own drawing.
    JSelectState(JStates().inverseState);
    JFillRect(JBitmapBounds(bitmap_));
    JSelectState(JStates().defaultState);
}

bool Canvas::Black(int x, int y) const {
    return JGetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == JBasicColour(0);
}

namespace {

constexpr const char* kColourClass = "KintavoColourWindow";

LRESULT CALLBACK ColourProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

ColourWindow::ColourWindow(int x, int y, int width, int height, COLORREF colour) : brush_(CreateSolidBrush(colour)) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ColourProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kColourClass;
        registered = RegisterClassA(&windowClass) != 0;
    }
    record_.handle = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kColourClass, "", WS_POPUP, x, y, width, height,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Must precede ShowWindow, because painting takes its brush from here.
    SetWindowLongPtrA(record_.handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(brush_));
    ShowWindow(record_.handle, SW_SHOWNOACTIVATE);
    UpdateWindow(record_.handle);
    PumpMessages();
}

ColourWindow::~ColourWindow() {
    // Another port that is current is left alone.
    if (JCurrentPort() == &record_) JReleasePort();
    DestroyWindow(record_.handle);
    // Deleted after the window, which paints with it.
    DeleteObject(brush_);
    PumpMessages();
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}
