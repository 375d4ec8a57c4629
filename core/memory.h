// The memory manager: every block of the program comes from here. Allocation
// never reports failure; when the heap is exhausted after one retry the fatal
// hook runs once and the process ends. A temporary pool, marked and released
// by every event-loop pass, frees short-lived blocks without explicit calls.
#pragma once

#include <cstdint>

// A block of at least `size` bytes, not cleared. A size the heap cannot meet
// (negative sizes included) ends the program through JFatalExit.
void* JAlloc(std::int32_t size);

// JAlloc for the one request the program can live without (the animation
// stream's next block): asked again once like every request, but null,
// not the end of the program, when the heap still cannot meet it.
void* JTryAlloc(std::int32_t size);

// `block` resized to `size` bytes, possibly moved, contents kept up to the
// smaller size. A null block is allocated anew.
void* JRealloc(void* block, std::int32_t size);

// Gives `block` back to the heap; null does nothing.
void JFree(void* block);

// JAlloc, with the block pushed onto the temporary pool: it is released by
// the JTempRelease that closes the innermost open mark.
void* JTempAlloc(std::int32_t size);

// Pushes an existing block (views and windows hand their records over this
// way when disposed); null entries are allowed and skipped on release.
void JTempAdopt(void* block);

// Opens a scope of temporaries; each JTempMark is closed by one JTempRelease.
void JTempMark();

// Releases every block pushed since the last mark, last pushed first, and
// removes that mark.
void JTempRelease();

// Memory ran short and the program goes on (the animation stream could not
// grow): the reserve block goes back to the heap, so that stopping, an alert,
// the Save File dialog and the save find room, and it is not taken again
// until JRestoreReserve, which takes it back at once when it can.
void JReleaseReserve();
void JRestoreReserve();

// Whether the reserve block is held now.
bool JReserveHeld();

// Called with its user data and the fatal-exit entry count (always 1: the
// hook runs only on the first entry).
using JFatalHook = void (*)(void* userData, std::int16_t count);

// Installs the hook that JFatalExit calls once (none at start).
void JSetFatalHook(JFatalHook hook, void* userData);

// Ends the program: on the first entry forgets every pending timer task and
// calls the fatal hook; then ends the process with exit code 0.
[[noreturn]] void JFatalExit();
