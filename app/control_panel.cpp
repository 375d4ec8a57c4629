/*
 * Builds the recorder's control panel as one column of views and keeps it in step with the
 * program. Clicks go straight to recording, area and option functions, while changes come back
 * through two callbacks, RecordingChanged and ShowAreaTexts, which rewrite the stored views. The
 * views live in one shared Panel record, and its window pointer tells whether the panel exists.
 * The callbacks are installed after the views are built and removed before the window closes,
 * because they use those views unguarded.
 */
#include "app/control_panel.h"

#include <iterator>

#include "app/app_text_list.h"
#include "app/area_outline.h"
#include "app/area_selection.h"
#include "app/area_texts.h"
#include "app/capture_area.h"
#include "app/document_commands.h"
#include "app/frame_rate.h"
#include "app/panel_layout.h"
#include "app/panel_window.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "app/user_name.h"
#include "app/user_name_prompt.h"
#include "core/strings.h"
#include "platform/controls.h"
#include "platform/popup_view.h"
#include "platform/standard_controls.h"
#include "platform/window.h"
#include "views/rule_view.h"
#include "views/stack_view.h"

namespace {

// The views the panel changes after it is built.
struct Panel {
    // Null before the panel is built and after it closes; the functions that can be called at such
    // times test it first.
    JWindow* window = nullptr;
    JView* root = nullptr;
    JView* items[kPanelItemCount] = {};
    JView* gapAbove = nullptr;
    JView* gapBelow = nullptr;
};

Panel panel;

// Returns a reference, so BuildViews can fill the slot by assignment.
JView*& Item(PanelItem item) { return panel.items[static_cast<int>(item)]; }

// The user-name label: a click on it opens the prompt for a new name.
JViewClass userNameLabel;

void UserNameLabelUp(JView* label, std::uint16_t, std::int16_t x, std::int16_t y) {
    // Counts as a click when the button comes up inside the label; dragging off it first cancels.
    if (JViewContains(label, x, y)) OpenUserNamePrompt();
}

// What an animation with frames fixes.
constexpr PanelItem kLockedItems[] = {PanelItem::SelectArea, PanelItem::Loop, PanelItem::RecordingSize,
                                      PanelItem::OverlayBorder, PanelItem::OverlayCursor};


// Returned empty and unfitted: the caller adds the children and then fits the row, since its size
// depends on them.
JView* Row(JView* parent) {
    JView* row = JNewView(&JStackView, parent);
    JSetStackFrame(row, false);
    JSetStackLayout(row, JStackOrientation::Row, JStackAlignment::Centre);
    return row;
}

JView* Label(JView* parent, const char* text, const JViewClass* viewClass = &JLabelView) {
    JView* label = JNewView(viewClass, parent);
    JSetLabelFrame(label, false);
    JSetLabelText(label, text);
    // Fitted after the text is set, because the text decides the size.
    JFitView(label);
    return label;
}

JView* Spacer(JView* parent, std::int16_t width, std::int16_t height) {
    JView* spacer = JNewView(&JBaseViewClass(), parent);
    JSetViewSize(spacer, width, height);
    return spacer;
}

JView* Rule(JView* parent, JRuleStyle style, std::int16_t width) {
    JView* rule = JNewView(&JRuleView, parent);
    JSetRuleStyle(rule, style);
    JSetViewSize(rule, width, 0);
    return rule;
}

JView* Button(JView* parent, std::uint16_t text, JButtonAction action) {
    JView* button = JNewView(&JPushButton, parent);
    JSetPushButtonTitle(button, AppText(text));
    JSetPushButtonAction(button, action);
    JFitView(button);
    return button;
}

JView* Toggle(JView* parent, std::uint16_t text, bool checked, JToggleAction action) {
    JView* box = JNewView(&JCheckBox, parent);
    JSetToggleTitle(box, AppText(text));
    JSetToggleChecked(box, checked, false);
    // Installed after the initial state is set, so building the panel cannot run the action. For
    // the outline check box that would count a show.
    JSetToggleAction(box, action);
    JFitView(box);
    return box;
}

// A check box of an option: it carries the option's address.
void StoreOption(JView* box, bool checked) { *static_cast<std::uint8_t*>(box->userData) = checked ? 1 : 0; }

JView* OptionBox(JView* parent, std::uint16_t text, std::uint8_t* option) {
    JView* box = Toggle(parent, text, *option != 0, StoreOption);
    // The box writes through this pointer on each click, so the option has to outlive the box. The
    // callers pass fields of the global recorderOptions, and a change takes effect there without
    // an apply step.
    box->userData = option;
    return box;
}

// Rule, title, rule; the second rule is stretched once the column's width is known.
JView* Heading(JView* parent, std::uint16_t text) {
    JView* row = Row(parent);
    Rule(row, JRuleStyle::Single, kHeadingRuleWidth);
    Label(row, AppText(text));
    Rule(row, JRuleStyle::Single, kHeadingRuleWidth);
    JFitView(row);
    return row;
}

// A label and a pop-up menu of application texts in a row.
JView* PopupRow(JView* parent, std::uint16_t text, int count, const std::int16_t* entries, int selected,
                JPopupAction action) {
    JView* row = Row(parent);
    Label(row, AppText(text));
    JView* popup = JNewView(&JPopupView, row);
    JSetPopupItems(popup, static_cast<std::uint16_t>(count), AppTextList(count, entries));
    JSetPopupSelection(popup, static_cast<std::int16_t>(selected));
    JSetPopupAction(popup, action);
    JFitView(popup);
    JFitView(row);
    // Returns the pop-up rather than the row, since the pop-up is what the panel stores as its
    // item.
    return popup;
}

// The pop-up's entries are made from kFrameRates in order, so the index chosen is also the index
// of the rate.
void ChooseFrameRate(JView*, std::int16_t index) { SetFramePeriod(index); }

void ChooseRecordingSize(JView*, std::int16_t index) {
    // Stored before the refit, which reads the ratio from this option. The texts follow last, as
    // RefitAreaForSize does not update them.
    recorderOptions.recordingSize = static_cast<RecordingSize>(index);
    RefitAreaForSize();
    UpdateAreaTexts();
}

void ShowArea(JView*, bool checked) {
    // Each tick of the box adds one show and each untick takes it back, apart from the show a
    // running selection holds.
    if (checked) ShowAreaOutline();
    else HideAreaOutline();
}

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
        // Applies in both directions: the same pass disables the controls when frames fix them and
        // enables them again afterwards.
        const bool usable = !AnimationControlsLocked();
        for (PanelItem item : kLockedItems)
            if (JView* view = Item(item)) JSetViewEnabled(view, usable);
        break;
    }
    case RecordingChange::Depth:
    case RecordingChange::Message:
        // Both changes show the current message text; an empty one folds the message area away.
        if (RecordingMessage()[0]) ShowPanelMessage(RecordingMessage());
        else ClearPanelMessage();
        break;
    }
}

