// The recorder's out-of-memory alert, the memory manager's fatal hook.
#pragma once

#include <cstdint>

// Installs ShowOutOfMemory as the fatal hook, with everything it needs made
// ready now: its texts loaded and a block of memory kept aside for the
// alert to be built from once the heap is exhausted.
void InstallOutOfMemoryAlert();

// The hook: a beep, then "Out of Memory" with "Ok" and "More Info"; "More
// Info" shows the explanation with a single "Ok". The program ends after it.
void ShowOutOfMemory(void* userData, std::int16_t count);
