/*
 * Builds one window with a column of controls and keeps it in step with the recorder. Clicks and
 * choices go out to the recorder options, the recording commands and the area functions; news
 * comes back through a recording listener and an area-text callback, which rewrite labels and
 * enabled states. Both directions share one record of view pointers, so the views must exist
 * before the callbacks are registered, and the callbacks must go before the window closes. A
 * change of screen scale builds the views again in the same window, so a view pointer must be
 * looked up afresh, not kept.
 */
#include "ui/control_panel.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "app/app_text_list.h"
#include "app/area_outline.h"
#include "app/area_texts.h"
#include "app/capture_area.h"
#include "app/document_commands.h"
#include "app/frame_rate.h"
#include "app/panel_layout.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "app/user_name.h"
#include "core/strings.h"
#include "core/text.h"
#include "platform/controls/controls.h"
#include "platform/controls/popup_view.h"
#include "platform/controls/standard_controls.h"
#include "platform/input/key_focus.h"
#include "platform/input/modifier_keys.h"
#include "platform/windows/screen_listeners.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dpi.h"
#include "ui/area_selection.h"
#include "ui/panel_window.h"
#include "ui/platform_adapters.h"
#include "ui/user_name_prompt.h"
#include "views/rule_view.h"
#include "views/stack_view.h"

