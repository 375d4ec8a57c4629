#include "app/recording.h"

#include <cstring>

#include "app/animation.h"
#include "app/animation_spool.h"
#include "app/animation_source.h"
#include "app/byte_size.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "capture/capture.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/platform_seam.h"
#include "core/strings.h"
#include "core/text.h"
#include "gif/animation_stream.h"

namespace {

constexpr std::int32_t kHotKeyPollMs = 200;
constexpr std::int32_t kCountdownStepMs = 1000;
constexpr std::uint32_t kPauseShownMs = 750;
constexpr std::uint32_t kPauseKeySampleMs = 10;
constexpr std::int16_t kCountdownStart = 4;
// From the last digit's going to the first frame: the windows it covered
// (the program's own among them) repaint first, or the frame shows the 1.
constexpr std::int32_t kFirstFrameSettleMs = 100;
// While recording, the status line shows a new count at most this often:
// each showing measures, lays out and repaints the label (a dozen
// window-system round trips under Wine), and forty a second are as many
// as the frame's own platform work while no eye reads them.
constexpr std::int32_t kStatusStepMs = 100;

// The pictures (the digits 1, 2 and 3 and the pause bars) are 64 by 63 pixels.
constexpr std::int16_t kPictureWidth = 64, kPictureHeight = 63;

struct RecordingState {
    JTimerTask* recorderTask = nullptr;
    bool recording = false;
    std::int16_t countdown = 0;
    bool animationStarted = false;
    bool frameStepBusy = false;
    std::int32_t frameCount = 0;
    std::int32_t shownFrameCount = -1;
    bool controlsLocked = false;
    std::uint16_t hotKeyMask = 0;
    bool screenSaved = false;
    JRect pictureRect{};
    RecordButtonStates buttons{true, true, false};
    char status[96] = "";
    char* depthMessage = nullptr; // owned; null while recording is allowed
    bool memoryFull = false;      // from a frame the heap could not take until New
    bool diskFull = false;        // from a frame the spool's disk could not take until New
    bool inMemoryOnly = false;    // the frames go on without a spool: a crash would lose them
    bool recovered = false;       // the animation was recovered from a spool, until its next frame or New
    bool resumable = false;       // a recovered animation may take frames (its source known, checks not failed)
    AnimationSource resumeSource{};
    std::uint32_t frameDueTick = 0; // when the pending recording tick is due
    bool frameDueSet = false;       // a recording tick has run since Start
    std::uint32_t tickStatusTick = 0; // when a recording tick last showed a new count
    bool tickStatusShown = false;     // a recording tick has shown a count since Start
    bool grabKeyRegistered = false; // the window system reports the grab combination
};

// The panel and the tests: a few listeners at most.
struct ListenerSlot {
    RecordingListener listener;
    void* user;
};
constexpr int kMaxListeners = 4;

RecordingState state;
RecordingPlatform platform{};
ListenerSlot listeners[kMaxListeners]{};
int listenerCount = 0;

// Last added first, as the framework's listener lists notify.
void Notify(RecordingChange change) {
    for (int i = listenerCount - 1; i >= 0; --i) listeners[i].listener(listeners[i].user, change);
}

std::uint16_t HeldKeys() { return platform.heldKeys ? platform.heldKeys(platform.user) : 0; }
void Beep() {
    if (platform.beep) platform.beep(platform.user);
}

void SaveUnderPicture() {
    state.pictureRect = PictureRect(selectionRect, platform.pictureFactor ? platform.pictureFactor(platform.user) : 1);
    if (!platform.saveScreen) return;
    platform.saveScreen(platform.user, state.pictureRect);
    state.screenSaved = true;
}

void DrawPicture(Picture picture) {
    if (platform.drawPicture) platform.drawPicture(platform.user, picture, state.pictureRect);
}

void RestoreUnderPicture() {
    if (!state.screenSaved) return;
    state.screenSaved = false;
    if (platform.restoreScreen) platform.restoreScreen(platform.user);
}

// The pause after Stop serves no events, so the keys are looked at in
// between: a release inside it counts, and a new press then acts at the
// next poll instead of passing for the Stop's keys still held.
void PauseWatchingKeys() {
    if (!platform.wait) return;
    const JPlatformSeam& seam = JSeam();
    const std::uint32_t start = seam.tick(seam.user);
    for (std::uint32_t passed = 0; passed < kPauseShownMs; passed = seam.tick(seam.user) - start) {
        const std::uint32_t left = kPauseShownMs - passed;
        platform.wait(platform.user, left < kPauseKeySampleMs ? left : kPauseKeySampleMs);
        const std::uint16_t mask = HeldKeys();
        if (mask != kStartStopKeys && mask != kGrabKeys) state.hotKeyMask = mask;
    }
}

void HotKeyPoll(void*);
void CountdownTask(void*);
void RecordingTick(void*);

// A new count at once when the last one a tick showed is a status step old
// (the first frame's at once), otherwise at a later tick; Stop shows the
// last. Frames that bring nothing new start no step.
void UpdateTickStatus(std::uint32_t now) {
    if (state.frameCount == state.shownFrameCount) return;
    if (state.tickStatusShown && static_cast<std::int32_t>(now - state.tickStatusTick) < kStatusStepMs) return;
    state.tickStatusShown = true;
    state.tickStatusTick = now;
    UpdateFrameStatus();
}

// `byStop`: Stop ends the countdown through the last step, which then takes
// no frame. Stop has read the keys already, so the step does not read them
// again (a second Stop from inside the first would show the pause twice).
void CountdownStep(bool byStop) {
    if (!byStop && ReadHotKeys() == HotKey::StartStop) {
        ScheduleRecorderTask(CountdownTask, 0); // so that Stop cancels a pending task
        StopRecording();
        return;
    }
    // Counted down first: a Stop from inside the first frame finds no
    // countdown left to end.
    const std::int16_t step = state.countdown--;
    if (step == kCountdownStart) SaveUnderPicture();
    if (step > 1) {
        // 4 shows the digit 3, 3 the digit 2, 2 the digit 1.
        DrawPicture(step == 4 ? Picture::Countdown3 : step == 3 ? Picture::Countdown2 : Picture::Countdown1);
        ScheduleRecorderTask(CountdownTask, kCountdownStepMs);
    } else {
        RestoreUnderPicture();
        if (!byStop) ScheduleRecorderTask(RecordingTick, kFirstFrameSettleMs);
    }
}

void CountdownTask(void*) { CountdownStep(false); }

void GrabOrBeep() {
    if (state.buttons.grab) GrabFrame();
    else Beep();
}

void HotKeyPoll(void*) {
    ScheduleRecorderTask(HotKeyPoll, kHotKeyPollMs);
    switch (ReadHotKeys()) {
    case HotKey::StartStop:
        if (state.buttons.start) StartRecording();
        else Beep();
        break;
    case HotKey::Grab:
        if (!state.grabKeyRegistered) GrabOrBeep();
        break;
    case HotKey::None: break;
    }
}

// Deadlines: the next frame is due one period after this one was due, so
// neither the work of a frame nor a late start lengthens the period, and a
// late frame does not push every later one. A tick more than a period late
// (frames slower than the period) starts the count afresh from now, so that
// missed frames are not made up in a burst: the rate is a maximum.
void RecordingTick(void*) {
    const JPlatformSeam& seam = JSeam();
    const std::uint32_t now = seam.tick(seam.user);
    const std::uint32_t period = recorderOptions.framePeriodMs;
    std::uint32_t due = state.frameDueTick + period;
    if (!state.frameDueSet || static_cast<std::int32_t>(now - due) >= static_cast<std::int32_t>(period)) due = now + period;
    state.frameDueTick = due;
    state.frameDueSet = true;
    ScheduleRecorderTaskAt(RecordingTick, due);
    LockAnimationControls();
    FrameStep(false);
    UpdateTickStatus(now);
    if (ReadHotKeys() == HotKey::StartStop) StopRecording();
}

// The stream took no more: recording stops as Stop stops it, the frames so
// far stay (the frame was taken back whole) and can be saved, and the status
// line says why until the next frame or New shows the count again.
void StopAtFullStream() {
    StopRecording();
    const char* text = AppText(Text::StreamFull);
    if (std::strlen(text) >= sizeof state.status) return;
    std::strcpy(state.status, text);
    Notify(RecordingChange::Status);
}

// The heap could not give the stream its next block. The reserve goes back
// first, so that the stop, the alert, the Save File dialog and the save
// find room; recording stops as Stop does, Start and Grab stay disabled and
// the panel's message area says why until New.
void StopAtFullMemory() {
    JReleaseReserve();
    state.memoryFull = true;
    StopRecording();
    UpdateRecordButtons();
    Notify(RecordingChange::Message);
}

// The spool's disk took no more: recording stops as for full memory (the
// frames so far stay saveable from memory and the spool), with its own message.
void StopAtFullDisk() {
    state.diskFull = true;
    StopRecording();
    UpdateRecordButtons();
    Notify(RecordingChange::Message);
}

// The spool works or not: the message area says so when it changes, once.
void NoteSpool(SpoolFault spool) {
    const bool inMemoryOnly = spool == SpoolFault::Failed;
    if (inMemoryOnly == state.inMemoryOnly) return;
    state.inMemoryOnly = inMemoryOnly;
    Notify(RecordingChange::Message);
}

// Recording is refused until New: memory or the disk is full, or the
// animation was recovered.
bool FramesRefused() { return state.memoryFull || state.diskFull || (state.recovered && !state.resumable); }

// The first `count` bytes of the stream, from wherever it keeps them.
bool StreamStart(std::span<std::uint8_t> into) {
    struct Collector {
        std::span<std::uint8_t> into;
        std::size_t got = 0;
    } collector{into};
    auto take = [](void* user, const void* bytes, std::uint32_t count) {
        auto* c = static_cast<Collector*>(user);
        const std::size_t n = std::min<std::size_t>(count, c->into.size() - c->got);
        std::memcpy(c->into.data() + c->got, bytes, n);
        c->got += n;
        return c->got < c->into.size(); // enough: stop the copy
    };
    WriteTo(animationStream, take, &collector);
    return collector.got == into.size();
}

// A recovered animation's capture begins again: as its first frame did, into
// a stream of its own, whose screen and colour table must be the recovered
// one's (the same depth, area and recording size), and the next frame is a
// whole one. False, the animation taking no frames from then on, otherwise.
bool ResumeAnimation() {
    const AnimationSource& source = state.resumeSource;
    bool same = AreaOnScreen(source.area);
    if (same) {
        AnimationStream fresh;
        ResetAt(fresh, 0, kStreamBlockSize);
        BeginAnimationCapture(fresh, source);
        std::uint8_t begun[13 + 3 * 256], recovered[sizeof begun];
        ReadAt(fresh, 0, {begun, 13});
        const std::size_t size = 13 + ((begun[10] & 0x80) ? 3u << ((begun[10] & 7) + 1) : 0u);
        same = ReadAt(fresh, 0, {begun, size}) && StreamStart({recovered, size}) &&
               std::memcmp(begun, recovered, size) == 0;
        Dispose(fresh);
        if (!same) EndAnimationCapture();
    }
    // Either way no longer waiting to be resumed: a normal animation now, or
    // one that only saves.
    state.resumable = false;
    state.recovered = !same;
    if (same) captureState.referenceAhead = true;
    UpdateRecordButtons();
    Notify(RecordingChange::Message);
    return same;
}

// New: the animation's memory is given back, so the reserve is taken again
// and recording is allowed.
void EndMemoryFull() {
    if (!state.memoryFull) return;
    state.memoryFull = false;
    JRestoreReserve();
    UpdateRecordButtons();
    Notify(RecordingChange::Message);
}

void DepthChanged(void*, DepthState, const char* message) {
    JStrFree(state.depthMessage);
    state.depthMessage = message ? JStrDup(message) : nullptr;
    UpdateRecordButtons();
    Notify(RecordingChange::Depth);
}

void SetAnimationControlsLocked(bool locked) {
    if (state.controlsLocked == locked) return;
    state.controlsLocked = locked;
    Notify(RecordingChange::Locking);
}

} // namespace

