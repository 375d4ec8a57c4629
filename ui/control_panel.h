// The control panel: the recorder's one working window, a column of
// controls over the main window's content. It shows the user name, the
// Start, Grab and Stop buttons, the frame count, the depth messages, the
// capture area's size and position with its buttons, and the capture
// options, each wired to RecorderOptions.
#pragma once

struct JView;

// The panel's controls that others change or read.
enum class PanelItem {
    UserName,
    Start,
    Grab,
    Stop,
    Status,
    Message,
    AreaSize,
    AreaPosition,
    ShowArea,
    SelectArea,
    RefreshScreen,
    FrameRate,
    InterframeTransparency,
    RecordTiming,
    Loop,
    OverlayBorder,
    OverlayCursor,
    ExplorerCompatible,
    RecordingSize,
    ExactColours,
};
inline constexpr int kPanelItemCount = 20;

// The control, or null before the panel is built (and for a control that
// is not there).
JView* PanelControl(PanelItem item);

// Program start: builds the panel window with all its controls, shows it
// and slides the main window in from the right edge of the screen.
void BuildControlPanel();

// The depth messages: the panel grows to show `text` under the status line,
// and shrinks back to its former size when it is cleared.
void ShowPanelMessage(const char* text);
void ClearPanelMessage();

// Lays out the panel and sizes the panel window and the main window to it.
void FitPanelWindow();

// The user-name label, after the setting changed.
void UpdateUserNameLabel();

// The panel window closed and its views forgotten (tests; at the end of the
// program the framework closes every window).
void CloseControlPanel();
