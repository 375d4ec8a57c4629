// Opening, laying out (views/alert_layout) and answering alerts.
#include "platform/controls/alert.h"

#include <initializer_list>

#include "core/memory.h"
#include "platform/controls/controls.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window.h"
#include "views/alert_layout.h"
#include "views/view_seam.h"

namespace {

constexpr std::uint32_t kAlertFlags = kWindowModal | kWindowFillBackground | kWindowFreePlacement;
// The root views in creation order: icon, text, buttons.
constexpr int kTextView = 1;

struct JAlertRecord {
    JWindow* window;
    JAlertCallback callback;
    void* userData;
    JView* icon;
    JView* text;
    JView* first;
    JView* second; // null with a single button
    bool closeAnswersNeither; // Escape and the close command answer kAlertClosed
};

JAlertRecord* RecordOf(JWindow* window) { return static_cast<JAlertRecord*>(window->userData); }

JViewSize SizeOf(const JView* view) { return {view->width, view->height}; }

void Place(JView* view, JPoint at) { JSetViewPosition(view, at.x, at.y); }

// Every view at its natural size for the framework's dpi, placed, and the
// window sized round them where it stands.
void LayOut(JAlertRecord* record) {
    for (JView* view : {record->icon, record->text, record->first, record->second})
        if (view) JFitView(view);
    JAlertLayout layout = JLayOutAlert({SizeOf(record->icon), SizeOf(record->text), SizeOf(record->first),
                                        record->second ? SizeOf(record->second) : JViewSize{0, 0},
                                        record->second != nullptr},
                                       JViewDpi(record->text));
    JSizeWindow(record->window, layout.content.width, layout.content.height);
    Place(record->text, layout.text);
    Place(record->icon, layout.icon);
    Place(record->first, layout.first);
    if (record->second) Place(record->second, layout.second);
}

void Answer(JAlertRecord* record, std::uint8_t answer) {
    JCloseWindow(record->window);
    if (record->callback) record->callback(record->userData, answer);
    JFree(record);
}

void ButtonPressed(JView* button) {
    auto* record = static_cast<JAlertRecord*>(button->userData);
    Answer(record, button == record->first ? 1 : 0);
}

// The window closed by the close box, Alt+F4 or the window manager: the
// cancelling answer (the second button, or the only one), as if pressed,
// or for a button-only alert no answer; either closes the window itself.
std::uint8_t CloseQuery(JWindow* window) {
    JAlertRecord* record = RecordOf(window);
    if (record->closeAnswersNeither)
        Answer(record, kAlertClosed);
    else
        JPressPushButton(record->second ? record->second : record->first);
    return 0;
}

void KeyDown(JWindow* window, const JKeyEvent& event, std::int16_t, std::int16_t) {
    JAlertRecord* record = RecordOf(window);
    if (event.plainCharacter == kKeyReturn)
        JPressPushButton(record->first);
    else if (event.plainCharacter == kKeyEscape)
        CloseQuery(window);
}

JView* NewButton(JWindow* window, const char* text, JAlertRecord* record, bool isDefault) {
    JView* button = JNewRootView(&JPushButton, window, 0, 0);
    JSetPushButtonTitle(button, text);
    JSetPushButtonDefault(button, isDefault);
    button->userData = record;
    return button;
}

bool IsAlert(const JWindow* window) {
    const JWindowHandler& keyDown = window->handlers[static_cast<int>(JWindowEvent::keyDown)];
    return keyDown.shape == JHandlerShape::Key && keyDown.key == KeyDown;
}

// At another dpi (an alert or the main window moved to a display of another
// scale) every open alert lays itself out again. One listener for all, so
// that opening an alert allocates no more than it did: the out-of-memory
// alert opens when there is nothing left.
void ScaleChanged(JScreenChange code, void*) {
    if (code != JScreenChange::Scale) return;
    for (JWindow* window = JFirstWindow(); window; window = JNextWindow(window))
        if (IsAlert(window)) LayOut(RecordOf(window));
}

} // namespace

const char* JAlertMessage(const JWindow* window) {
    if (!window || !IsAlert(window)) return nullptr;
    return JTextViewText(window->rootViews[kTextView]);
}

void JStartAlerts() { JAddScreenListener(ScaleChanged, nullptr); }

namespace {

JWindow* OpenAlert(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                   const char* second, JAlertCallback callback, void* userData, bool closeAnswersNeither) {
    auto* record = static_cast<JAlertRecord*>(JAlloc(sizeof(JAlertRecord)));
    *record = {nullptr, callback, userData, nullptr, nullptr, nullptr, nullptr, closeAnswersNeither};
    JWindow* window = JNewWindow(owner, title ? title : "", kAlertFlags);
    record->window = window;
    window->userData = record;
    JSetWindowHandler(window, JWindowEvent::keyDown, KeyDown);
    JSetWindowHandler(window, JWindowEvent::closeQuery, CloseQuery);

    JView* icon = JNewRootView(&JIconView, window, 0, 0);
    record->icon = icon;
    JSetIconPicture(icon, picture);
    JView* text = JNewRootView(&JTextView, window, 0, 0);
    record->text = text;
    JSetViewStyle(text, JStates().titleTextState);
    JSetTextViewText(text, message ? message : "");
    JSetTextViewFrame(text, false);
    record->first = NewButton(window, first ? first : "", record, true);
    if (second) record->second = NewButton(window, second, record, false);
    LayOut(record);

    JShowView(text);
    JShowView(record->first);
    JSetPushButtonAction(record->first, ButtonPressed);
    if (record->second) {
        JShowView(record->second);
        JSetPushButtonAction(record->second, ButtonPressed);
    }
    JShowView(icon);
    JPlaceAlert(window);
    JShowWindow(window);
    return window;
}

struct Given {
    bool given;
    std::uint8_t first;
};

void StoreAnswer(void* userData, std::uint8_t firstPressed) {
    auto* answer = static_cast<Given*>(userData);
    answer->given = true;
    answer->first = firstPressed;
}

// Runs event-loop passes for the alert alone until it is answered.
std::uint8_t RunAlert(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                      const char* second, bool closeAnswersNeither) {
    Given answer{false, 0};
    JWindow* window =
        OpenAlert(owner, title, picture, message, first, second, StoreAnswer, &answer, closeAnswersNeither);
    // The button that answers frees the window inside a pass; the loop stops
    // before using it again.
    while (!answer.given) JEventPass(window);
    return answer.first;
}

} // namespace

JWindow* JAlertAsync(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                     const char* second, JAlertCallback callback, void* userData) {
    return OpenAlert(owner, title, picture, message, first, second, callback, userData, false);
}

std::uint8_t JAlert(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                    const char* second) {
    return RunAlert(owner, title, picture, message, first, second, false);
}

std::uint8_t JAlertButtonsOnly(JDesktop* owner, const char* title, int picture, const char* message,
                               const char* first, const char* second) {
    return RunAlert(owner, title, picture, message, first, second, true);
}