void SetRecordingPlatform(const RecordingPlatform& p) { platform = p; }

void AddRecordingListener(RecordingListener listener, void* user) {
    if (listener && listenerCount < kMaxListeners) listeners[listenerCount++] = {listener, user};
}

void RemoveRecordingListener(RecordingListener listener, void* user) {
    for (int i = listenerCount - 1; i >= 0; --i) {
        if (listeners[i].listener != listener || listeners[i].user != user) continue;
        for (int j = i + 1; j < listenerCount; ++j) listeners[j - 1] = listeners[j];
        --listenerCount;
        return;
    }
}

HotKey ReadHotKeys() {
    const std::uint16_t mask = HeldKeys();
    if (mask == state.hotKeyMask) return HotKey::None;
    state.hotKeyMask = mask;
    if (mask == kStartStopKeys) return HotKey::StartStop;
    if (mask == kGrabKeys) return HotKey::Grab;
    return HotKey::None;
}

void StartHotKeyPoll() { ReplaceRecorderTask(HotKeyPoll, kHotKeyPollMs); }

void UseRegisteredGrabKey() { state.grabKeyRegistered = true; }

void GrabKeyPressed() {
    if (!state.recording) GrabOrBeep();
}

void ScheduleRecorderTask(JTaskCallback callback, std::int32_t delayMs) {
    state.recorderTask = JScheduleTask(callback, nullptr, delayMs);
}

