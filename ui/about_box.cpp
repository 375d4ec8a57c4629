// The About box: the About picture in a captionless window that slides in
// from the screen's left edge and goes on the first key or click.
#include "ui/about_box.h"

#include "app/area_outline.h"
#include "app/slide_step.h"
#include "core/timers.h"
#include "platform/graphics/bitmaps.h"
#include "platform/graphics/copy_bits.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/graphics_port.h"
#include "platform/windows/desktop.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "resources/resource_names.h"

namespace {

constexpr std::int32_t kSlideAboutMs = 40;

struct AboutBox {
    JBitmap* picture = nullptr; // loaded on the first opening, kept until exit
    JWindow* window = nullptr;  // while open
    JPoint target{};            // resting content position, desktop coordinates
    JTimerTask* slideTask = nullptr;
};

AboutBox about;

void SlideAboutStep(void* userData) {
    about.slideTask = nullptr;
    auto* window = static_cast<JWindow*>(userData);
    std::int16_t dx = SlideStep(window->geometry.contentLeft, about.target.x);
    std::int16_t dy = SlideStep(window->geometry.contentTop, about.target.y);
    if (dx == 0 && dy == 0) return;
    JMoveWindow(window, static_cast<std::int16_t>(window->geometry.contentLeft + dx),
                static_cast<std::int16_t>(window->geometry.contentTop + dy));
    about.slideTask = JScheduleTask(SlideAboutStep, window, kSlideAboutMs);
}

// The picture fills the content: its size times the factor of the
// framework's dpi.
void DrawAboutPicture(JWindow* window) {
    JSelectState(JStates().defaultState);
    JCopyBits(about.picture, JBitmapBounds(about.picture),
              JRectFromSize(0, 0, window->geometry.contentWidth, window->geometry.contentHeight), JTransferMode::Copy);
}

void SizeToPicture(JWindow* window) {
    const std::int16_t factor = JFrameworkPictureFactor();
    JSizeWindow(window, static_cast<std::int16_t>(about.picture->width * factor),
                static_cast<std::int16_t>(about.picture->height * factor));
}

// At another dpi the picture is enlarged by the new factor where the box stands.
void ScaleChanged(JScreenChange code, void*) {
    if (code != JScreenChange::Scale || !about.window) return;
    SizeToPicture(about.window);
    JInvalidateRect(about.window, 0, 0, about.window->geometry.contentWidth, about.window->geometry.contentHeight);
}

void CloseAboutBox(JWindow* window) {
    JRemoveScreenListener(ScaleChanged, nullptr);
    if (about.slideTask) JCancelTask(about.slideTask);
    about.slideTask = nullptr;
    about.window = nullptr;
    JCloseWindow(window);
    ShowAreaOutline();
}

void CloseOnKey(JWindow* window, const JKeyEvent&, std::int16_t, std::int16_t) { CloseAboutBox(window); }
void CloseOnPress(JWindow* window, std::uint16_t, std::int16_t, std::int16_t) { CloseAboutBox(window); }

} // namespace

void OpenAboutBox(void*) {
    if (about.window) return;
    if (!about.picture) about.picture = JLoadBitmap(ResourceNumber(Picture::About));
    if (!about.picture) return;
    HideAreaOutline();
    JWindow* window = JNewWindow(nullptr, "", kWindowPopupAlt | kWindowModal | kWindowFreePlacement);
    JSetWindowHandler(window, JWindowEvent::draw, JPlainHandler{DrawAboutPicture});
    JSetWindowHandler(window, JWindowEvent::keyDown, JKeyHandler{CloseOnKey});
    JSetWindowHandler(window, JWindowEvent::mouseDown, JMouseHandler{CloseOnPress});
    JSetMaxSize(window, 1000, 1000);
    SizeToPicture(window);

    const JDesktop* desktop = JTheDesktop();
    const JFrameGeometry& g = window->geometry;
    // Centred across (two left borders left of the exact centre, as the
    // content position counts), its outer top a third of the free height down.
    about.target.x = static_cast<std::int16_t>((desktop->screenWidth - g.outerWidth) / 2 - g.leftBorder -
                                               desktop->originX);
    about.target.y = static_cast<std::int16_t>((desktop->screenHeight - g.outerHeight) / 3 - desktop->originY);
    // Starts with its right edge at the screen's left edge.
    JMoveWindow(window, static_cast<std::int16_t>(-g.contentWidth - desktop->originX), about.target.y);
    JShowWindowInFront(window);
    about.window = window;
    about.slideTask = JScheduleTask(SlideAboutStep, window, 0);
    JAddScreenListener(ScaleChanged, nullptr);
}
