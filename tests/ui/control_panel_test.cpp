// The control panel as the program builds it: its first look, the depth
// message growing and shrinking it, the controls an animation locks, the
// check boxes writing their options, and on scaled displays: WM_DPICHANGED
// with the rectangle the system suggests moves the main window there and
// lays the panel out again at the new dpi, keeping what the user set.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "app/animation.h"
#include "app/document_commands.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "app/user_name.h"
#include "capture/capture.h"
#include "core/file_spec.h"
#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"
#include "platform/controls/controls.h"
#include "platform/controls/popup_internal.h"
#include "platform/controls/popup_view.h"
#include "platform/controls/standard_controls.h"
#include "platform/loop/framework.h"
#include "platform/graphics/draw_state.h"
#include "platform/graphics/fonts.h"
#include "platform/input/input_routing.h"
#include "platform/loop/event_loop.h"
#include "platform/windows/desktop.h"
#include "platform/windows/window_dpi.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/utf8_text.h"
#include "ui/about_box.h"
#include "ui/area_selection.h"
#include "ui/control_panel.h"
#include "ui/panel_window.h"
#include "ui/platform_adapters.h"
#include "ui/user_name_prompt.h"
#include "views/view.h"
#include "views/view_seam.h"

namespace {

class ControlPanelTest : public FrameworkTest {
protected:
    static void SetUpTestSuite() {
        FrameworkTest::SetUpTestSuite();
        // What the main sequence sets up before the panel, so that a Grab
        // takes a real frame of the screen.
        LzwAllocate();
        Reset(animationStream);
        InitCaptureTables();
        BuildControlPanel();
        WatchRecordingDepth();
        const DWORD start = GetTickCount();
        while (FrameSlideRunning() && GetTickCount() - start < 5000) {
            JEventPass(nullptr);
            Sleep(1);
        }
    }

    static void TearDownTestSuite() {
        CloseControlPanel();
        ResetRecording();
        Reset(animationStream);
        ResetRecorderOptions();
        JSetMainWindowMinSize(250, 250);
        const JDesktop* desktop = JTheDesktop();
        MoveWindow(desktop->mainWindow, desktop->screenWidth + 10, 0, desktop->screenWidth, desktop->screenHeight, TRUE);
        DrainQueue();
    }

    static RECT MainOuter() {
        RECT r{};
        GetWindowRect(JTheDesktop()->mainWindow, &r);
        return r;
    }
    static RECT MainContent() {
        RECT r{};
        GetClientRect(JTheDesktop()->mainWindow, &r);
        return r;
    }