void ShowAreaTexts(const char* sizeText, const char* positionText) {
    JSetLabelText(Item(PanelItem::AreaSize), sizeText);
    // Refitted because the new text may be wider or narrower than the old.
    JFitView(Item(PanelItem::AreaSize));
    JSetLabelText(Item(PanelItem::AreaPosition), positionText);
    JFitView(Item(PanelItem::AreaPosition));
}

void PanelKeyDown(JWindow* window, const JKeyEvent& event, std::int16_t x, std::int16_t y) {
    // During a selection Escape is passed on and ends it; otherwise it stops the slide-in. Other
    // keys go on in either case, so Space can begin a selection from the panel.
    if (event.character == kKeyEscape && !SelectingArea() && !DraggingArea()) {
        StopFrameSlide();
        return;
    }
    AreaKeyHandler(window, event, x, y);
}

// Creation order is the order down the column, given by the numbers at the line ends. Rows are
// fitted once their children exist, and the full-width parts are stretched last, when the column's
// width is known.
void BuildViews(JView* root) {
    RecorderOptions& o = recorderOptions;
    JView* nameRow = Row(root); // 1
    Item(PanelItem::UserName) = Label(nameRow, UserName(), &userNameLabel);
    JFitView(nameRow);
    JView* rule = Rule(root, JRuleStyle::Double, 0); // 2
    JView* buttons = Row(root); // 3
    Item(PanelItem::Start) = Button(buttons, 40, [](JView*) { StartRecording(); });
    Item(PanelItem::Grab) = Button(buttons, 41, [](JView*) { GrabFrame(); });
    Item(PanelItem::Stop) = Button(buttons, 42, [](JView*) { StopRecording(); });
    // There is nothing to stop yet; later the Buttons change sets all three buttons.
    JDisableView(Item(PanelItem::Stop));
    JFitView(buttons);
    Item(PanelItem::Status) = Label(root, ""); // 4
    panel.gapAbove = Spacer(root, 1, kMessageGapEmpty); // 5
    Item(PanelItem::Message) = JNewView(&JTextView, root); // 6
    JSetTextViewFrame(Item(PanelItem::Message), false);
    // An empty message takes one pixel each way, the same size ClearPanelMessage returns it to.
    JSetViewSize(Item(PanelItem::Message), 1, 1);
    panel.gapBelow = Spacer(root, 1, kMessageGapEmpty); // 7
    JView* areaHeading = Heading(root, 43); // 8
    Item(PanelItem::AreaSize) = Label(root, ""); // 9
    Item(PanelItem::AreaPosition) = Label(root, ""); // 10
    JView* areaRow = Row(root); // 11
    Item(PanelItem::ShowArea) = Toggle(areaRow, 44, false, ShowArea);
    Item(PanelItem::SelectArea) = Button(areaRow, 45, [](JView*) { BeginAreaSelection(); });
    JFitView(areaRow);
    Item(PanelItem::RefreshScreen) = Button(root, 46, [](JView*) { RefreshScreen(); }); // 12
    Spacer(root, 16, 16); // 13
    JView* optionsHeading = Heading(root, 47); // 14
    std::int16_t rates[std::size(kFrameRates)];
    // AppTextList takes signed numbers, with negatives meaning no text, so the text numbers are
    // converted first.
    for (std::size_t i = 0; i < std::size(kFrameRates); ++i) rates[i] = static_cast<std::int16_t>(kFrameRates[i].text);
    Item(PanelItem::FrameRate) = PopupRow(root, 48, static_cast<int>(std::size(rates)), rates, kDefaultFrameRate,
                                          ChooseFrameRate); // 15
    Item(PanelItem::InterframeTransparency) = OptionBox(root, 49, &o.interframeTransparency); // 16
    Item(PanelItem::RecordTiming) = OptionBox(root, 50, &o.recordTiming); // 17
    Item(PanelItem::Loop) = OptionBox(root, 51, &o.loop); // 18
    Item(PanelItem::OverlayBorder) = OptionBox(root, 53, &o.overlayBorder); // 19
    Item(PanelItem::OverlayCursor) = OptionBox(root, 66, &o.overlayCursor); // 20
    Item(PanelItem::ExplorerCompatible) = OptionBox(root, 82, &o.explorerCompatible); // 21
    // The order has to match RecordingSize, because the entry's index is converted directly to
    // that type and back.
    constexpr std::int16_t sizes[] = {87, 88, 89}; // "25%", "44%", "100%"
    Item(PanelItem::RecordingSize) =
        PopupRow(root, 86, static_cast<int>(std::size(sizes)), sizes, static_cast<int>(o.recordingSize),
                 ChooseRecordingSize); // 22

    // The first fit finds the widest child. The double rule has width 0 until then, so it adds
    // nothing to the measurement; afterwards it and the headings are set from the result.
    JFitView(root);
    const std::int16_t width = JStackContentSize(root).width;
    JSetViewSize(nameRow, width, 0);
    JSetViewSize(rule, width, 0);
    StretchHeading(areaHeading, width);
    StretchHeading(optionsHeading, width);
}

} // namespace

