// Recording control: the Start, Grab and Stop actions, the hot keys, the
// 3-2-1 countdown, the frame timer, the pause picture, the frame count with
// the status line, the record buttons' states and the locking of the
// controls that an animation fixes.
//
// The recorder keeps exactly one timer task of its own pending: the hot-key
// poll every 200 ms while idle, the countdown step every second while
// counting down, the recording tick every frame period while recording (by
// deadlines, one period after the one before was due).
#pragma once

#include <cstdint>

#include "capture/capture_options.h"
#include "core/geometry.h"
#include "core/timers.h"
#include "resources/resource_names.h"

// The hot keys' bits in a mask of held keys, and the two combinations with
// the fourth key up.
inline constexpr std::uint16_t kHeldSpace = 1, kHeldAlt = 2, kHeldCtrl = 4, kHeldShift = 8;
inline constexpr std::uint16_t kStartStopKeys = kHeldCtrl | kHeldAlt | kHeldShift;
inline constexpr std::uint16_t kGrabKeys = kHeldCtrl | kHeldShift | kHeldSpace;

// What the recording does outside the recorder: the keys, the beep, the
// pause, and the pictures shown over the capture area. Installed once at
// start; each function gets `user` back.
struct RecordingPlatform {
    void* user;
    // The hot keys held now, as kHeld... bits.
    std::uint16_t (*heldKeys)(void* user);
    // The platform's simple beep.
    void (*beep)(void* user);
    // Sleeps `ms` milliseconds of the system tick, serving no events.
    void (*wait)(void* user, std::uint32_t ms);
    // Keeps what the screen shows in `rect`, to be put back by restoreScreen.
    void (*saveScreen)(void* user, JRect rect);
    // Draws countdown or pause picture `picture` into `rect` on the screen.
    void (*drawPicture)(void* user, Picture picture, JRect rect);
    // Puts back what saveScreen kept; nothing when nothing is kept.
    void (*restoreScreen)(void* user);
    // The whole factor the pictures are enlarged by on a scaled display;
    // null: 1.
    std::int16_t (*pictureFactor)(void* user);
};

void SetRecordingPlatform(const RecordingPlatform& platform);

// What changed for a listener of the recording (AddRecordingListener).
enum class RecordingChange : std::uint8_t {
    Buttons,  // RecordButtons()
    Status,   // FrameStatusText()
    Locking,  // AnimationControlsLocked()
    Depth,    // DepthMessage()
    Message,  // RecordingMessage(): memory or the disk became full, an animation was recovered, or New ended that
};

// The enabled states of the panel's three buttons.
struct RecordButtonStates {
    bool start, grab, stop;
};

// The panel (or a test) listens: `listener` is called with each change,
// the last added first. Up to four listeners; more are not added.
using RecordingListener = void (*)(void* user, RecordingChange change);
void AddRecordingListener(RecordingListener listener, void* user);
void RemoveRecordingListener(RecordingListener listener, void* user);

// The key combinations, reported once when the held keys become them.
enum class HotKey : std::uint8_t {
    None,
    StartStop, // Ctrl + Alt + Shift: start when idle, stop when recording or counting down
    Grab,      // Ctrl + Shift + Space: grab one frame when idle
};

// The combination the held keys newly form: None while they stay as at the
// last reading, so holding the keys acts once.
HotKey ReadHotKeys();

// Program start: the countdown and pause pictures are loaded by the caller;
// this starts the hot-key poll.
void StartHotKeyPoll();

// The grab combination registered with the window system, which reports
// each press however short (the poll can miss a tap between two looks):
// from then on the poll leaves that combination to GrabKeyPressed, which
// grabs while idle as the poll would, and does nothing while recording.
void UseRegisteredGrabKey();
void GrabKeyPressed();

// The recorder's one pending task. Schedule stores the new task's handle;
// Replace first cancels the pending one (a null callback leaves none).
void ScheduleRecorderTask(JTaskCallback callback, std::int32_t delayMs);
// Schedule for the first pass at or after `tick`.
void ScheduleRecorderTaskAt(JTaskCallback callback, std::uint32_t tick);
void ReplaceRecorderTask(JTaskCallback callback, std::int32_t delayMs);

// The Start button: three seconds of countdown over the area's middle, then
// a frame every frame period until Stop.
void StartRecording();
// The Grab button: one frame now.
void GrabFrame();
// The Stop button (and Save, Save as and New before they act): ends the
// countdown or the recording and shows the pause picture for 750 ms.
void StopRecording();

// One frame into the current animation, unless recording is not allowed at
// this depth, memory is full or a frame step is in progress; begins the
// animation at its first frame. Counts the frame when one was written; when the stream
// cannot take it, recording stops and the status line (the stream's limit)
// or the message area (memory full) says why.
void FrameStep(bool grabbed);

// The buttons' states from the depth check and the recording state.
void UpdateRecordButtons();
// Disables (and enables again) the controls an animation with frames fixes:
// "Select Area", "Loop", "Recording size:", "Overlay Border", "Overlay Cursor".
// Unlocking first stops the recording.
void LockAnimationControls();
void UnlockAnimationControls();

// The New command, after the stream has been cleared: the next frame begins
// a new animation, and a memory-full state ends.
void DiscardAnimation();

// The status line: "%d% Frame(s) (%s%)" with the frame count and the
// stream's size. Update shows it only when the count changed since.
void ShowFrameStatus();
void UpdateFrameStatus();

// What the panel shows.
RecordButtonStates RecordButtons();
const char* FrameStatusText(); // empty until the first ShowFrameStatus
bool AnimationControlsLocked();
bool Recording();                 // from Start until Stop, countdown included
int CountdownRemaining();         // 4 when Start is pressed, 0 when no countdown runs
std::int32_t FrameCount();        // frames in the current animation

// Program start: the depth check's changes reach the buttons and the depth
// message from now on; runs the check once.
void WatchRecordingDepth();
// Why recording is not allowed at the display's depth; empty while it is.
const char* DepthMessage();

// True from a frame the heap could not take (recording stopped, Start and
// Grab disabled) until New.
bool MemoryFull();

// True from a frame the spool's disk could not take (recording stopped,
// Start and Grab disabled) until New.
bool DiskFull();

// What the panel's message area shows: Text::MemoryFull while memory is
// full, Text::SpoolDiskFull while the disk is, Text::RecoveredOnly for a
// recovered animation, otherwise the depth message, or Text::SpoolFailed while
// the frames go on without a spool (none could be made, or it failed
// otherwise than by a full disk); empty for none.
const char* RecordingMessage();

// At start, a spool's animation with `frames` frames became the current one
// (the stream holds it): counted and shown. With the `source` it was made
// from, recording goes on into it, its first new frame a whole one, when the
// screen gives the same GIF screen and colours and holds the area;
// otherwise, and without a source, it takes no more frames, until New.
void AdoptRecoveredAnimation(std::int32_t frames, const AnimationSource* source);

// Where the pictures stand: their size, enlarged by the whole `factor`,
// moved to the middle of the outline.
JRect PictureRect(JRect selection, std::int16_t factor);

// Back to the program's start: idle, no animation, no pending task, no
// listeners, no platform.
void ResetRecording();