    // As the system sends it when a window (the main one unless named)
    // comes onto a display of `dpi`: the rectangle suggested is the outer one
    // scaled, at (left, top).
    static void ChangeDpi(int dpi, int left, int top, HWND window = JTheDesktop()->mainWindow) {
        RECT now{};
        GetWindowRect(window, &now);
        const int old = JFrameworkDpi();
        RECT suggested{left, top, left + (now.right - now.left) * dpi / old, top + (now.bottom - now.top) * dpi / old};
        SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        DrainQueue();
    }
};

TEST_F(ControlPanelTest, RestsFivePixelsFromTheScreensTopRightCorner) {
    ASSERT_FALSE(FrameSlideRunning());
    const RECT outer = MainOuter();
    EXPECT_EQ(outer.right, JTheDesktop()->screenWidth - 5);
    EXPECT_EQ(outer.top, 5);
}

TEST_F(ControlPanelTest, DepthMessageMakesThePanelTallerAndItsRemovalRestoresTheHeight) {
    const RECT before = MainContent();
    ShowPanelMessage("Kintavo does not support recording at the current bit depth (2 colours). Please change the "
                     "monitor settings.");
    const RECT during = MainContent();
    EXPECT_GT(during.bottom, before.bottom + 2 * (13 - 4));
    EXPECT_EQ(during.right, before.right);
    ClearPanelMessage();
    const RECT after = MainContent();
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(after.right, before.right);
}

bool Enabled(PanelItem item) { return (PanelControl(item)->flags & kViewEnabled) != 0; }

TEST_F(ControlPanelTest, StartsWithTheDefaultsOfEveryOption) {
    EXPECT_TRUE(Enabled(PanelItem::Start));
    EXPECT_TRUE(Enabled(PanelItem::Grab));
    EXPECT_FALSE(Enabled(PanelItem::Stop));
    struct {
        PanelItem item;
        bool checked;
    } const boxes[] = {
        {PanelItem::ShowArea, false},      {PanelItem::InterframeTransparency, true},
        {PanelItem::RecordTiming, true},   {PanelItem::Loop, true},
        {PanelItem::OverlayBorder, true},  {PanelItem::OverlayCursor, true},
        {PanelItem::ExplorerCompatible, false}, {PanelItem::ExactColours, false},
    };
    for (const auto& box : boxes) EXPECT_EQ(JToggleChecked(PanelControl(box.item)), box.checked);
}

// Each check box writes its option, which the next frame reads.
TEST_F(ControlPanelTest, CheckBoxesWriteTheirOptions) {
    JView* transparency = PanelControl(PanelItem::InterframeTransparency);
    JSetToggleChecked(transparency, false, true);
    EXPECT_EQ(recorderOptions.interframeTransparency, 0);
    EXPECT_EQ(CurrentFrameOptions().interframeTransparency, 0);
    JSetToggleChecked(transparency, true, true);
    EXPECT_EQ(CurrentFrameOptions().interframeTransparency, 1);
    JSetToggleChecked(PanelControl(PanelItem::ExplorerCompatible), true, true);
    EXPECT_EQ(CurrentFrameOptions().explorerCompatible, 1);
    JSetToggleChecked(PanelControl(PanelItem::ExplorerCompatible), false, true);
    EXPECT_EQ(recorderOptions.explorerCompatible, 0);
}

// Grab locks what the animation fixes; New (unlocking) frees it again.
TEST_F(ControlPanelTest, LoopIsDisabledAfterTheFirstFrameAndEnabledAfterNew) {
    ASSERT_TRUE(Enabled(PanelItem::Loop));
    JPressPushButton(PanelControl(PanelItem::Grab));
    ASSERT_EQ(FrameCount(), 1);
    for (PanelItem item : {PanelItem::Loop, PanelItem::SelectArea, PanelItem::OverlayBorder, PanelItem::OverlayCursor,
                           PanelItem::ExactColours})
        EXPECT_FALSE(Enabled(item));
    for (PanelItem item : {PanelItem::InterframeTransparency, PanelItem::RecordTiming, PanelItem::ShowArea,
                           PanelItem::ExplorerCompatible, PanelItem::RefreshScreen})
        EXPECT_TRUE(Enabled(item));
    // What New does.
    UnlockAnimationControls();
    Reset(animationStream);
    DiscardAnimation();
    EXPECT_EQ(FrameCount(), 0);
    EXPECT_TRUE(Enabled(PanelItem::Loop));
    EXPECT_TRUE(Enabled(PanelItem::SelectArea));
    EXPECT_TRUE(Enabled(PanelItem::ExactColours));
}

// "Exact Colours" goes into the next animation and locks with its first
// frame: one animation keeps one colour mode.
TEST_F(ControlPanelTest, ExactColoursLocksWithTheFirstFrame) {
    JView* box = PanelControl(PanelItem::ExactColours);
    JSetToggleChecked(box, true, true);
    EXPECT_TRUE(recorderOptions.exactColours);
    JPressPushButton(PanelControl(PanelItem::Grab));
    ASSERT_EQ(FrameCount(), 1);
    EXPECT_TRUE(captureState.exact) << "the true-colour test display's animation takes the screen's colours";
    EXPECT_FALSE(Enabled(PanelItem::ExactColours));
    UnlockAnimationControls();
    Reset(animationStream);
    DiscardAnimation();
    EXPECT_TRUE(Enabled(PanelItem::ExactColours));
    JSetToggleChecked(box, false, true);
    EXPECT_FALSE(recorderOptions.exactColours);
}

// The title, in UTF-8.
std::string TitleOf(HWND window) {
    wchar_t title[256] = L"";
    GetWindowTextW(window, title, 256);
    return Utf8Of(title);
}

TEST_F(ControlPanelTest, ItsTitleNamesTheDocument) {
    const auto panel = static_cast<HWND>(PanelControl(PanelItem::Start)->window->handle);
    const HWND main = JTheDesktop()->mainWindow;
    SetDocumentFileType();
    InstallDocumentPlatform();
    SetDocument(nullptr);
    EXPECT_EQ(TitleOf(panel), "Untitled");
    EXPECT_EQ(TitleOf(main), "Kintavo");
    SetDocument(JFileSpecFromPath("C:\\animations\\demo.gif", JFileTypeFromEntry(kJFileTypeGif)));
    EXPECT_EQ(TitleOf(panel), "demo");
    EXPECT_EQ(TitleOf(main), "Kintavo - demo");
    // Whole beyond the code page.
    SetDocument(JFileSpecFromPath("C:\\animations\\Grüße-日本.gif", JFileTypeFromEntry(kJFileTypeGif)));
    EXPECT_EQ(TitleOf(panel), "Grüße-日本");
    EXPECT_EQ(TitleOf(main), "Kintavo - Grüße-日本");
    SetDocument(nullptr);
    EXPECT_EQ(TitleOf(panel), "Untitled");
}

void OpenPromptByClick() {
    JView* label = PanelControl(PanelItem::UserName);
    label->viewClass->mouseUp(label, kButtonLeft, static_cast<std::int16_t>(label->x + 1),
                              static_cast<std::int16_t>(label->y + 1));
}

// Passes until the prompt has closed (it closes in a task of its own).
void AnswerPrompt(const char* entry, bool ok) {
    JSetTextFieldText(UserNamePromptField(), entry);
    JPressPushButton(UserNamePromptButton(ok));
    const DWORD start = GetTickCount();
    while (UserNamePromptOpen() && GetTickCount() - start < 5000) {
        JEventPass(nullptr);
        Sleep(1);
    }
    ASSERT_FALSE(UserNamePromptOpen());
}

// What New does to the animation.
void NewAnimation() {
    UnlockAnimationControls();
    Clear(animationStream);
    DiscardAnimation();
}

bool Collect(void* user, const void* bytes, std::uint32_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    out->insert(out->end(), b, b + count);
    return true;
}

std::vector<std::uint8_t> StreamBytes() {
    std::vector<std::uint8_t> bytes;
    WriteTo(animationStream, Collect, &bytes);
    return bytes;
}

// The transparency flag of each frame's graphic control block, walking the
// blocks from the header on.
std::vector<int> TransparencyFlags(const std::vector<std::uint8_t>& gif) {
    std::vector<int> flags;
    if (gif.size() < 13) return flags;
    std::size_t at = 13;
    if (gif[10] & 0x80) at += 3u << ((gif[10] & 7) + 1);
    auto skipSubBlocks = [&] {
        while (at < gif.size() && gif[at] != 0) at += gif[at] + 1u;
        ++at;
    };
    while (at < gif.size()) {
        if (gif[at] == 0x21 && at + 1 < gif.size()) {
            if (gif[at + 1] == 0xF9 && at + 3 < gif.size()) flags.push_back(gif[at + 3] & 1);
            at += 2;
            skipSubBlocks();
        } else if (gif[at] == 0x2C && at + 10 < gif.size()) {
            const std::uint8_t packed = gif[at + 9];
            at += 10;
            if (packed & 0x80) at += 3u << ((packed & 7) + 1);
            ++at; // the code size
            skipSubBlocks();
        } else {
            break;
        }
    }
    return flags;
}

// A topmost square inside the capture area whose colour the test changes.
COLORREF squareColour = RGB(255, 0, 0);

LRESULT CALLBACK SquareProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(squareColour);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
}

