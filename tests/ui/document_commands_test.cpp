// The document commands on the real platform: saving into files of a
// temporary directory, the titles, and every failed save checked on disk
// (the previous file intact, no temporary left, the alert naming the file,
// the document still dirty).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/animation.h"
#include "app/animation_save.h"
#include "app/document_commands.h"
#include "app/recorder_options.h"
#include "app/recording.h"
#include "capture/capture.h"
#include "core/file_spec.h"
#include "core/text.h"
#include "gif/lzw_encoder.h"
#include "platform/controls/alert.h"
#include "platform/files/files.h"
#include "platform/input/input_routing.h"
#include "platform/loop/event_loop.h"
#include "tests/platform/dialog_answerer.h"
#include "tests/platform/file_write_limit.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/platform/utf8_text.h"
#include "tests/support/test_frames.h"
#include "ui/document_alerts.h"
#include "ui/platform_adapters.h"
#include "ui/quit_sequence.h"

namespace {

// Answers the next framework alert as it comes to the front, on the
// program's own thread (the alert runs its passes there): the button titled
// `button` is clicked (or, for kCloseCommand and kEscape, the alert is
// closed so), and what the alert says and its title are kept.
class AlertAnswerer {
  public:
    explicit AlertAnswerer(const char* button) : button_(button) {
        current = this;
        hook_ = SetWindowsHookExA(WH_CBT, OnActivation, nullptr, GetCurrentThreadId());
    }
    ~AlertAnswerer() {
        UnhookWindowsHookEx(hook_);
        current = nullptr;
    }
    AlertAnswerer(const AlertAnswerer&) = delete;
    AlertAnswerer& operator=(const AlertAnswerer&) = delete;

    bool Seen() const { return seen_; }
    const std::string& Message() const { return message_; }
    const std::string& Title() const { return title_; }
    // The alert's buttons from left to right.
    const std::vector<std::string>& Buttons() const { return buttons_; }

    static constexpr const char* kCloseCommand = "(the close command)";
    static constexpr const char* kEscape = "(Escape)";

  private:
    static inline AlertAnswerer* current = nullptr;

    static LRESULT CALLBACK OnActivation(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && current && !current->seen_) current->Answer(reinterpret_cast<HWND>(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    struct Button {
        HWND handle;
        LONG left;
        std::string text;
    };

    static BOOL CALLBACK CollectButton(HWND child, LPARAM data) {
        char name[16] = "", text[64] = "";
        GetClassNameA(child, name, sizeof name);
        GetWindowTextA(child, text, sizeof text);
        RECT rect;
        GetWindowRect(child, &rect);
        if (lstrcmpiA(name, "Button") == 0) reinterpret_cast<std::vector<Button>*>(data)->push_back({child, rect.left, text});
        return TRUE;
    }

    void Answer(HWND window) {
        const char* message = JAlertMessage(JWindowOfHandle(window));
        if (!message) return;
        std::vector<Button> buttons;
        EnumChildWindows(window, CollectButton, reinterpret_cast<LPARAM>(&buttons));
        std::sort(buttons.begin(), buttons.end(), [](const Button& a, const Button& b) { return a.left < b.left; });
        for (const Button& b : buttons) buttons_.push_back(b.text);
        if (button_ == kCloseCommand || button_ == kEscape) {
            Keep(window, message);
            if (button_ == kCloseCommand) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            else PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
            return;
        }
        auto pressed = std::find_if(buttons.begin(), buttons.end(), [&](const Button& b) { return b.text == button_; });
        if (pressed == buttons.end()) return;
        Keep(window, message);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(pressed->handle), BN_CLICKED),
                     reinterpret_cast<LPARAM>(pressed->handle));
    }

    void Keep(HWND window, const char* message) {
        seen_ = true;
        message_ = message;
        char title[256] = "";
        GetWindowTextA(window, title, sizeof title);
        title_ = title;
    }

