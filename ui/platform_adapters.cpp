#include "ui/platform_adapters.h"

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/animation_spool.h"
#include "app/area_outline.h"
#include "app/document_commands.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "platform/files/files.h"
#include "platform/files/save_file_dialog.h"
#include "platform/files/spool_file.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "platform/input/async_keys.h"
#include "platform/input/hot_keys.h"
#include "platform/input/modifier_keys.h"
#include "platform/loop/user_feedback.h"
#include "platform/screen/screen_port.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "ui/document_alerts.h"
#include "ui/quit_sequence.h"

namespace {

constexpr Picture kPictures[] = {Picture::Countdown1, Picture::Countdown2, Picture::Countdown3, Picture::Pause};

struct Pictures {
    JBitmap* loaded[4] = {};
    JBitmap* savedScreen = nullptr; // what the screen showed under pictureRect
    JRect savedRect{};
    bool cleared = false; // saved as "nothing drawn there" (see SaveScreen)
    JDrawState* clearState = nullptr;
};

Pictures pictures;

JBitmap* PictureBitmap(Picture wanted) {
    for (int i = 0; i < 4; ++i)
        if (kPictures[i] == wanted) return pictures.loaded[i];
    return nullptr;
}

JRect LocalRect(const JRect& r) {
    return JRectFromSize(0, 0, r.right - r.left, r.bottom - r.top);
}

std::uint16_t HeldKeys(void*) {
    std::uint16_t mask = 0;
    if (JAsyncKeyDown(JAsyncKey::Space)) mask |= kHeldSpace;
    if (JAsyncKeyDown(JAsyncKey::Alt)) mask |= kHeldAlt;
    if (JAsyncKeyDown(JAsyncKey::Ctrl)) mask |= kHeldCtrl;
    if (JAsyncKeyDown(JAsyncKey::Shift)) mask |= kHeldShift;
    return mask;
}

void Beep(void*) { JBeep(); }
void GrabKey(void*) { GrabKeyPressed(); }
void Wait(void*, std::uint32_t ms) { JBlockingWait(ms); }

// The screen layer's colour where nothing is drawn: the complement of the
// colour its inverted pixels show.
JColour TransparentColour() {
    const JColour stripe = JScreenStripeColour();
    return {static_cast<std::uint16_t>(65535 - stripe.red), static_cast<std::uint16_t>(65535 - stripe.green),
            static_cast<std::uint16_t>(65535 - stripe.blue)};
}

void RestoreScreen(void*) {
    if (pictures.cleared) {
        pictures.cleared = false;
        JMakeScreenPortCurrent();
        JSelectState(pictures.clearState);
        JFillRect(pictures.savedRect);
        JReleasePort(); // fills on the screen show when the port is released: before the next grab
        return;
    }
    if (!pictures.savedScreen) return;
    JMakeScreenPortCurrent();
    JSelectState(JStates().defaultState);
    JCopyBits(pictures.savedScreen, LocalRect(pictures.savedRect), pictures.savedRect, JTransferMode::Copy);
    JFreeBitmap(pictures.savedScreen);
    pictures.savedScreen = nullptr;
}

void SaveScreen(void* user, JRect rect) {
    RestoreScreen(user); // one saved screen at a time
    // A 256-colour offscreen cannot hold the layer's colours exactly, so on a
    // palette display the place is put back as the layer is where nothing
    // is drawn; only the outline, around the area, is ever drawn there.
    if (!JDisplayColourDescription().direct) {
        if (!pictures.clearState) {
            pictures.clearState = JNewState();
            JMakeScreenPortCurrent();
            JSelectState(pictures.clearState);
            JSetForeColour(TransparentColour());
        }
        pictures.cleared = true;
        pictures.savedRect = rect;
        return;
    }
    const JRect local = LocalRect(rect);
    JBitmap* saved = JNewBitmap(local.right, local.bottom, true);
    if (!saved) return;
    JMakeBitmapPortCurrent(saved);
    JSelectState(JStates().defaultState);
    JCopyBits(JScreenPort(), rect, local, JTransferMode::Copy);
    pictures.savedScreen = saved;
    pictures.savedRect = rect;
}

std::int16_t PictureFactor(void*) { return JFrameworkPictureFactor(); }

// The rectangle is the picture's size times the factor: a plain enlargement.
void DrawPicture(void*, Picture wanted, JRect rect) {
    JBitmap* picture = PictureBitmap(wanted);
    if (!picture) return;
    JMakeScreenPortCurrent();
    JSelectState(JStates().defaultState);
    JCopyBits(picture, JBitmapBounds(picture), rect, JTransferMode::Copy);
}

// The outline: its bands inverted on the screen port in its own state.
JDrawState* outlineState = nullptr;

void InvertBands(void*, const JRect* bands, int count, std::int32_t pattern) {
    JMakeScreenPortCurrent();
    JSelectState(outlineState);
    JSetPattern(pattern);
    JSetPixelMode(JPixelMode::NotXor);
    for (int i = 0; i < count; ++i) JFillRect(bands[i]);
    JSetPixelMode(JPixelMode::Copy);
    // Released at once, which shows the change: a dialog or alert opened
    // next runs its own loop, and the outline half erased would stay.
    JReleasePort();
}

void RepaintScreen(void*) { JRepaintScreen(); }

// The document: the alerts, the Save File dialog, the file, the titles.
JWindow* titledPanel = nullptr;

bool Confirm(void*, const char* message) { return CautionAlert(message); }
void Stop(void*, const char* message) { StopAlert(message); }
JFileSpec* ChooseFile(void*, const JFileSpec* current, JFileType type) { return JSaveFileDialog(current, type); }

bool WriteToFile(void* file, const void* bytes, std::uint32_t count) {
    return JFileWrite(static_cast<JFile*>(file), count, bytes);
}

// The animation as the size pass writes it, or as it is when the pass
// cannot make it smaller or the heap cannot hold the pass.
JFileFailure WriteAnimationFile(void*, const JFileSpec* spec) {
    JFile* file = JFileCreateTemporary(spec);
    if (!file) return JFileFailure::Create;
    if (!WriteSmallestAnimation(animationStream, recorderOptions.explorerCompatible, WriteToFile, file)) {
        // A failed write is the file's to tell; else bytes kept in the spool
        // could not be read back, and a file without them is no save.
        const JFileFailure failure = JFileWriteFailure(file);
        JFileDiscard(file);
        return failure == JFileFailure::None ? JFileFailure::Write : failure;
    }
    return JFileReplace(file, spec);
}

void ShowTitles(void*, const char* panelTitle, const char* caption) {
    if (titledPanel) JSetWindowTitle(titledPanel, panelTitle);
    JSetMainWindowCaption(caption);
}

void Quit(void*) { RunQuitSequence(); }

// The animation's spool: the one spool file open at a time.
JSpoolFile* spoolFile = nullptr;

bool CreateSpool(void*) { return (spoolFile = JSpoolFileCreate()) != nullptr; }
bool OpenLeftSpool(void*, int index, bool& more) { return (spoolFile = JSpoolFileOpenLeft(index, more)) != nullptr; }
std::uint64_t SpoolSize(void*) { return JSpoolFileSize(spoolFile); }
bool ResumeSpool(void*, std::uint64_t keep) { return JSpoolFileContinue(spoolFile, keep); }
bool QueueRecord(void*, std::span<const std::uint8_t> copied, std::span<const std::uint8_t> borrowed) {
    return JSpoolFileQueue(spoolFile, copied, borrowed);
}
std::uint64_t SpoolWritten(void*) { return JSpoolFileWritten(spoolFile); }
SpoolFault SpoolFaultOf(void*) {
    switch (JSpoolFileFault(spoolFile)) {
    case JFileFailure::None: return SpoolFault::None;
    case JFileFailure::DiskFull: return SpoolFault::DiskFull;
    default: return SpoolFault::Failed;
    }
}
bool ReadSpool(void*, std::uint64_t position, std::span<std::uint8_t> into) {
    return JSpoolFileRead(spoolFile, position, into);
}
void FlushSpool(void*) { JSpoolFileFlush(spoolFile); }
void DrainSpool(void*) { JSpoolFileDrain(spoolFile); }
void CloseSpool(void*, bool remove) {
    JSpoolFileClose(spoolFile, remove);
    spoolFile = nullptr;
}
std::uint64_t Now(void*) { return JMomentNow(); }
void FormatMoment(void*, std::uint64_t moment, char* text, int size) { JFormatMoment(moment, text, size); }

} // namespace