class Square {
  public:
    Square() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = SquareProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KintavoPanelTestSquare";
        RegisterClassA(&windowClass);
        handle_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "KintavoPanelTestSquare", "",
                                  WS_POPUP | WS_VISIBLE, 100, 100, 40, 40, nullptr, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
        UpdateWindow(handle_);
    }
    ~Square() { DestroyWindow(handle_); }
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    void Paint(COLORREF colour) {
        squareColour = colour;
        InvalidateRect(handle_, nullptr, FALSE);
        UpdateWindow(handle_);
    }

  private:
    HWND handle_;
};

// Grab until the frame is added: the screen shows a new paint a little later.
void GrabOneFrame() {
    const std::int32_t before = FrameCount();
    const DWORD start = GetTickCount();
    while (FrameCount() == before && GetTickCount() - start < 5000) {
        JEventPass(nullptr);
        Sleep(20);
        JPressPushButton(PanelControl(PanelItem::Grab));
    }
    ASSERT_EQ(FrameCount(), before + 1);
}

TEST_F(ControlPanelTest, InterframeTransparencyToggledBetweenFramesAffectsTheNextFrame) {
    NewAnimation();
    Square square;
    GrabOneFrame();
    JView* box = PanelControl(PanelItem::InterframeTransparency);
    ASSERT_TRUE(JToggleChecked(box));
    struct Step {
        bool transparency;
        COLORREF colour;
    } const steps[] = {{true, RGB(0, 0, 255)}, {false, RGB(0, 255, 0)}, {true, RGB(255, 255, 255)}};
    for (const Step& step : steps) {
        JSetToggleChecked(box, step.transparency, true);
        square.Paint(step.colour);
        GrabOneFrame();
        const std::vector<int> flags = TransparencyFlags(StreamBytes());
        ASSERT_EQ(flags.size(), static_cast<std::size_t>(FrameCount()));
        EXPECT_EQ(flags.back(), step.transparency ? 1 : 0) << "frame " << FrameCount();
    }
    NewAnimation();
}

