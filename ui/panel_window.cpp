#include "ui/panel_window.h"

#include "app/panel_layout.h"
#include "core/timers.h"
#include "platform/input/key_event.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "views/view.h"

namespace {

// Off the screen while the panel is built.
constexpr int kParkedPlace = 4000;

struct Slide {
    PanelSlide motion;
    JTimerTask* task = nullptr;
};

Slide slide;

JPoint MainOuterOnScreen() {
    const JDesktop* d = JTheDesktop();
    return {d->originX, d->originY};
}

// Under Wine on a palette display what the panel drew while it came in from
// off the screen is lost (it shows black); once at rest it is drawn again.
void SlideEnded() { JRedrawMainWindow(); }

void SlideFrameStep(void*) {
    slide.task = nullptr;
    JPoint requested{};
    if (!NextSlidePosition(slide.motion, MainOuterOnScreen(), &requested)) {
        SlideEnded();
        return;
    }
    const JFrameGeometry& g = JTheDesktop()->geometry;
    JMoveMainWindow(requested.x + g.leftBorder, requested.y + g.topBorder);
    SlideLanded(&slide.motion, requested, MainOuterOnScreen());
    slide.task = JScheduleTask(SlideFrameStep, nullptr, kSlideStepMs);
}

void PanelKeyDown(JWindow*, const JKeyEvent& event, std::int16_t, std::int16_t) {
    if (event.character == kKeyEscape) StopFrameSlide();
}

} // namespace

JWindow* NewPanelWindow() {
    JWindow* panel = JNewWindow(nullptr, "", kWindowFillBackground | kWindowFreePlacement);
    JSetWindowHandler(panel, JWindowEvent::keyDown, JKeyHandler{PanelKeyDown});
    return panel;
}

// Parked, not hidden: off the screen it shows nothing either way, and
// hiding a top-level window stalls Wine for two seconds without a window
// manager, with every window shown over it meanwhile unseen.
void ParkMainWindow() {
    JSetMainWindowMinSize(1, 1);
    const JFrameGeometry& g = JTheDesktop()->geometry;
    JPlaceMainWindow(kParkedPlace + g.leftBorder, kParkedPlace + g.topBorder, g.contentWidth, g.contentHeight);
}

std::int16_t PanelInset() { return JFrameworkScaled(kPanelInset); }

void FitPanelWindowTo(JWindow* panel, JView* root) {
    JFitView(root);
    const auto width = static_cast<std::int16_t>(root->width + 2 * PanelInset());
    const auto height = static_cast<std::int16_t>(root->height + 2 * PanelInset());
    JSizeWindow(panel, width, height);
    JSizeMainWindow(width, height);
}

void ShowPanelAndSlideIn(JWindow* panel) {
    const JDesktop* d = JTheDesktop();
    const JFrameGeometry& main = d->geometry;
    JMoveWindow(panel, main.leftBorder, main.topBorder);
    JShowWindow(panel);
    slide.motion = PanelSlide{PanelRestingPlace(d->screenWidth, panel->geometry.contentWidth,
                                                panel->geometry.rightBorder, main.leftBorder)};
    JPlaceMainWindow(d->screenWidth + main.leftBorder, 5 + main.topBorder, panel->geometry.contentWidth,
                     panel->geometry.contentHeight);
    StopFrameSlide();
    slide.task = JScheduleTask(SlideFrameStep, nullptr, 0);
}

void StopFrameSlide() {
    if (!slide.task) return;
    JCancelTask(slide.task);
    slide.task = nullptr;
    SlideEnded();
}

bool FrameSlideRunning() { return slide.task != nullptr; }