void InstallOutlinePlatform() {
    if (!outlineState) outlineState = JNewState();
    SetOutlinePlatform({nullptr, InvertBands, RepaintScreen});
}

void InstallDocumentPlatform() {
    SetDocumentPlatform({nullptr, Confirm, Stop, ChooseFile, WriteAnimationFile, ShowTitles, Beep, Quit});
}

void InstallSpoolPlatform() {
    SetSpoolPlatform({nullptr, CreateSpool, OpenLeftSpool, SpoolSize, ResumeSpool, QueueRecord, SpoolWritten,
                      SpoolFaultOf, ReadSpool, FlushSpool, DrainSpool, CloseSpool, Now, FormatMoment});
}

void SetTitledPanel(JWindow* panel) { titledPanel = panel; }

void LoadCountdownPictures() {
    for (int i = 0; i < 4; ++i)
        if (!pictures.loaded[i]) pictures.loaded[i] = JLoadOneBitBitmap(ResourceNumber(kPictures[i]));
    bool anyPicture = false;
    for (JBitmap* picture : pictures.loaded) anyPicture = anyPicture || picture;
    // Without pictures nothing is drawn over the area, so nothing is saved
    // and put back (a copy through a 256-colour bitmap would not give the
    // screen layer back exactly).
    if (anyPicture)
        SetRecordingPlatform({nullptr, HeldKeys, Beep, Wait, SaveScreen, DrawPicture, RestoreScreen, PictureFactor});
    else SetRecordingPlatform({nullptr, HeldKeys, Beep, Wait, nullptr, nullptr, nullptr, nullptr});
    // Ctrl+Shift+Space as a registered key: a tap between two polls counts,
    // and its Space does not reach the panel. Ctrl+Alt+Shift has no key
    // to register: it stays polled.
    if (JRegisterHotKey(kModifierCtrl | kModifierShift, ' ', GrabKey, nullptr)) UseRegisteredGrabKey();
    StartHotKeyPoll();
}