TEST_F(ControlPanelTest, UserNamePromptStoresTheEntryAndAnEmptyOneRestoresTheDefault) {
    OpenPromptByClick();
    ASSERT_TRUE(UserNamePromptOpen());
    AnswerPrompt("Ada Lovelace", true);
    EXPECT_STREQ(UserName(), "Ada Lovelace");
    SetUserName(nullptr); // as at the next start
    LoadUserName();
    EXPECT_STREQ(UserName(), "Ada Lovelace");

    // The next animation's comment names the user.
    NewAnimation();
    JPressPushButton(PanelControl(PanelItem::Grab));
    ASSERT_EQ(FrameCount(), 1);
    const std::vector<std::uint8_t> gif = StreamBytes();
    const std::string comment = "Created by Ada Lovelace, using Kintavo v1.20.";
    EXPECT_NE(std::search(gif.begin(), gif.end(), comment.begin(), comment.end()), gif.end());
    NewAnimation();

    OpenPromptByClick();
    AnswerPrompt("Someone Else", false); // Cancel keeps the name
    EXPECT_STREQ(UserName(), "Ada Lovelace");

    OpenPromptByClick();
    AnswerPrompt("", true);
    EXPECT_STREQ(UserName(), "Anonymous");
    SetUserName(nullptr);
    LoadUserName(); // the default is what is stored now
    EXPECT_STREQ(UserName(), "Anonymous");
}

TEST_F(ControlPanelTest, OpenUserNamePromptLaysItselfOutAgainAtAnotherDpi) {
    OpenPromptByClick();
    ASSERT_TRUE(UserNamePromptOpen());
    JSetTextFieldText(UserNamePromptField(), "Grace Hopper");
    JWindow* window = UserNamePromptField()->window;
    const JViewSize base{window->geometry.contentWidth, window->geometry.contentHeight};
    const JViewSize baseField{UserNamePromptField()->width, UserNamePromptField()->height};
    RECT baseOuter{};
    GetWindowRect(window->handle, &baseOuter);

    ChangeDpi(144, 60, 50, window->handle);
    EXPECT_EQ(JFrameworkDpi(), 144);
    RECT outer{};
    GetWindowRect(window->handle, &outer);
    EXPECT_EQ(outer.left, 60);
    EXPECT_EQ(outer.top, 50);
    // Built again at 1.5 times, with what was typed.
    EXPECT_STREQ(JTextFieldText(UserNamePromptField()), "Grace Hopper");
    EXPECT_EQ(UserNamePromptField()->width, baseField.width * 3 / 2);
    EXPECT_LE(std::abs(UserNamePromptField()->height - baseField.height * 1.5), 1.5);
    EXPECT_LE(std::abs(window->geometry.contentHeight - base.height * 1.5), 3.0) << base.height;
    EXPECT_LE(std::abs(window->geometry.contentWidth - base.width * 1.5), 2.0) << base.width;

    ChangeDpi(96, baseOuter.left, baseOuter.top, window->handle);
    EXPECT_EQ(window->geometry.contentWidth, base.width);
    EXPECT_EQ(window->geometry.contentHeight, base.height);
    AnswerPrompt("", false);
    EXPECT_EQ(JFrameworkDpi(), 96);
}

