// The recorder's own recording path on the real screen, without its panel:
// the framework's event loop runs the countdown and the recording ticks,
// which grab, difference and encode the area as the program does.
//   record-loop X Y WIDTH HEIGHT PERIOD_MS SECONDS MARK_DIR [GIF] [--spool] [--optimize] [--colours=cube|exact]
//               [--stop-mark]
// Writes MARK_DIR/started at the first frame and MARK_DIR/done with
// "frames seconds cpu_seconds" after SECONDS of recording, or, with
// --stop-mark, as soon as a file MARK_DIR/stop appears, after one more frame
// step (as the recording tick that sees the Stop keys takes its frame
// first). The watch for that file is a task of the bench's own that wakes
// the loop, so measuring runs leave it out. With GIF, stops and
// saves the animation there first, the stream as it is, or with
// --optimize as the Save command writes it (the size pass), and adds the
// save's milliseconds to the line. With --spool the frames are spooled to
// disk as the program spools them (the spool is deleted at the end).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/animation_spool.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "bench/win/bench_marks.h"
#include "capture/capture.h"
#include "core/timers.h"
#include "gif/lzw_encoder.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/framework.h"
#include "platform/windows/desktop.h"
#include "ui/platform_adapters.h"

namespace {

std::string markDir;
const char* gifPath = nullptr;
bool optimize = false;
bool stopMark = false;

bool WriteToFile(void* user, const void* bytes, std::uint32_t count) {
    return std::fwrite(bytes, 1, count, static_cast<FILE*>(user)) == count;
}
double seconds = 20;
DWORD firstFrameTick = 0;
double firstFrameCpu = 0;

bool finished = false;

void Finish(void*) {
    if (finished) return;
    finished = true;
    const double elapsed = (GetTickCount() - firstFrameTick) / 1000.0;
    const double cpu = ProcessCpuSeconds() - firstFrameCpu;
    DWORD saveMs = 0;
    if (gifPath) {
        StopRecording();
        if (FILE* f = std::fopen(gifPath, "wb")) {
            const DWORD start = GetTickCount();
            if (optimize) WriteSmallestAnimation(animationStream, recorderOptions.explorerCompatible, WriteToFile, f);
            else SaveAnimation(animationStream, WriteToFile, f);
            std::fclose(f);
            saveMs = GetTickCount() - start;
        }
    }
    char text[128];
    if (gifPath)
        std::snprintf(text, sizeof text, "%ld %.3f %.3f %lu\n", long(FrameCount()), elapsed, cpu,
                      static_cast<unsigned long>(saveMs));
    else
        std::snprintf(text, sizeof text, "%ld %.3f %.3f\n", long(FrameCount()), elapsed, cpu);
    WriteMark((markDir + "/done").c_str(), text);
    SpoolDiscard();
    JStopEventLoop();
}

// Only with --stop-mark (the scenarios stop the recording so): the watch
// wakes the loop between frames, a cost that is the bench's, not the
// recorder's.
constexpr std::int32_t kStopWatchMs = 100;

void WatchStopMark(void*) {
    if (GetFileAttributesA((markDir + "/stop").c_str()) == INVALID_FILE_ATTRIBUTES) {
        JScheduleTask(WatchStopMark, nullptr, kStopWatchMs);
        return;
    }
    FrameStep(false);
    Finish(nullptr);
}

// Waits for the first frame, then measures for `seconds` or until the stop mark.
void WatchFirstFrame(void*) {
    if (FrameCount() == 0) {
        JScheduleTask(WatchFirstFrame, nullptr, 5);
        return;
    }
    firstFrameTick = GetTickCount();
    firstFrameCpu = ProcessCpuSeconds();
    WriteMark((markDir + "/started").c_str(), "1\n");
    JScheduleTask(Finish, nullptr, static_cast<std::int32_t>(seconds * 1000));
    if (stopMark) JScheduleTask(WatchStopMark, nullptr, kStopWatchMs);
}

} // namespace

int main(int argc, char** argv) {
    // The flags may stand anywhere; the other arguments keep their places.
    bool spool = false, exact = false;
    for (int i = 1; i < argc;) {
        const std::string arg = argv[i];
        const bool colours = arg.rfind("--colours=", 0) == 0;
        bool* flag = arg == "--spool"       ? &spool
                     : arg == "--optimize"  ? &optimize
                     : arg == "--stop-mark" ? &stopMark
                                            : nullptr;
        if (!flag && !colours) {
            ++i;
            continue;
        }
        if (colours) exact = arg == "--colours=exact";
        else *flag = true;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
    }
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr, "usage: record-loop X Y WIDTH HEIGHT PERIOD_MS SECONDS MARK_DIR [GIF] [--spool] [--optimize] "
                             "[--colours=cube|exact] [--stop-mark]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const int period = std::atoi(argv[5]);
    seconds = std::atof(argv[6]);
    markDir = argv[7];
    if (argc == 9) gifPath = argv[8];

    JStartFramework(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNOACTIVATE);
    // Only the screen below is filmed: the main window stays out of sight.
    ShowWindow(JTheDesktop()->mainWindow, SW_HIDE);
    LzwAllocate();
    Reset(animationStream);
    InitCaptureTables();
    WatchRecordingDepth();
    if (spool) InstallSpoolPlatform();
    SetCaptureArea(JRectFromSize(x, y, w, h));
    recorderOptions.framePeriodMs = static_cast<std::uint16_t>(period);
    recorderOptions.exactColours = exact;
    JEventLoop().commandLineHandled = true;
    StartRecording();
    JScheduleTask(WatchFirstFrame, nullptr, 0);
    JRunEventLoop();
    JEndFramework();
    return 0;
}
