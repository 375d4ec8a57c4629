// Opening, laying out (views/alert_layout) and answering alerts.
#include "platform/controls/alert.h"

#include "core/memory.h"
#include "platform/controls/controls.h"
#include "platform/controls/standard_controls.h"
#include "platform/graphics/draw_state.h"
#include "platform/loop/event_loop.h"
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
    JView* first;
    JView* second; // null with a single button
};

JAlertRecord* RecordOf(JWindow* window) { return static_cast<JAlertRecord*>(window->userData); }

void ButtonPressed(JView* button) {
    auto* record = static_cast<JAlertRecord*>(button->userData);
    bool first = button == record->first;
    JCloseWindow(record->window);
    if (record->callback) record->callback(record->userData, first ? 1 : 0);
    JFree(record);
}

// The window closed by the close box, Alt+F4 or the window manager: the
// cancelling answer (the second button, or the only one), as if pressed;
// the button closes the window itself.
std::uint8_t CloseQuery(JWindow* window) {
    JAlertRecord* record = RecordOf(window);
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
    JFitView(button);
    return button;
}

JViewSize SizeOf(const JView* view) { return {view->width, view->height}; }

void Place(JView* view, JPoint at) { JSetViewPosition(view, at.x, at.y); }

} // namespace

const char* JAlertMessage(const JWindow* window) {
    if (!window) return nullptr;
    const JWindowHandler& keyDown = window->handlers[static_cast<int>(JWindowEvent::keyDown)];
    if (keyDown.shape != JHandlerShape::Key || keyDown.key != KeyDown) return nullptr;
    return JTextViewText(window->rootViews[kTextView]);
}

JWindow* JAlertAsync(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                     const char* second, JAlertCallback callback, void* userData) {
    auto* record = static_cast<JAlertRecord*>(JAlloc(sizeof(JAlertRecord)));
    *record = {nullptr, callback, userData, nullptr, nullptr};
    JWindow* window = JNewWindow(owner, title ? title : "", kAlertFlags);
    record->window = window;
    window->userData = record;
    JSetWindowHandler(window, JWindowEvent::keyDown, KeyDown);
    JSetWindowHandler(window, JWindowEvent::closeQuery, CloseQuery);

    JView* icon = JNewRootView(&JIconView, window, 0, 0);
    JSetIconPicture(icon, picture);
    JFitView(icon);
    JView* text = JNewRootView(&JTextView, window, 0, 0);
    JSetViewStyle(text, JStates().titleTextState);
    JSetTextViewText(text, message ? message : "");
    JSetTextViewFrame(text, false);
    JFitView(text);
    record->first = NewButton(window, first ? first : "", record, true);
    if (second) record->second = NewButton(window, second, record, false);

    JAlertLayout layout = JLayOutAlert({SizeOf(icon), SizeOf(text), SizeOf(record->first),
                                        record->second ? SizeOf(record->second) : JViewSize{0, 0},
                                        record->second != nullptr},
                                       JViewDpi(text));
    JSizeWindow(window, layout.content.width, layout.content.height);
    Place(text, layout.text);
    Place(icon, layout.icon);
    Place(record->first, layout.first);
    if (record->second) Place(record->second, layout.second);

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

namespace {

struct Answer {
    bool given;
    std::uint8_t first;
};

void StoreAnswer(void* userData, std::uint8_t firstPressed) {
    auto* answer = static_cast<Answer*>(userData);
    answer->given = true;
    answer->first = firstPressed;
}

} // namespace

std::uint8_t JAlert(JDesktop* owner, const char* title, int picture, const char* message, const char* first,
                    const char* second) {
    Answer answer{false, 0};
    JWindow* window = JAlertAsync(owner, title, picture, message, first, second, StoreAnswer, &answer);
    // The button that answers frees the window inside a pass; the loop stops
    // before using it again.
    while (!answer.given) JEventPass(window);
    return answer.first;
}