// The About box, open when it comes onto a display of another scale, shows
// its picture enlarged by that scale's whole factor, and goes on a key.
TEST_F(ControlPanelTest, OpenAboutBoxTakesTheWholeFactorOfANewDpi) {
    OpenAboutBox(nullptr);
    JWindow* about = JModalWindow();
    ASSERT_NE(about, nullptr);
    const JViewSize base{about->geometry.contentWidth, about->geometry.contentHeight};
    ASSERT_GT(base.width, 0);
    for (const auto& [dpi, factor] : {std::pair{192, 2}, std::pair{120, 1}, std::pair{144, 2}, std::pair{96, 1}}) {
        SCOPED_TRACE(dpi);
        ChangeDpi(dpi, 60, 50, about->handle);
        EXPECT_EQ(about->geometry.contentWidth, base.width * factor);
        EXPECT_EQ(about->geometry.contentHeight, base.height * factor);
    }
    PostMessageA(about->handle, WM_KEYDOWN, VK_SPACE, 0);
    DrainQueue();
    EXPECT_EQ(JModalWindow(), nullptr);
}

// The design's sizes at 96 dpi and what they come to at each scale.
struct ScaleCase {
    int dpi;
    std::int16_t fontSize; // the system font's cell height: 15, nearest with halves down
    std::int16_t pictureFactor; // nearest whole factor, halves up
    std::int16_t buttonHeight; // font height + 9 scaled
    std::int16_t checkBoxHeight; // the larger of the box (15) and the title, + 4 scaled
    // How far the panel's height may lie from its 96-dpi height times the
    // scale: 2 pixels, and at 120 dpi 2 more, as the font's 19-pixel cell is
    // a quarter pixel above 1.25 times 15 in each of the panel's 14 text rows.
    int heightSlack;
    std::int16_t lineWidth; // the design's 1-pixel lines: the picture factor
    std::int16_t frameInset; // a framed label's text inside its frame: 2 scaled
    std::int16_t rowGap; // between a pop-up menu's rows: 1 scaled
    JViewSize scrollBar; // a scroll bar asked for no size: 50 by the thickness, scaled
    std::int16_t olderShellThickness; // the thickness on an older shell: 21 scaled
};

constexpr ScaleCase kScales[] = {
    {96, 15, 1, 15 + 9, 15 + 4, 0, 1, 2, 1, {50, 16}, 21},
    {120, 19, 1, 19 + 11, 19 + 5, 4, 1, 3, 1, {63, 20}, 26},
    {144, 22, 2, 22 + 14, 23 + 6, 2, 2, 3, 2, {75, 24}, 32},
    {192, 30, 2, 30 + 18, 30 + 8, 2, 2, 4, 2, {100, 32}, 42},
};