namespace {

// The views the panel changes after it is built.
struct Panel {
    JWindow* window = nullptr;
    JView* root = nullptr;
    // Indexed by the PanelItem value, so kPanelItemCount must grow with the enumeration. The
    // entries are null until BuildViews fills them and again after CloseControlPanel.
    JView* items[kPanelItemCount] = {};
    JView* gapAbove = nullptr;
    JView* gapBelow = nullptr;
    std::int16_t nameWidth = 0; // the column's width, which the name fits into
};

Panel panel;

// Returns a reference to the slot, so BuildViews can assign through it. Callers that may run
// without views must test for null themselves.
JView*& Item(PanelItem item) { return panel.items[static_cast<int>(item)]; }

// The user-name label: a click on it opens the prompt for a new name.
JViewClass userNameLabel;

// The prompt opens on release, and only with the pointer still over the label, so a press can be
// dragged off to cancel it.
void UserNameLabelUp(JView* label, std::uint16_t, std::int16_t x, std::int16_t y) {
    if (JViewContains(label, x, y)) OpenUserNamePrompt();
}

// The label shows the name whole when it fits the column, else cut with an
// ellipsis: the panel keeps its width whatever the name (the comment of an
// animation still gets the whole name).
void ShowFittedName(JView* label, const char* name) {
    // The whole name goes in first, so a label cut earlier is measured at full length again when
    // the name or the column changes.
    JSetLabelText(label, name);
    JFitView(label);
    const int length = JStrLength(name);
    // Drops one character per pass and measures again: "Anonymous" becomes "Anonymou...", then
    // "Anonymo...", until it fits or just the ellipsis is left. An empty name, or a column width
    // still 0, skips the loop.
    for (int kept = length - 1; kept >= 0 && panel.nameWidth > 0 && label->width > panel.nameWidth; --kept) {
        char* shown = JStrConcat(JStrDupTemp(name, kept), "...");
        JSetLabelText(label, shown);
        JFitView(label);
        JStrFree(shown);
    }
}

// What an animation with frames fixes.
constexpr PanelItem kLockedItems[] = {PanelItem::SelectArea,    PanelItem::Loop,          PanelItem::RecordingSize,
                                      PanelItem::ExactColours,  PanelItem::OverlayBorder, PanelItem::OverlayCursor};


// The panel's pixel sizes are the design's at 96 dpi, scaled to the
// framework's dpi (the stacks scale their spacing themselves).
std::int16_t Scaled(int pixels) { return JFrameworkScaled(pixels); }

// The row comes back empty and unmeasured; the caller adds the children and then calls JFitView on
// it.
JView* Row(JView* parent) {
    JView* row = JNewView(&JStackView, parent);
    JSetStackFrame(row, false);
    JSetStackLayout(row, JStackOrientation::Row, JStackAlignment::Centre);
    return row;
}

// The class parameter lets the user-name label bring its own mouseUp while sharing this set-up.
JView* Label(JView* parent, const char* text, const JViewClass* viewClass = &JLabelView) {
    JView* label = JNewView(viewClass, parent);
    JSetLabelFrame(label, false);
    JSetLabelText(label, text);
    JFitView(label);
    return label;
}

// Takes design pixels and scales them here; passing sizes that are already scaled would enlarge
// them twice.
JView* Spacer(JView* parent, std::int16_t width, std::int16_t height) {
    JView* spacer = JNewView(&JBaseViewClass(), parent);
    JSetViewSize(spacer, Scaled(width), Scaled(height));
    return spacer;
}

JView* Rule(JView* parent, JRuleStyle style, std::int16_t width) {
    JView* rule = JNewView(&JRuleView, parent);
    JSetRuleStyle(rule, style);
    JSetViewSize(rule, Scaled(width), 0);
    return rule;
}

JView* Button(JView* parent, Text text, JButtonAction action) {
    JView* button = JNewView(&JPushButton, parent);
    JSetPushButtonTitle(button, AppText(text));
    JSetPushButtonAction(button, action);
    JFitView(button);
    return button;
}

// The state is set before the action is attached, so giving a new box its first value cannot run
// the action.
JView* Toggle(JView* parent, Text text, bool checked, JToggleAction action) {
    JView* box = JNewView(&JCheckBox, parent);
    JSetToggleTitle(box, AppText(text));
    JSetToggleChecked(box, checked, false);
    JSetToggleAction(box, action);
    JFitView(box);
    return box;
}

// A check box of an option: it carries the option's address.
void StoreOption(JView* box, bool checked) { *static_cast<bool*>(box->userData) = checked; }

// The box starts from the option's present value, so a rebuilt panel shows the user's choices
// without saving them first. The option must outlive the box, which writes through the pointer on
// a click.
JView* OptionBox(JView* parent, Text text, bool* option) {
    JView* box = Toggle(parent, text, *option, StoreOption);
    box->userData = option;
    return box;
}

// Rule, title, rule; the second rule is stretched once the column's width is known.
JView* Heading(JView* parent, Text text) {
    JView* row = Row(parent);
    Rule(row, JRuleStyle::Single, kHeadingRuleWidth);
    Label(row, AppText(text));
    Rule(row, JRuleStyle::Single, kHeadingRuleWidth);
    JFitView(row);
    return row;
}

// A label and a pop-up menu of application texts in a row.
JView* PopupRow(JView* parent, Text text, std::span<const Text> entries, int selected, JPopupAction action) {
    // The pop-up is fitted before the row, whose size depends on it. The pop-up is returned, not
    // the row, because its selection and enabled state are what later code needs.
    JView* row = Row(parent);
    Label(row, AppText(text));
    JView* popup = JNewView(&JPopupView, row);
    JSetPopupItems(popup, static_cast<std::uint16_t>(entries.size()), AppTextList(entries));
    JSetPopupSelection(popup, static_cast<std::int16_t>(selected));
    JSetPopupAction(popup, action);
    JFitView(popup);
    JFitView(row);
    return popup;
}

void ChooseFrameRate(JView*, std::int16_t index) { SetFramePeriod(index); }

// The menu index is cast straight to the enumeration, so the entries in BuildViews must stand in
// the order of RecordingSize. The area is refitted first, so that the texts describe the new area.
void ChooseRecordingSize(JView*, std::int16_t index) {
    recorderOptions.recordingSize = static_cast<RecordingSize>(index);
    RefitAreaForSize();
    UpdateAreaTexts();
}

void ShowArea(JView*, bool checked) {
    if (checked) ShowAreaOutline();
    else HideAreaOutline();
}

// Serves as the recording listener and is also called directly by RelayoutPanel to fill new views.
// It reads the current state afresh, so a repeated call does no harm.
void RecordingChanged(void*, RecordingChange change) {
    switch (change) {
    case RecordingChange::Buttons: {
        const RecordButtonStates b = RecordButtons();
        JSetViewEnabled(Item(PanelItem::Start), b.start);
        JSetViewEnabled(Item(PanelItem::Grab), b.grab);
        JSetViewEnabled(Item(PanelItem::Stop), b.stop);
        break;
    }
    case RecordingChange::Status:
        JSetLabelText(Item(PanelItem::Status), FrameStatusText());
        JFitView(Item(PanelItem::Status));
        break;
    case RecordingChange::Locking: {
        const bool usable = !AnimationControlsLocked();
        for (PanelItem item : kLockedItems)
            if (JView* view = Item(item)) JSetViewEnabled(view, usable);
        break;
    }
    // Both changes show the current message, and an empty one closes the message area. Either way
    // the windows are fitted again.
    case RecordingChange::Depth:
    case RecordingChange::Message:
        if (RecordingMessage()[0]) ShowPanelMessage(RecordingMessage());
        else ClearPanelMessage();
        break;
    }
}

void ShowAreaTexts(const char* sizeText, const char* positionText) {
    JSetLabelText(Item(PanelItem::AreaSize), sizeText);
    JFitView(Item(PanelItem::AreaSize));
    JSetLabelText(Item(PanelItem::AreaPosition), positionText);
    JFitView(Item(PanelItem::AreaPosition));
}

// Ctrl+Tab and Alt+Tab pass on to the area handler like other keys. Escape stops the slide only
// while no area is being chosen; otherwise it must reach AreaKeyHandler, which ends the selection.
void PanelKeyDown(JWindow* window, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    // Tab and Shift+Tab take the keyboard focus through the controls.
    if (event.character == kKeyTab && !(event.modifiers & (kModifierCtrl | kModifierAlt))) {
        JMoveKeyFocus(window, !(event.modifiers & kModifierShift));
        return;
    }
    if (event.character == kKeyEscape && !SelectingArea() && !DraggingArea()) {
        StopFrameSlide();
        return;
    }
    AreaKeyHandler(window, event, x, y);
}

// Views are created in their order down the column. What depends on the column's width, namely the
// name, the double rule and the headings, is sized at the end, after one measurement of everything
// else.
void BuildViews(JView* root) {
    RecorderOptions& o = recorderOptions;
    // The user's name above a double rule; empty while the column is laid
    // out, so a long name cannot widen it.
    JView* nameRow = Row(root);
    Item(PanelItem::UserName) = Label(nameRow, "", &userNameLabel);
    JFitView(nameRow);
    // Width 0 keeps the rule from influencing the measured column; it gets the real width below.
    JView* rule = Rule(root, JRuleStyle::Double, 0);
    // The record buttons, the frame status and the message area between its gaps.
    JView* buttons = Row(root);
    Item(PanelItem::Start) = Button(buttons, Text::Start, [](JView*) { StartRecording(); });
    Item(PanelItem::Grab) = Button(buttons, Text::Grab, [](JView*) { GrabFrame(); });
    Item(PanelItem::Stop) = Button(buttons, Text::Stop, [](JView*) { StopRecording(); });
    JDisableView(Item(PanelItem::Stop));
    JFitView(buttons);
    Item(PanelItem::Status) = Label(root, "");
    panel.gapAbove = Spacer(root, 1, kMessageGapEmpty);
    Item(PanelItem::Message) = JNewView(&JTextView, root);
    JSetTextViewFrame(Item(PanelItem::Message), false);
    // One pixel each way hides the empty message; ClearPanelMessage returns to this same size.
    JSetViewSize(Item(PanelItem::Message), 1, 1);
    panel.gapBelow = Spacer(root, 1, kMessageGapEmpty);
    // The capture area: its size and place, Show Area, Select Area, Refresh Screen.
    JView* areaHeading = Heading(root, Text::CaptureArea);
    Item(PanelItem::AreaSize) = Label(root, "");
    Item(PanelItem::AreaPosition) = Label(root, "");
    JView* areaRow = Row(root);
    Item(PanelItem::ShowArea) = Toggle(areaRow, Text::ShowArea, false, ShowArea);
    Item(PanelItem::SelectArea) = Button(areaRow, Text::SelectArea, [](JView*) { BeginAreaSelection(); });
    JFitView(areaRow);
    Item(PanelItem::RefreshScreen) = Button(root, Text::RefreshScreen, [](JView*) { RefreshScreen(); });
    Spacer(root, 16, 16);
    // The capture options: the frame rate, the option boxes, the recording size.
    JView* optionsHeading = Heading(root, Text::CaptureOptions);
    // Copied in table order, so a menu index is also the kFrameRates index handed to
    // SetFramePeriod.
    Text rates[std::size(kFrameRates)];
    for (std::size_t i = 0; i < std::size(kFrameRates); ++i) rates[i] = kFrameRates[i].text;
    Item(PanelItem::FrameRate) = PopupRow(root, Text::MaximumFrameRate, rates, kDefaultFrameRate, ChooseFrameRate);
    Item(PanelItem::InterframeTransparency) = OptionBox(root, Text::InterframeTransparency, &o.interframeTransparency);
    Item(PanelItem::RecordTiming) = OptionBox(root, Text::RecordTimingInfo, &o.recordTiming);
    Item(PanelItem::Loop) = OptionBox(root, Text::Loop, &o.loop);
    Item(PanelItem::OverlayBorder) = OptionBox(root, Text::OverlayBorder, &o.overlayBorder);
    Item(PanelItem::OverlayCursor) = OptionBox(root, Text::OverlayCursor, &o.overlayCursor);
    Item(PanelItem::ExplorerCompatible) = OptionBox(root, Text::ExplorerCompatible, &o.explorerCompatible);
    constexpr Text sizes[] = {Text::Size25, Text::Size44, Text::Size100};
    Item(PanelItem::RecordingSize) =
        PopupRow(root, Text::RecordingSize, sizes, static_cast<int>(o.recordingSize), ChooseRecordingSize);
    Item(PanelItem::ExactColours) = OptionBox(root, Text::ExactColours, &o.exactColours);

    JFitView(root);
    const std::int16_t width = JStackContentSize(root).width;
    // Must be set before ShowFittedName, which takes it as the limit for the name.
    panel.nameWidth = width;
    ShowFittedName(Item(PanelItem::UserName), UserName());
    JSetViewSize(nameRow, width, 0);
    JSetViewSize(rule, width, 0);
    StretchHeading(areaHeading, width);
    StretchHeading(optionsHeading, width);
}

void BuildRoot() {
    const std::int16_t inset = PanelInset();
    panel.root = JNewRootView(&JStackView, panel.window, inset, inset);
    JSetStackFrame(panel.root, false);
    JSetStackLayout(panel.root, JStackOrientation::Column, JStackAlignment::Start);
    BuildViews(panel.root);
    JShowView(panel.root);
}

// At another dpi every view measures anew: the views are built again at
// the new sizes, with what the user set in them, and the windows fitted.
void RelayoutPanel() {
    // Read before the old views are disposed of. These two settings have no copy in
    // recorderOptions that BuildViews reads, unlike the option boxes and the recording size.
    const bool areaShown = JToggleChecked(Item(PanelItem::ShowArea));
    const std::int16_t frameRate = JPopupSelection(Item(PanelItem::FrameRate));
    JDisposeView(panel.root);
    // Cleared so that no slot still points to a disposed view while the new ones are being built.
    std::fill(std::begin(panel.items), std::end(panel.items), nullptr);
    BuildRoot();
    JSetToggleChecked(Item(PanelItem::ShowArea), areaShown, false);
    JSetPopupSelection(Item(PanelItem::FrameRate), frameRate);
    // New views start with the defaults of a fresh panel, such as Stop disabled and an empty
    // status, so the present state is replayed into them.
    for (RecordingChange change : {RecordingChange::Buttons, RecordingChange::Status, RecordingChange::Locking})
        RecordingChanged(nullptr, change);
    UpdateAreaTexts();
    RecordingChanged(nullptr, RecordingChange::Message); // fits the windows
}

void ScaleChanged(JScreenChange code, void*) {
    if (code == JScreenChange::Scale && panel.window) RelayoutPanel();
}

} // namespace

