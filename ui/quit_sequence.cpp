#include "ui/quit_sequence.h"

#include "app/area_outline.h"
#include "core/timers.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "resources/resource_names.h"

namespace {

constexpr std::int32_t kClosingPictureMs = 2000;

JBitmap* closingPicture = nullptr;
bool quitting = false;

void EndEventLoop(void*) { JStopEventLoop(); }

// Every paint schedules an end; the first to run ends the loop and the rest
// never run.
void DrawClosingPicture(JWindow* window) {
    JSelectState(JStates().defaultState);
    // Enlarged by the window's whole factor, as the window was sized.
    JCopyBits(closingPicture, JBitmapBounds(closingPicture),
              JRectFromSize(0, 0, window->geometry.contentWidth, window->geometry.contentHeight), JTransferMode::Copy);
    JScheduleTask(EndEventLoop, nullptr, kClosingPictureMs);
}

} // namespace

bool Quitting() { return quitting; }

void RunQuitSequence() {
    if (quitting) return;
    quitting = true;
    HideAreaOutline();
    if (!closingPicture) closingPicture = JLoadBitmap(ResourceNumber(Picture::Closing));
    if (!closingPicture) {
        JStopEventLoop();
        return;
    }
    const JDesktop* desktop = JTheDesktop();
    // The screen rectangle in desktop coordinates.
    std::int32_t screenLeft = desktop->screenLeft - desktop->originX;
    std::int32_t screenTop = desktop->screenTop - desktop->originY;
    const std::int16_t factor = JFrameworkPictureFactor();
    const auto width = static_cast<std::int16_t>(closingPicture->width * factor);
    const auto height = static_cast<std::int16_t>(closingPicture->height * factor);
    // A captionless window of its own on the screen: a plain framework window
    // lives inside the main window, which rests small in the screen's corner
    // and would cut the picture off. Above all: on a small or scaled screen
    // the panel reaches under the picture.
    JWindow* window = JCreateWindow(
        nullptr, "", kWindowPopupAlt | kWindowFreePlacement | kWindowAboveAll,
        static_cast<std::int16_t>(screenLeft + (desktop->screenWidth - width) / 2),
        static_cast<std::int16_t>(screenTop + (desktop->screenHeight - height) / 3), width, height);
    JSetWindowHandler(window, JWindowEvent::draw, JPlainHandler{DrawClosingPicture});
    JShowWindowInFront(window);
}