// The metrics of controls built at the framework's dpi, in the panel's window.
void ExpectScaledControlMetrics(const ScaleCase& c, JWindow* window) {
    EXPECT_EQ(JViewLineWidth(PanelControl(PanelItem::Start)), c.lineWidth);
    JView* framed = JNewRootView(&JLabelView, window, 0, 0);
    JView* plain = JNewRootView(&JLabelView, window, 0, 0);
    JSetLabelText(framed, "Frame");
    JSetLabelText(plain, "Frame");
    JSetLabelFrame(plain, false);
    JSetViewSize(framed, 0, 0);
    JSetViewSize(plain, 0, 0);
    EXPECT_EQ(framed->width - plain->width, 2 * c.frameInset);
    EXPECT_EQ(framed->height - plain->height, 2 * c.frameInset);
    JDisposeView(framed);
    JDisposeView(plain);
    JView* bar = JNewRootView(&JScrollBar, window, 0, 0);
    JSetViewSize(bar, 0, 0);
    EXPECT_EQ(bar->width, c.scrollBar.width);
    EXPECT_EQ(bar->height, JNewShell() ? c.scrollBar.height : c.olderShellThickness);
    JDisposeView(bar);
    // The frame-rate pop-up's rows, measured when the panel was built anew.
    const JPopupRecord* popup = JPopupOf(PanelControl(PanelItem::FrameRate));
    EXPECT_EQ(popup->tops[0], c.rowGap);
    EXPECT_EQ(popup->tops[1] - popup->tops[0] - popup->maxItemHeight, c.rowGap);
}

TEST_F(ControlPanelTest, PanelLaysItselfOutAgainAtEachDpiInTheSuggestedPlace) {
    const RECT baseContent = MainContent(), baseOuter = MainOuter();
    const int baseWidth = baseContent.right, baseHeight = baseContent.bottom;
    const int baseFrameWidth = (baseOuter.right - baseOuter.left) - baseWidth;
    // What the user set survives the new layout.
    JSetToggleChecked(PanelControl(PanelItem::InterframeTransparency), false, true);
    JSetPopupSelection(PanelControl(PanelItem::FrameRate), 9);
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.dpi);
        const int left = 40 + c.dpi, top = 30;
        ChangeDpi(c.dpi, left, top);
        EXPECT_EQ(JFrameworkDpi(), c.dpi);
        EXPECT_EQ(JStates().defaultState->font->size, c.fontSize);
        EXPECT_EQ(JStates().titleTextState->font->size, c.fontSize);
        EXPECT_EQ(JFrameworkPictureFactor(), c.pictureFactor);
        EXPECT_EQ(PanelControl(PanelItem::Start)->height, c.buttonHeight);
        EXPECT_EQ(PanelControl(PanelItem::Loop)->height, c.checkBoxHeight);
        // The main window stays where the system suggested, sized to the panel.
        const RECT outer = MainOuter();
        EXPECT_EQ(outer.left, left);
        EXPECT_EQ(outer.top, top);
        const int width = MainContent().right, height = MainContent().bottom;
        // The height is a sum of font cells and scaled margins. The width
        // follows the widest row's text, which keeps its 96-dpi proportions.
        const double scale = c.dpi / 96.0;
        EXPECT_LE(std::abs(height - baseHeight * scale), c.heightSlack) << height << " for " << baseHeight;
        EXPECT_LE(std::abs(width - baseWidth * scale), 2.0) << width << " for " << baseWidth;
        EXPECT_EQ(outer.right - outer.left - width, baseFrameWidth);
        // The panel window fills the main window's content.
        const JFrameGeometry& panel = PanelControl(PanelItem::Start)->window->geometry;
        EXPECT_EQ(panel.contentWidth, width);
        EXPECT_EQ(panel.contentHeight, height);
        EXPECT_FALSE(JToggleChecked(PanelControl(PanelItem::InterframeTransparency)));
        EXPECT_EQ(JPopupSelection(PanelControl(PanelItem::FrameRate)), 9);
        EXPECT_FALSE(PanelControl(PanelItem::Stop)->flags & kViewEnabled);
        ExpectScaledControlMetrics(c, PanelControl(PanelItem::Start)->window);
    }
    // Back at 96 dpi the panel is exactly as it was.
    ChangeDpi(96, baseOuter.left, baseOuter.top);
    EXPECT_EQ(MainContent().right, baseWidth);
    EXPECT_EQ(MainContent().bottom, baseHeight);
    EXPECT_EQ(MainOuter().left, baseOuter.left);
    EXPECT_EQ(MainOuter().top, baseOuter.top);
    JSetToggleChecked(PanelControl(PanelItem::InterframeTransparency), true, true);
    JSetPopupSelection(PanelControl(PanelItem::FrameRate), 6);
}

} // namespace