void BuildControlPanel() {
    // A copy of the label class with one handler changed. It must be filled before BuildRoot,
    // which creates the name label from it.
    userNameLabel = JLabelView;
    userNameLabel.mouseUp = UserNameLabelUp;
    panel.window = NewPanelWindow();
    // Its title names the document (SetDocument).
    SetTitledPanel(panel.window);
    JSetWindowHandler(panel.window, JWindowEvent::keyDown, JKeyHandler{PanelKeyDown});
    JSetWindowHandler(panel.window, JWindowEvent::mouseDown, JMouseHandler{BeginAreaDrag});
    JSetWindowHandler(panel.window, JWindowEvent::mouseMoved, JNumbersHandler{MoveAreaDrag});
    JSetWindowHandler(panel.window, JWindowEvent::mouseUp, JMouseHandler{FinishAreaDrag});
    BuildRoot();
    // Registered after BuildRoot because the callbacks write to the button and label slots without
    // testing them for null.
    AddRecordingListener(RecordingChanged, nullptr);
    JAddScreenListener(ScaleChanged, nullptr);
    SetAreaTextsShown(ShowAreaTexts);

    // Parking lifts the main window's minimum size, so it comes before the fitting; the slide
    // takes its widths from the fitted panel, so it comes last.
    ParkMainWindow();
    FitPanelWindow();
    ShowPanelAndSlideIn(panel.window);
    ShowFrameStatus();
    // Setting the pop-up's first selection did not run its action, so the matching period is set
    // here.
    SetFramePeriod(kDefaultFrameRate);
}