    std::string button_;
    HHOOK hook_ = nullptr;
    bool seen_ = false;
    std::string message_, title_;
    std::vector<std::string> buttons_;
};

// The main window's caption, in UTF-8.
std::string CaptionOfMain() {
    wchar_t caption[256] = L"";
    GetWindowTextW(FindWindowA("JMainWindow", nullptr), caption, 256);
    return Utf8Of(caption);
}

class DocumentCommands : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        static bool allocated = false;
        if (!allocated) LzwAllocate();
        allocated = true;
        if (!animationStream.fullBlocks) Reset(animationStream);
        Clear(animationStream);
        SetDocumentFileType();
        InstallDocumentPlatform();
        SetDocument(nullptr);
    }
    void TearDown() override {
        SetFileWriteLimit(-1);
        SetDocument(nullptr);
        Clear(animationStream);
        FrameworkTest::TearDown();
    }

    JFileSpec* Spec(const std::string& name) const {
        return JFileSpecFromPath(scratch_.PathOf(name).c_str(), JFileTypeFromEntry(kJFileTypeGif));
    }

    // Saves as `name` and checks the file is the stream and its trailer.
    void SaveAs(const std::string& name) {
        ASSERT_TRUE(SaveTo(Spec(name)));
        std::string bytes = scratch_.Contents(name);
        ASSERT_EQ(bytes.size(), Size(animationStream) + 1);
        EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
        EXPECT_EQ(bytes.back(), '\x3B');
    }

    // Starts a recording and runs the event loop until it holds `frames`
    // frames; it goes on recording.
    static void RecordAtLeast(int frames) {
        InitCaptureTables();
        CheckRecordingDepth();
        ASSERT_TRUE(RecordingAllowed());
        LoadCountdownPictures();
        // A label inside the capture area whose text changes gives the ticks new frames.
        HWND label = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "STATIC", "0",
                                     WS_POPUP | WS_VISIBLE | SS_CENTER, 20, 20, 200, 100, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        StartRecording();
        DWORD start = GetTickCount();
        for (int n = 0; FrameCount() < frames && GetTickCount() - start < 20000; ++n) {
            SetWindowTextA(label, std::to_string(n).c_str());
            UpdateWindow(label);
            JEventPass(nullptr);
        }
        DestroyWindow(label);
        ASSERT_GE(FrameCount(), frames);
        ASSERT_TRUE(Recording());
    }

    ScratchDirectory scratch_{"doc"};
};

} // namespace

TEST_F(DocumentCommands, TheTitlesNameTheSavedDocument) {
    // A name beyond the code page shows whole (the window's ANSI text would
    // turn its characters into question marks).
    for (const std::string name : {"demo", "Grüße-日本"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CaptionOfMain(), "Kintavo");
        AppendTestFrames(animationStream, 2);
        EXPECT_TRUE(IsDirty(animationStream));
        SaveAs(name + ".gif");
        EXPECT_FALSE(IsDirty(animationStream));
        EXPECT_EQ(CaptionOfMain(), "Kintavo - " + name);
        char* title = DocumentTitleName();
        EXPECT_EQ(title, name);
        JStrFree(title);
        ASSERT_NE(CurrentDocument(), nullptr);
        EXPECT_EQ(CurrentDocument()->name, name);
        SetDocument(nullptr);
        EXPECT_EQ(CaptionOfMain(), "Kintavo");
        const std::vector<std::string> entries = scratch_.Entries();
        EXPECT_EQ(std::count(entries.begin(), entries.end(), name + ".gif"), 1);
    }
    EXPECT_EQ(scratch_.Entries().size(), 2u);
}

