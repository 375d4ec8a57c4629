// kintavo-screen-probe: the framework's screen port driven line by line from
// standard input, for the screen-layer scenario and the outline benchmark.
// Every command answers one line ("ok ..." or "error ...") when done.
//
//   outline L T R B PHASE     toggle the four outline bands of (L, T, R, B)
//                             with the stripe patterns of PHASE
//   march L T R B MS LAYOUT SECONDS
//                             run the event loop for SECONDS while the
//                             outline marches one step every MS, the layer
//                             shown as "bands" or "whole"
//   idle SECONDS              run the event loop for SECONDS with nothing to do
//   save L T R B              copy that part of the screen port aside
//   picture N X Y             draw picture N (one-bit) at (X, Y)
//   restore                   copy the saved part back and forget it
//   desktop X Y W H FILE      read the desktop (the real screen) into FILE
//                             as a binary PPM
//   layers                    the number of layer windows shown
//   quit
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/timers.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/desktop.h"

namespace {

constexpr UINT kCommandArrived = WM_APP + 1;

JDrawState* outlineState = nullptr;
JBitmap* savedUnder = nullptr;
JRect savedRect{};

// The four bands of (L, T, R, B) toggled with patterns 75 + ((phase + i) & 7)
// for each i of `offsets`, as the recorder's outline does it.
void ToggleBands(const JRect& r, int phase, std::initializer_list<int> offsets) {
    JMakeScreenPortCurrent();
    JSelectState(outlineState);
    JSetPixelMode(JPixelMode::NotXor);
    const JRect bands[] = {
        {r.top, r.left, r.bottom, static_cast<std::int16_t>(r.left + 1)},
        {r.top, static_cast<std::int16_t>(r.right - 1), r.bottom, r.right},
        {r.top, static_cast<std::int16_t>(r.left + 1), static_cast<std::int16_t>(r.top + 1),
         static_cast<std::int16_t>(r.right - 1)},
        {static_cast<std::int16_t>(r.bottom - 1), static_cast<std::int16_t>(r.left + 1), r.bottom,
         static_cast<std::int16_t>(r.right - 1)},
    };
    for (int i : offsets) {
        JSetPattern(75 + ((phase + i) & 7));
        for (const JRect& band : bands) JFillRect(band);
    }
    JSetPixelMode(JPixelMode::Copy);
    JReleasePort();
}

struct March {
    JRect rect;
    int phase;
    std::int32_t period;
    JTimerTask* task;
};

// One step: the pattern at the phase in, the one four further out.
void MarchStep(void* data) {
    auto* march = static_cast<March*>(data);
    ToggleBands(march->rect, march->phase, {0, 4});
    march->phase = (march->phase + 1) & 7;
    march->task = JScheduleTask(MarchStep, march, march->period);
}

bool WritePpm(const char* path, JBitmap* bitmap) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), bitmap->width, -bitmap->height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    int stride = (bitmap->width * 3 + 3) & ~3;
    std::string rows(static_cast<std::size_t>(stride) * bitmap->height, '\0');
    HDC dc = CreateCompatibleDC(nullptr);
    int read = GetDIBits(dc, bitmap->handle, 0, bitmap->height, rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (read != bitmap->height) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", bitmap->width, bitmap->height);
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            const char* bgr = rows.data() + static_cast<std::size_t>(y) * stride + 3 * x;
            char rgb[3] = {bgr[2], bgr[1], bgr[0]};
            std::fwrite(rgb, 1, 3, file);
        }
    return std::fclose(file) == 0;
}

JRect RectOf(int l, int t, int r, int b) {
    return {static_cast<std::int16_t>(t), static_cast<std::int16_t>(l), static_cast<std::int16_t>(b),
            static_cast<std::int16_t>(r)};
}