void BuildControlPanel() {
    // A copy of the label class with its own mouse-up, so other labels do not react to clicks. It
    // has to be ready before BuildViews creates the name label.
    userNameLabel = JLabelView;
    userNameLabel.mouseUp = UserNameLabelUp;
    panel.window = NewPanelWindow();
    // Its title names the document (SetDocument).
    SetTitledPanel(panel.window);
    JSetWindowHandler(panel.window, JWindowEvent::keyDown, JKeyHandler{PanelKeyDown});
    // The mouse handlers are those of the selection window; outside a selection they do nothing.
    JSetWindowHandler(panel.window, JWindowEvent::mouseDown, JMouseHandler{BeginAreaDrag});
    JSetWindowHandler(panel.window, JWindowEvent::mouseMoved, JNumbersHandler{MoveAreaDrag});
    JSetWindowHandler(panel.window, JWindowEvent::mouseUp, JMouseHandler{FinishAreaDrag});
    panel.root = JNewRootView(&JStackView, panel.window, kPanelInset, kPanelInset);
    JSetStackFrame(panel.root, false);
    JSetStackLayout(panel.root, JStackOrientation::Column, JStackAlignment::Start);
    BuildViews(panel.root);
    JShowView(panel.root);
    // Registered once the views exist, since the listener changes them without testing for null.
    AddRecordingListener(RecordingChanged, nullptr);
    SetAreaTextsShown(ShowAreaTexts);

    ParkMainWindow();
    // Fitted before it is shown, so the panel slides in at its final size.
    FitPanelWindow();
    ShowPanelAndSlideIn(panel.window);
    ShowFrameStatus();
    // Matches the entry the frame-rate pop-up was built with, so the display and the actual period
    // agree from the start.
    SetFramePeriod(kDefaultFrameRate);
}