void ScheduleRecorderTaskAt(JTaskCallback callback, std::uint32_t tick) {
    state.recorderTask = JScheduleTaskAt(callback, nullptr, tick);
}

void ReplaceRecorderTask(JTaskCallback callback, std::int32_t delayMs) {
    if (state.recorderTask) JCancelTask(state.recorderTask);
    state.recorderTask = nullptr;
    if (callback) ScheduleRecorderTask(callback, delayMs);
}

void StartRecording() {
    state.recording = true;
    UpdateRecordButtons();
    state.countdown = kCountdownStart;
    state.frameDueSet = false;
    state.tickStatusShown = false;
    ReplaceRecorderTask(CountdownTask, 0);
}

void GrabFrame() {
    LockAnimationControls();
    FrameStep(true);
    UpdateFrameStatus();
}

void StopRecording() {
    if (!state.recording) return;
    if (state.countdown > 0) {
        state.countdown = 1;
        CountdownStep(true);
    }
    ReplaceRecorderTask(HotKeyPoll, kHotKeyPollMs);
    state.recording = false;
    UpdateFrameStatus();
    UpdateRecordButtons();
    SpoolAtStop();
    SaveUnderPicture();
    DrawPicture(Picture::Pause);
    PauseWatchingKeys();
    RestoreUnderPicture();
}