std::string Run(const char* line) {
    int l, t, r, b, n, ms, seconds;
    char word[16] = {}, path[260] = {};
    if (std::sscanf(line, "outline %d %d %d %d %d", &l, &t, &r, &b, &n) == 5) {
        ToggleBands(RectOf(l, t, r, b), n, {4, 5, 6, 7});
        return "ok";
    }
    if (std::sscanf(line, "march %d %d %d %d %d %15s %d", &l, &t, &r, &b, &ms, word, &seconds) == 7) {
        JSetScreenLayout(std::strcmp(word, "whole") == 0 ? JScreenLayout::WholeScreen : JScreenLayout::Bands);
        March march{RectOf(l, t, r, b), 0, ms, nullptr};
        ToggleBands(march.rect, 0, {4, 5, 6, 7});
        march.task = JScheduleTask(MarchStep, &march, ms);
        DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
        while (static_cast<std::int32_t>(GetTickCount() - end) < 0) JEventPass(nullptr);
        JCancelTask(march.task);
        ToggleBands(march.rect, march.phase, {4, 5, 6, 7});
        JSetScreenLayout(JScreenLayout::Bands);
        return "ok";
    }
    if (std::sscanf(line, "idle %d", &seconds) == 1) {
        DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
        while (static_cast<std::int32_t>(GetTickCount() - end) < 0) JEventPass(nullptr);
        return "ok";
    }
    if (std::sscanf(line, "save %d %d %d %d", &l, &t, &r, &b) == 4) {
        savedRect = RectOf(l, t, r, b);
        savedUnder = JNewBitmap(static_cast<std::int16_t>(r - l), static_cast<std::int16_t>(b - t), true);
        JMakeBitmapPortCurrent(savedUnder);
        JSelectState(JStates().defaultState);
        JCopyBits(JScreenPort(), savedRect, JBitmapBounds(savedUnder), JTransferMode::Copy);
        JReleasePort();
        return savedUnder ? "ok" : "error no bitmap";
    }
    if (std::sscanf(line, "picture %d %d %d", &n, &l, &t) == 3) {
        JBitmap* picture = JLoadOneBitBitmap(n);
        if (!picture) return "error no picture";
        JMakeScreenPortCurrent();
        JSelectState(JStates().defaultState);
        JCopyBits(picture, JBitmapBounds(picture), RectOf(l, t, l + picture->width, t + picture->height),
                  JTransferMode::Copy);
        JReleasePort();
        JFreeBitmap(picture);
        return "ok";
    }
    if (std::strncmp(line, "restore", 7) == 0) {
        if (!savedUnder) return "error nothing saved";
        JMakeScreenPortCurrent();
        JSelectState(JStates().defaultState);
        JCopyBits(savedUnder, JBitmapBounds(savedUnder), savedRect, JTransferMode::Copy);
        JReleasePort();
        JFreeBitmap(savedUnder);
        savedUnder = nullptr;
        return "ok";
    }
    if (std::sscanf(line, "desktop %d %d %d %d %259s", &l, &t, &r, &b, path) == 5) {
        JBitmap* copy = JNewBitmap(static_cast<std::int16_t>(r), static_cast<std::int16_t>(b), true);
        const JDesktop* d = JTheDesktop();
        JMakeBitmapPortCurrent(copy);
        JSelectState(JStates().defaultState);
        JCopyBits(d, RectOf(l - d->originX, t - d->originY, l - d->originX + r, t - d->originY + b),
                  JBitmapBounds(copy), JTransferMode::Copy);
        JReleasePort();
        bool written = WritePpm(path, copy);
        JFreeBitmap(copy);
        return written ? "ok" : "error not written";
    }
    if (std::strncmp(line, "layers", 6) == 0) return "ok " + std::to_string(JShownScreenLayerWindows());
    return "error unknown command";
}

HANDLE answered = nullptr;

DWORD WINAPI ReadCommands(void* mainThread) {
    static char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        PostThreadMessageA(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), kCommandArrived, 0,
                           reinterpret_cast<LPARAM>(line));
        // One line at a time: the main thread answers before the next is read.
        WaitForSingleObject(answered, INFINITE);
    }
    PostThreadMessageA(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), WM_QUIT, 0, 0);
    return 0;
}

} // namespace

int main() {
    JStartFramework(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_HIDE);
    outlineState = JNewState();
    DWORD self = GetCurrentThreadId();
    answered = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CreateThread(nullptr, 0, ReadCommands, reinterpret_cast<void*>(static_cast<UINT_PTR>(self)), 0, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == nullptr && message.message == kCommandArrived) {
            auto* line = reinterpret_cast<char*>(message.lParam);
            bool quit = std::strncmp(line, "quit", 4) == 0;
            std::string answer = quit ? "ok" : Run(line);
            std::printf("%s\n", answer.c_str());
            std::fflush(stdout);
            SetEvent(answered);
            if (quit) break;
            continue;
        }
        DispatchMessageA(&message);
    }
    JEndFramework();
    return 0;
}
