// The floor under the recorder's cost: the same screen copy and row read
// (the platform seam's grab, without the cursor) at the same rate, nothing
// else.
//   grab-loop X Y WIDTH HEIGHT PERIOD_MS SECONDS MARK_DIR
// Writes MARK_DIR/started and MARK_DIR/done with "grabs seconds cpu_seconds".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/win/bench_marks.h"
#include "core/dib_image.h"
#include "core/platform_seam.h"
#include "platform/loop/platform_seam_win.h"

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: grab-loop X Y WIDTH HEIGHT PERIOD_MS SECONDS MARK_DIR\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const DWORD period = std::strtoul(argv[5], nullptr, 10);
    const double seconds = std::atof(argv[6]);
    const std::string markDir = argv[7];

    JInstallWindowsSeam();
    timeBeginPeriod(1);
    const JPlatformSeam& seam = JSeam();
    const int bits = seam.displayDepth(seam.user) == 8 ? 8 : 24;
    JDibImage* image = JNewDibImage(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), bits);
    seam.grabScreen(seam.user, x, y, false, image); // the offscreen is made once, as in a recording

    WriteMark((markDir + "/started").c_str(), "1\n");
    const DWORD start = GetTickCount();
    const double cpu0 = ProcessCpuSeconds();
    long grabs = 0;
    DWORD next = start;
    while (GetTickCount() - start < DWORD(seconds * 1000)) {
        seam.grabScreen(seam.user, x, y, false, image);
        ++grabs;
        next += period;
        const DWORD now = GetTickCount();
        // Like the recorder's tick: a late grab makes the next one due at once.
        if (LONG(next - now) > 0) Sleep(next - now);
        else next = now;
    }
    char text[128];
    std::snprintf(text, sizeof text, "%ld %.3f %.3f\n", grabs, (GetTickCount() - start) / 1000.0,
                  ProcessCpuSeconds() - cpu0);
    WriteMark((markDir + "/done").c_str(), text);
    JFreeDibImage(image);
    timeEndPeriod(1);
    return 0;
}
