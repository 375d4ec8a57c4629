#include "platform/user_feedback.h"

#include <windows.h>

void JBeep() { MessageBeep(0xFFFFFFFFu); }

void JBlockingWait(std::uint32_t ms) {
    const DWORD start = GetTickCount();
    // Sleep may wake early; the tick decides.
    for (DWORD passed = 0; passed < ms; passed = GetTickCount() - start) Sleep(ms - passed);
}
