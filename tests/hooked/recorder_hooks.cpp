#include "tests/hooked/recorder_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "app/animation.h"
#include "app/animation_spool.h"
#include "platform/controls/alert.h"
#include "platform/controls/controls.h"
#include "platform/controls/standard_controls.h"
#include "platform/input/input_routing.h"
#include "platform/windows/window.h"
#include "tests/hooked/clicks_taken.h"
#include "tests/hooked/hook_window.h"
#include "tests/support/test_frames.h"
#include "ui/area_selection.h"
#include "ui/control_panel.h"

namespace {

// The text is the number of frames; they are spooled like recorded ones
// (the spool counts them with the recorded ones).
void FramesHook(const char* count, void*) {
    const auto frames = static_cast<unsigned>(std::strtoul(count, nullptr, 10));
    AppendTestFrames(animationStream, frames);
    SpoolNewFrames(static_cast<std::int32_t>(frames));
}

// What the panel shows, for scenarios that cannot read drawn text: the
// status line, the message area's text, the message area's rectangle
// "left top width height" in desktop coordinates, whether an area
// selection is "idle", "selecting" or "dragging", and "ticked" or
// "unticked" for Exact Colours (as it stands, before its box is drawn
// again), one a line.
void PanelTextsHook(const char* path, void*) {
    JView* status = PanelControl(PanelItem::Status);
    JView* message = PanelControl(PanelItem::Message);
    if (!status || !message) return;
    FILE* file = std::fopen(path, "w");
    if (!file) return;
    const JRect area = JViewRect(message);
    const JPoint corner = JLocalToDesktop(message->window, {area.left, area.top});
    const char* selection = DraggingArea() ? "dragging" : SelectingArea() ? "selecting" : "idle";
    const JView* exact = PanelControl(PanelItem::ExactColours);
    const char* exactTick = exact && JToggleChecked(exact) ? "ticked" : "unticked";
    std::fprintf(file, "%s\n%s\n%d %d %d %d\n%s\n%s\n", JLabelText(status), JTextViewText(message), corner.x,
                 corner.y, message->width, message->height, selection, exactTick);
    std::fclose(file);
}

// The number of clicks the program has handled, into the file the text names.
void ClicksHook(const char* path, void*) {
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%u\n", ClicksTaken());
        std::fclose(file);
    }
}

// Runs inside the alert's own loop: the hook's message is sent, and sent
// messages are served whichever window a pass is restricted to.
void AlertTextHook(const char* path, void*) {
    const char* message = JAlertMessage(JModalWindow());
    if (FILE* file = std::fopen(path, "wb")) {
        if (message) std::fputs(message, file);
        std::fclose(file);
    }
}

// Everything recorded is written to the spool file (as before a save),
// then the file the text names says "written", or "none" while there is no
// spool taking the frames: the scenarios' sign that a kill now loses nothing.
void SpoolWrittenHook(const char* path, void*) {
    SpoolBeforeSave();
    if (FILE* file = std::fopen(path, "w")) {
        std::fputs(SpoolOpen() ? "written\n" : "none\n", file);
        std::fclose(file);
    }
}

} // namespace

void InstallTestHooks() {
    SetTestHook(3, FramesHook, nullptr);
    SetTestHook(4, PanelTextsHook, nullptr);
    SetTestHook(5, AlertTextHook, nullptr);
    SetTestHook(6, SpoolWrittenHook, nullptr);
    SetTestHook(7, ClicksHook, nullptr);
    CountClicksTaken();
}
