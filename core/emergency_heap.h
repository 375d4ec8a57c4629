// A heap of last resort: a block taken at start that the out-of-memory
// alert allocates from once the platform's heap has run dry, so that
// showing the alert needs nothing the exhausted heap would have to give.
#pragma once

#include <cstdint>

// Takes `bytes` from the memory manager now and keeps them for the fatal
// path; a second call does nothing.
void JReserveEmergencyHeap(std::int32_t bytes);

// From now on every allocation is served from the reserved block (its
// released blocks are served again; blocks from before are released and
// resized by the platform's heap as usual). Without a reserved block
// nothing changes.
void JUseEmergencyHeap();

// Gives the reserved block back (before the switch only; the tests).
void JDropEmergencyHeap();

// Bytes of the reserved block still free (0 without one).
std::int32_t JEmergencyHeapLeft();