TEST_F(DocumentCommands, SavingAgainAfterMoreFramesGivesOneTrailerAtTheEnd) {
    AppendTestFrames(animationStream, 1);
    SaveAs("demo.gif");
    std::string first = scratch_.Contents("demo.gif");
    AppendTestFrames(animationStream, 2);
    ASSERT_TRUE(SaveTo(const_cast<JFileSpec*>(CurrentDocument())));
    std::string second = scratch_.Contents("demo.gif");
    // The first file without its trailer starts the second.
    EXPECT_EQ(second.compare(0, first.size() - 1, first, 0, first.size() - 1), 0);
    EXPECT_EQ(second.size(), Size(animationStream) + 1);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"demo.gif"});
}

// The start-up question about a recording left by a crash: only its
// Discard button deletes it; closed without an answer, it is kept and asked
// about again at the next start.
TEST_F(DocumentCommands, TheLeftRecordingIsDeletedOnlyByItsDiscardButton) {
    const LeftSpool left{SpoolFinding::Recoverable, 58, 185000, 0};
    const struct {
        const char* how;
        LeftSpoolAnswer answer;
    } cases[] = {
        {"Recover", LeftSpoolAnswer::Recover},
        {"Discard", LeftSpoolAnswer::Discard},
        {AlertAnswerer::kCloseCommand, LeftSpoolAnswer::Keep},
        {AlertAnswerer::kEscape, LeftSpoolAnswer::Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        AlertAnswerer alert(c.how);
        EXPECT_EQ(AskAboutLeftSpool(nullptr, left, "Recover it?"), c.answer);
        ASSERT_TRUE(alert.Seen());
        EXPECT_EQ(alert.Buttons(), (std::vector<std::string>{"Discard", "Recover"}));
        EXPECT_EQ(JModalWindow(), nullptr);
    }
}

struct FailureCase {
    const char* name;
    const char* reason;
};

TEST_F(DocumentCommands, AFailedSaveKeepsThePreviousFileAndTheDocumentDirty) {
    AppendTestFrames(animationStream, 1);
    SaveAs("demo.gif");
    const std::string previous = scratch_.Contents("demo.gif");
    AppendTestFrames(animationStream, 3);
    // The disk fills part-way through the write.
    SetFileWriteLimit(5000);
    AlertAnswerer alert("OK");
    EXPECT_FALSE(SaveTo(const_cast<JFileSpec*>(CurrentDocument())));
    SetFileWriteLimit(-1);
    ASSERT_TRUE(alert.Seen());
    EXPECT_EQ(alert.Message(), "The animation could not be saved to '" + scratch_.path() +
                                   "demo.gif'. The disk is full. It is still unsaved.");
    EXPECT_EQ(alert.Buttons(), std::vector<std::string>{"OK"});
    EXPECT_EQ(alert.Title(), "");
    EXPECT_EQ(scratch_.Contents("demo.gif"), previous);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"demo.gif"});
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CaptionOfMain(), "Kintavo - demo");
    ASSERT_NE(CurrentDocument(), nullptr);
    EXPECT_STREQ(CurrentDocument()->name, "demo");
}

// Bytes the spool holds that cannot be read back (a read error, no memory
// for the copy) leave the file unwritten: the save fails, nothing replaced.
bool UnreadableSpool(void*, StreamSize, StreamWriteFunction, void*) { return false; }

TEST_F(DocumentCommands, ASaveThatCannotReadTheSpooledBytesBackFails) {
    AppendTestFrames(animationStream, 1);
    SaveAs("demo.gif");
    const std::string previous = scratch_.Contents("demo.gif");
    // Enough frames for a full block, which the spool then holds alone.
    while (!FirstFullBlock(animationStream)) AppendTestFrames(animationStream, 1);
    SetEarlierBytes(animationStream, UnreadableSpool, nullptr);
    ReleaseFirstBlock(animationStream);
    AlertAnswerer alert("OK");
    EXPECT_FALSE(SaveTo(const_cast<JFileSpec*>(CurrentDocument())));
    ASSERT_TRUE(alert.Seen());
    EXPECT_NE(alert.Message().find("Writing the file failed."), std::string::npos) << alert.Message();
    EXPECT_EQ(scratch_.Contents("demo.gif"), previous);
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"demo.gif"});
    EXPECT_TRUE(IsDirty(animationStream));
}

