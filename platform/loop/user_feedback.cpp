#include "platform/loop/user_feedback.h"

#include <windows.h>

#include "platform/screen/screen_port.h"

void JBeep() { MessageBeep(0xFFFFFFFFu); }

// Serves no event, but lets the screen layer's windows paint in short
// slices: a picture shown just before the wait (the pause picture) would
// otherwise never reach the screen, since its window is mapped and exposed
// only while messages are looked at.
void JBlockingWait(std::uint32_t ms) {
    constexpr DWORD kSliceMs = 10;
    const DWORD start = GetTickCount();
    // Sleep may wake early; the tick decides.
    for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) {
        JPaintScreenLayerNow();
        Sleep(ms - passed < kSliceMs ? ms - passed : kSliceMs);
    }
}