void FrameStep(bool grabbed) {
    // Memory full: a frame now would eat what the save needs.
    if (!RecordingAllowed() || state.frameStepBusy || FramesRefused()) return;
    state.frameStepBusy = true;
    if (!state.animationStarted) {
        if (!state.recovered) {
            BeginAnimationCapture(animationStream, CurrentAnimationSource());
        } else if (!ResumeAnimation()) {
            state.frameStepBusy = false;
            return;
        }
        state.animationStarted = true;
    }
    const FrameResult result = CaptureFrame(animationStream, CurrentFrameOptions(), state.frameCount == 0, grabbed);
    SpoolFault spool = SpoolFault::None;
    if (result == FrameResult::Added) {
        ++state.frameCount;
        spool = SpoolNewFrames(1);
        NoteSpool(spool);
    }
    state.frameStepBusy = false;
    if (result == FrameResult::StreamFull) StopAtFullStream();
    if (result == FrameResult::MemoryFull) StopAtFullMemory();
    if (spool == SpoolFault::DiskFull) StopAtFullDisk();
}

void UpdateRecordButtons() {
    RecordButtonStates buttons{false, false, false};
    if (RecordingAllowed()) buttons = state.recording ? RecordButtonStates{false, false, true}
                                                      : RecordButtonStates{!FramesRefused(), !FramesRefused(), false};
    state.buttons = buttons;
    Notify(RecordingChange::Buttons);
}

