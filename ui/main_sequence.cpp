#include "ui/main_sequence.h"

#include "app/animation.h"
#include "app/document_commands.h"
#include "app/recording.h"
#include "app/user_name.h"
#include "capture/capture.h"
#include "core/app_handlers.h"
#include "core/edit_menu.h"
#include "core/menus.h"
#include "gif/lzw_encoder.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/screen_listeners.h"
#include "ui/area_selection.h"
#include "ui/control_panel.h"
#include "ui/document_alerts.h"
#include "ui/out_of_memory.h"
#include "ui/platform_adapters.h"
#include "ui/recorder_menu_bar.h"

namespace {

void RecheckDepthOnDisplayChange(JScreenChange code, void*) {
    if (code == JScreenChange::Depth) CheckRecordingDepth();
}

} // namespace

// Each step completes before the next begins; later steps rely on earlier
// ones (the colour tables on the encoder, the depth check on the tables).
void MainSequence() {
    JSetCurrentMenuBar(BuildMenuBar());
    JInstallEditMenu(kEditAll);
    InstallOutOfMemoryAlert();
    LzwAllocate();
    LoadCountdownPictures();
    Reset(animationStream);
    // The name the user gave in an earlier run; "Anonymous" until one is
    // given: nothing of the machine's own account goes into shared GIFs unasked.
    LoadUserName();
    SetDocumentFileType();
    InstallDocumentPlatform();
    // Only the quit handler: without open and print handlers a document named
    // on the command line is ignored.
    JSetAppHandler(JAppSlot::Quit, QuitCommand, nullptr);
    InitCaptureTables();
    BuildControlPanel();
    // The titles name no document yet.
    SetDocument(nullptr);
    JAddScreenListener(RecheckDepthOnDisplayChange, nullptr);
    WatchRecordingDepth();
    InitCaptureArea();
    InstallSpoolPlatform();
    // A spool left by a run that ended without saving is offered before
    // anything else happens.
    if (const std::int32_t frames = RecoverLeftSpools(AskAboutLeftSpool, nullptr)) AdoptRecoveredAnimation(frames, RecoveredSource());
    JRunEventLoop();
}