TEST_F(DocumentCommands, ATargetThatCannotBeReplacedOrCreatedIsReported) {
    ASSERT_TRUE(CreateDirectoryA((scratch_.path() + "taken.gif").c_str(), nullptr));
    // Wine's move replaced a read-only file, where Windows refuses.
    ASSERT_TRUE(scratch_.Write("locked.gif", "protected"));
    ASSERT_TRUE(scratch_.SetAttributes("locked.gif", FILE_ATTRIBUTE_READONLY));
    const FailureCase cases[] = {
        {"taken.gif", "The file could not be replaced."},
        {"locked.gif", "The file could not be replaced."},
        {"missing\\demo.gif", "The file could not be created."},
    };
    AppendTestFrames(animationStream, 1);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlertAnswerer alert("OK");
        EXPECT_FALSE(SaveTo(Spec(c.name)));
        ASSERT_TRUE(alert.Seen());
        EXPECT_NE(alert.Message().find("'" + scratch_.path() + c.name + "'"), std::string::npos) << alert.Message();
        EXPECT_NE(alert.Message().find(c.reason), std::string::npos) << alert.Message();
        EXPECT_TRUE(IsDirty(animationStream));
        EXPECT_EQ(CurrentDocument(), nullptr);
        EXPECT_EQ(CaptionOfMain(), "Kintavo");
    }
    std::vector<std::string> entries = scratch_.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"locked.gif", "taken.gif"}));
    EXPECT_TRUE(scratch_.Attributes("taken.gif") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(scratch_.Contents("locked.gif"), "protected");
    EXPECT_TRUE(scratch_.Attributes("locked.gif") & FILE_ATTRIBUTE_READONLY);
}

TEST_F(DocumentCommands, DiscardingAsksOnlyWhileUnsavedFramesExist) {
    EXPECT_TRUE(ConfirmDiscard("Reason."));
    AppendTestFrames(animationStream, 1);
    {
        AlertAnswerer no("No");
        EXPECT_FALSE(ConfirmDiscard("Opening a new animation will destroy the current animation."));
        ASSERT_TRUE(no.Seen());
        EXPECT_EQ(no.Title(), "Warning!");
        EXPECT_EQ(no.Buttons(), (std::vector<std::string>{"No", "Yes"})); // the default at the right
        EXPECT_EQ(no.Message(), "The animation has been changed without saving. Opening a new animation will destroy "
                             "the current animation. Do you wish to proceed?");
    }
    {
        AlertAnswerer yes("Yes");
        EXPECT_TRUE(ConfirmDiscard("Reason."));
        EXPECT_TRUE(yes.Seen());
    }
    SaveAs("demo.gif");
    EXPECT_TRUE(ConfirmDiscard("Reason.")); // right after a save: no question
}

TEST_F(DocumentCommands, NewAnsweredNoChangesNothingAndYesStartsAfresh) {
    AppendTestFrames(animationStream, 2);
    SaveAs("demo.gif");
    AppendTestFrames(animationStream, 1);
    const std::uint32_t size = Size(animationStream);
    {
        AlertAnswerer no("No");
        NewCommand(nullptr);
        EXPECT_TRUE(no.Seen());
    }
    EXPECT_EQ(Size(animationStream), size);
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CaptionOfMain(), "Kintavo - demo");
    {
        AlertAnswerer yes("Yes");
        NewCommand(nullptr);
        EXPECT_TRUE(yes.Seen());
    }
    EXPECT_EQ(Size(animationStream), 0u);
    EXPECT_FALSE(IsDirty(animationStream));
    EXPECT_EQ(CurrentDocument(), nullptr);
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
}