void LockAnimationControls() { SetAnimationControlsLocked(true); }

void UnlockAnimationControls() {
    StopRecording();
    SetAnimationControlsLocked(false);
}

void DiscardAnimation() {
    EndMemoryFull();
    const bool recovered = state.recovered;
    if (state.diskFull || recovered || state.inMemoryOnly) {
        state.diskFull = state.recovered = state.resumable = state.inMemoryOnly = false;
        UpdateRecordButtons();
        Notify(RecordingChange::Message);
    }
    if (recovered) {
        state.frameCount = 0;
        state.shownFrameCount = -1;
        ShowFrameStatus();
    }
    if (!state.animationStarted) return;
    state.frameCount = 0;
    state.shownFrameCount = -1;
    state.animationStarted = false;
    ShowFrameStatus();
    EndAnimationCapture();
    CheckRecordingDepth();
}

void ShowFrameStatus() {
    char size[kByteSizeTextSize];
    FormatByteSize(Size(animationStream), size);
    const char* format = AppText(state.frameCount == 1 ? Text::OneFrame : Text::Frames);
    if (JFormatLength(format, state.frameCount, size) >= sizeof state.status) return;
    JFormatInto(state.status, format, state.frameCount, size);
    Notify(RecordingChange::Status);
}

void UpdateFrameStatus() {
    if (state.frameCount != state.shownFrameCount) ShowFrameStatus();
    state.shownFrameCount = state.frameCount;
}

void WatchRecordingDepth() {
    SetDepthChangeHook(DepthChanged, nullptr);
    CheckRecordingDepth();
}

const char* DepthMessage() { return state.depthMessage ? state.depthMessage : ""; }

bool MemoryFull() { return state.memoryFull; }

const char* RecordingMessage() {
    if (state.memoryFull) return AppText(Text::MemoryFull);
    if (state.diskFull) return AppText(Text::SpoolDiskFull);
    if (state.recovered && !state.resumable) return AppText(Text::RecoveredOnly);
    if (*DepthMessage() || !state.inMemoryOnly) return DepthMessage();
    return AppText(Text::SpoolFailed);
}

void AdoptRecoveredAnimation(std::int32_t frames, const AnimationSource* source) {
    state.recovered = true;
    state.resumable = source != nullptr;
    if (source) {
        state.resumeSource = *source;
        state.resumeSource.userName = nullptr;
        SetCaptureArea(source->area);
        LockAnimationControls();
    }
    state.frameCount = frames;
    state.shownFrameCount = frames;
    ShowFrameStatus();
    UpdateRecordButtons();
    Notify(RecordingChange::Message);
}

bool DiskFull() { return state.diskFull; }

RecordButtonStates RecordButtons() { return state.buttons; }
const char* FrameStatusText() { return state.status; }
bool AnimationControlsLocked() { return state.controlsLocked; }
bool Recording() { return state.recording; }
int CountdownRemaining() { return state.countdown; }
std::int32_t FrameCount() { return state.frameCount; }

JRect PictureRect(JRect selection, std::int16_t factor) {
    const int width = kPictureWidth * factor, height = kPictureHeight * factor;
    // Integer division truncating towards zero, as for an outline partly
    // off the screen's top-left.
    const int dx = (selection.left + selection.right - width) / 2;
    const int dy = (selection.top + selection.bottom - height) / 2;
    return JRectFromSize(dx, dy, width, height);
}

void ResetRecording() {
    ReplaceRecorderTask(nullptr, 0);
    if (state.memoryFull) JRestoreReserve();
    SetDepthChangeHook(nullptr, nullptr);
    JStrFree(state.depthMessage);
    state = RecordingState{};
    platform = RecordingPlatform{};
    listenerCount = 0;
}
