// The simple beep and a wait that serves no events.
#pragma once

#include <cstdint>

void JBeep();

// Returns once `ms` milliseconds of the system tick have passed; no message
// is served and no timer task runs meanwhile.
void JBlockingWait(std::uint32_t ms);
