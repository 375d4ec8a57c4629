#include "ui/user_name_prompt.h"

#include "app/user_name.h"
#include "core/memory.h"
#include "core/strings.h"
#include "core/text.h"
#include "core/timers.h"
#include "platform/controls/controls.h"
#include "platform/controls/standard_controls.h"
#include "platform/input/key_event.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "ui/control_panel.h"
#include "views/stack_view.h"

namespace {

constexpr std::int16_t kInset = 8;
constexpr std::int16_t kFieldWidth = 220;

struct Prompt {
    JWindow* window = nullptr;
    JView* root = nullptr;
    JView* field = nullptr;
    JView* ok = nullptr;
    JView* cancel = nullptr;
};

Prompt prompt;

// Closing runs as a task of its own: the answer comes from inside the
// field's or a button's platform procedure, which must not lose its window.
void ScaleChanged(JScreenChange code, void*);

void CloseNow(void*) {
    JWindow* window = prompt.window;
    prompt = Prompt{};
    JRemoveScreenListener(ScaleChanged, nullptr);
    if (window) JCloseWindow(window);
}

void Close() { JScheduleTask(CloseNow, nullptr, 0); }

void Accept() {
    if (!prompt.window) return;
    ChangeUserName(JTextFieldText(prompt.field)); // an empty entry restores the default
    UpdateUserNameLabel();
    Close();
}

void EditEnded(JView*, const JKeyEvent* event) {
    if (!event) return;
    if (event->character == kKeyReturn) Accept();
    else if (event->character == kKeyEscape) Close();
}

// Return and Escape on the prompt itself (its field not being edited).
void PromptKey(JWindow*, const JKeyEvent& event, std::int16_t, std::int16_t) {
    if (event.character == kKeyReturn) Accept();
    else if (event.character == kKeyEscape) Close();
}

// The close box, Alt+F4 or the window manager cancel, as the Cancel button does.
std::uint8_t CancelOnClose(JWindow*) {
    Close();
    return 0;
}

JView* Button(JView* row, Text text, JButtonAction action) {
    JView* button = JNewView(&JPushButton, row);
    JSetPushButtonTitle(button, AppText(text));
    JSetPushButtonAction(button, action);
    JFitView(button);
    return button;
}

// The views at the framework's dpi with `entry` in the field, and the window
// sized round them where it stands.
void BuildViews(const char* entry) {
    // The design's sizes at 96 dpi, at the framework's.
    const std::int16_t inset = JFrameworkScaled(kInset);
    JView* root = JNewRootView(&JStackView, prompt.window, inset, inset);
    prompt.root = root;
    JSetStackFrame(root, false);
    JSetStackLayout(root, JStackOrientation::Column, JStackAlignment::Start);
    JSetStackSpacing(root, 6);

    JView* label = JNewView(&JLabelView, root);
    JSetLabelFrame(label, false);
    JSetLabelText(label, AppText(Text::UserNameQuestion));
    JFitView(label);
    prompt.field = JNewView(&JTextField, root);
    JSetTextFieldText(prompt.field, entry);
    JSetTextFieldEditCallbacks(prompt.field, nullptr, EditEnded);
    JSetViewSize(prompt.field, JFrameworkScaled(kFieldWidth), 0);
    JView* buttons = JNewView(&JStackView, root);
    JSetStackFrame(buttons, false);
    prompt.ok = Button(buttons, Text::Ok, [](JView*) { Accept(); });
    JSetPushButtonDefault(prompt.ok, true);
    prompt.cancel = Button(buttons, Text::Cancel, [](JView*) { Close(); });
    JFitView(buttons);
    JFitView(root);
    JSetViewSize(buttons, JStackContentSize(root).width, 0);
    JShowView(root);

    // A new window's maximum is the main window's content, narrower than the prompt.
    JSetMaxSize(prompt.window, 1000, 1000);
    JSizeWindow(prompt.window, static_cast<std::int16_t>(root->width + 2 * inset),
                static_cast<std::int16_t>(root->height + 2 * inset));
}

// At another dpi every view measures anew: built again with what was typed.
void ScaleChanged(JScreenChange code, void*) {
    if (code != JScreenChange::Scale || !prompt.window) return;
    char* entry = JStrDup(JTextFieldText(prompt.field));
    JDisposeView(prompt.root);
    BuildViews(entry);
    JFree(entry);
    JSelectTextFieldAll(prompt.field);
}

} // namespace

void OpenUserNamePrompt() {
    if (prompt.window) return;
    prompt.window = JNewWindow(nullptr, AppText(Text::UserNameTitle), kWindowModal | kWindowFillBackground | kWindowFreePlacement);
    JSetWindowHandler(prompt.window, JWindowEvent::keyDown, JKeyHandler{PromptKey});
    JSetWindowHandler(prompt.window, JWindowEvent::closeQuery, CancelOnClose);
    BuildViews(UserName());
    JAddScreenListener(ScaleChanged, nullptr);
    JPlaceAlert(prompt.window);
    JShowWindowInFront(prompt.window);
    JSelectTextFieldAll(prompt.field);
}

bool UserNamePromptOpen() { return prompt.window != nullptr; }

JView* UserNamePromptField() { return prompt.field; }
JView* UserNamePromptButton(bool ok) { return ok ? prompt.ok : prompt.cancel; }