TEST_F(DocumentCommands, SavingWithoutFramesWritesNothingAndOpensNoDialog) {
    // Both return at once: a dialog would still be up when the answerer gives up.
    DialogAnswerer dialog("Save File", IDCANCEL, {}, 1500);
    SaveCommand(nullptr);
    SaveAsCommand(nullptr);
    EXPECT_FALSE(dialog.Seen());
    EXPECT_TRUE(scratch_.Entries().empty());
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
}

TEST_F(DocumentCommands, CancellingTheDialogKeepsTheDocument) {
    AppendTestFrames(animationStream, 1);
    DialogAnswerer dialog("Save File", IDCANCEL);
    SaveCommand(nullptr);
    EXPECT_TRUE(dialog.Seen());
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CurrentDocument(), nullptr);
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
    EXPECT_TRUE(scratch_.Entries().empty());
}

namespace {

// Image descriptors of a GIF file, walked block by block; -1 unless the
// walk ends at a trailer that is the file's last byte.
int ImagesUpToTheTrailer(const std::string& gif) {
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(gif.at(i)); };
    std::size_t p = 13;
    if (at(10) & 0x80) p += 3u << ((at(10) & 7) + 1);
    auto skipSubBlocks = [&] {
        while (at(p) != 0) p += at(p) + 1u;
        ++p;
    };
    int images = 0;
    for (;;) {
        std::uint8_t kind = at(p);
        if (kind == 0x3B) return p + 1 == gif.size() ? images : -1;
        if (kind == 0x21) {
            p += 2;
            skipSubBlocks();
        } else if (kind == 0x2C) {
            std::uint8_t flags = at(p + 9);
            p += 10;
            if (flags & 0x80) p += 3u << ((flags & 7) + 1);
            ++p; // minimum code size
            skipSubBlocks();
            ++images;
        } else {
            return -1;
        }
    }
}

} // namespace

// One recording for both: No to New or Quit leaves it running untouched,
// then Save stops it first and keeps every frame. At a 25 ms frame period
// the countdown is the only wait.
TEST_F(DocumentCommands, NoToNewOrQuitLeavesARecordingRunningAndSaveStopsItKeepingEveryFrame) {
    struct PeriodRestore {
        std::uint16_t period = recorderOptions.framePeriodMs;
        ~PeriodRestore() {
            recorderOptions.framePeriodMs = period;
            ResetRecording();
        }
    } restore;
    recorderOptions.framePeriodMs = 25;
    SetDocument(Spec("recording.gif"));
    ASSERT_NO_FATAL_FAILURE(RecordAtLeast(3));
    const std::int32_t frames = FrameCount();
    const std::uint32_t size = Size(animationStream);
    for (void (*command)(void*) : {NewCommand, QuitCommand}) {
        AlertAnswerer no("No");
        command(nullptr);
        EXPECT_TRUE(no.Seen());
        EXPECT_TRUE(Recording());
        EXPECT_EQ(FrameCount(), frames);
        EXPECT_EQ(Size(animationStream), size);
        EXPECT_FALSE(Quitting());
        EXPECT_EQ(CaptionOfMain(), "Kintavo - recording");
    }
    SaveCommand(nullptr);
    EXPECT_FALSE(Recording());
    // The file is the stream as the size pass writes it; the stream itself
    // holds every frame and stays as it was.
    const std::string saved = scratch_.Contents("recording.gif");
    std::string smallest, plain;
    auto into = [](void* to, const void* bytes, std::uint32_t count) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), count);
        return true;
    };
    ASSERT_TRUE(WriteSmallestAnimation(animationStream, recorderOptions.explorerCompatible, into, &smallest));
    ASSERT_TRUE(WriteAnimation(animationStream, into, &plain));
    EXPECT_EQ(saved, smallest);
    EXPECT_LE(saved.size(), plain.size());
    EXPECT_EQ(ImagesUpToTheTrailer(plain), FrameCount());
    EXPECT_GE(ImagesUpToTheTrailer(saved), 1);
    EXPECT_GE(FrameCount(), 3);
    EXPECT_FALSE(IsDirty(animationStream));
}