void FitPanelWindow() {
    if (panel.window) FitPanelWindowTo(panel.window, panel.root);
}

void ShowPanelMessage(const char* text) {
    if (!panel.window) return;
    JSetTextViewText(Item(PanelItem::Message), text);
    // Scaled by hand, as Spacer scaled them at creation; JSetViewSize takes the final pixels.
    JSetViewSize(panel.gapAbove, Scaled(1), Scaled(kMessageGapShown));
    JSetViewSize(panel.gapBelow, Scaled(1), Scaled(kMessageGapShown));
    // The message takes the width the column already has, so a long text does not widen the panel.
    JSetViewSize(Item(PanelItem::Message), JStackContentSize(panel.root).width, 0);
    FitPanelWindow();
}

void ClearPanelMessage() {
    if (!panel.window) return;
    JSetTextViewText(Item(PanelItem::Message), "");
    JSetViewSize(panel.gapAbove, Scaled(1), Scaled(kMessageGapEmpty));
    JSetViewSize(panel.gapBelow, Scaled(1), Scaled(kMessageGapEmpty));
    JSetViewSize(Item(PanelItem::Message), 1, 1);
    FitPanelWindow();
}

void UpdateUserNameLabel() {
    if (!panel.window) return;
    ShowFittedName(Item(PanelItem::UserName), UserName());
}

// The slide and the callbacks are stopped before the window goes, so none of them reaches a closed
// view. Resetting the record last makes PanelControl return null and turns a second call into a
// no-op.
void CloseControlPanel() {
    if (!panel.window) return;
    StopFrameSlide();
    RemoveRecordingListener(RecordingChanged, nullptr);
    JRemoveScreenListener(ScaleChanged, nullptr);
    SetAreaTextsShown(nullptr);
    SetTitledPanel(nullptr);
    JCloseWindow(panel.window);
    panel = Panel{};
}

JView* PanelControl(PanelItem item) { return panel.items[static_cast<int>(item)]; }