void FitPanelWindow() {
    if (panel.window) FitPanelWindowTo(panel.window, panel.root);
}

void ShowPanelMessage(const char* text) {
    if (!panel.window) return;
    JSetTextViewText(Item(PanelItem::Message), text);
    JSetViewSize(panel.gapAbove, 1, kMessageGapShown);
    JSetViewSize(panel.gapBelow, 1, kMessageGapShown);
    // Takes the column's width, as an empty message was left one pixel wide. The window is fitted
    // afterwards to make room for the text and the larger gaps.
    JSetViewSize(Item(PanelItem::Message), JStackContentSize(panel.root).width, 0);
    FitPanelWindow();
}

void ClearPanelMessage() {
    if (!panel.window) return;
    JSetTextViewText(Item(PanelItem::Message), "");
    JSetViewSize(panel.gapAbove, 1, kMessageGapEmpty);
    JSetViewSize(panel.gapBelow, 1, kMessageGapEmpty);
    // Shrunk along with the gaps before the window is fitted, or the old message would still hold
    // its space open.
    JSetViewSize(Item(PanelItem::Message), 1, 1);
    FitPanelWindow();
}

void UpdateUserNameLabel() {
    // The name can change while no panel exists; BuildViews reads the current name when it makes
    // the label.
    if (!panel.window) return;
    JSetLabelText(Item(PanelItem::UserName), UserName());
    JFitView(Item(PanelItem::UserName));
}

void CloseControlPanel() {
    if (!panel.window) return;
    // The slide and both callbacks are stopped before the window goes, so none of them can reach a
    // closed window or its views.
    StopFrameSlide();
    RemoveRecordingListener(RecordingChanged, nullptr);
    SetAreaTextsShown(nullptr);
    SetTitledPanel(nullptr);
    JCloseWindow(panel.window);
    // Clears the view pointers too, so a second close does nothing and the panel can be built
    // again.
    panel = Panel{};
}

// Gives null before the panel is built and after it closes. Unlike Item it returns a copy, so
// callers cannot replace the stored view.
JView* PanelControl(PanelItem item) { return panel.items[static_cast<int>(item)]; }
