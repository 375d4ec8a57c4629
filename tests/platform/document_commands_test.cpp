// The document commands on the real platform: saving into files of a
// temporary directory, the titles, and every failed save checked on disk
// (the previous file intact, no temporary left, the alert naming the file,
// the document still dirty).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/animation.h"
#include "app/countdown_pictures.h"
#include "app/recording.h"
#include "capture/capture.h"
#include "app/document_commands.h"
#include "app/test_frames.h"
#include "core/file_spec.h"
#include "core/text.h"
#include "gif/lzw_encoder.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "tests/platform/framework_fixture.h"

namespace {

// Answers the first message box titled `title` that comes up within
// `timeoutMs` with `button`, keeping its text.
class BoxAnswerer {
  public:
    BoxAnswerer(const char* title, int button, DWORD timeoutMs = 10000) : title_(title) {
        // The thread starts in the constructor's body, not in the initialiser list: seen_ and
        // text_ are declared after thread_ and must exist before the thread writes to them.
        thread_ = std::thread([this, button, timeoutMs] {
            DWORD start = GetTickCount();
            // The unsigned difference stays right when the tick counter wraps to 0 between the two
            // readings.
            while (GetTickCount() - start < timeoutMs) {
                // "#32770" is the window class of system dialogs, so the main window is not taken
                // for the box even when both carry the title "Kintavo".
                HWND box = FindWindowA("#32770", title_.c_str());
                // A box can be found before it is shown; waiting until it is visible leaves its
                // creation time to finish.
                if (box && IsWindowVisible(box)) {
                    char text[1024] = "";
                    // 0xFFFF is the identifier a message box gives the static control that holds
                    // its text. The text is read before the button is pressed, because the box is
                    // gone afterwards.
                    GetWindowTextA(GetDlgItem(box, 0xFFFF), text, sizeof text);
                    text_ = text;
                    seen_ = true;
                    // Posted rather than sent, so this thread does not wait for the one that runs
                    // the dialog. The button's identifier as the command stands for a click on it.
                    PostMessageA(box, WM_COMMAND, button, 0);
                    return;
                }
                Sleep(20);
            }
        });
    }
    // Destroying a std::thread that is still joinable ends the process, so the destructor joins.
    // When no box came up, this waits until the timeout has run out.
    ~BoxAnswerer() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool Seen() {
        Join();
        return seen_;
    }
    // text_ is a plain string written by the other thread; the join is what makes reading it here
    // free of a race. It is empty when no box came up.
    std::string Text() {
        Join();
        return text_;
    }

  private:
    std::string title_;
    std::thread thread_;
    std::atomic<bool> seen_{false};
    std::string text_;
};

// Reads the caption from the window itself, so the tests check what the user sees and not only the
// document's state.
std::string CaptionOfMain() {
    char caption[256] = "";
    GetWindowTextA(FindWindowA("JMainWindow", nullptr), caption, sizeof caption);
    return caption;
}

class DocumentCommands : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        static bool allocated = false;
        // The static flag keeps this to one call per process, although SetUp runs before each
        // test.
        if (!allocated) LzwAllocate();
        allocated = true;
        // The stream is global and carries over from one test to the next. Reset is called only
        // while it has no fullBlocks, Clear before each test.
        if (!animationStream.fullBlocks) Reset(animationStream);
        Clear(animationStream);
        SetDocumentFileType();
        SetDocument(nullptr);
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // The process id keeps test processes running at the same time out of each other's
        // directory. The trailing backslash is part of the value, since the helpers append file
        // names directly.
        directory_ = std::string(base) + "kintavo-doc-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(directory_.c_str(), nullptr);
    }
    void TearDown() override {
        // Lifts the limit again for the case that a test ended early while it was set; otherwise
        // the following tests' saves would run into it.
        JSetFileWriteLimit(-1);
        SetDocument(nullptr);
        Clear(animationStream);
        RemoveTree(directory_);
        FrameworkTest::TearDown();
    }

    // Expects `directory` to end in a backslash. The contents go first, depth first, because
    // RemoveDirectoryA removes only empty directories.
    static void RemoveTree(const std::string& directory) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                // Without this the recursion would follow ".." out of the directory and delete
                // what lies beside it.
                if (name == "." || name == "..") continue;
                std::string path = directory + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path + "\\");
                else DeleteFileA(path.c_str());
            } while (FindNextFileA(search, &found));
            // An open search holds the directory, so it is closed before the removal below.
            FindClose(search);
        }
        RemoveDirectoryA(directory.c_str());
    }

    JFileSpec* Spec(const std::string& name) const {
        return JFileSpecFromPath((directory_ + name).c_str(), JFileTypeFromEntry(kJFileTypeGif));
    }

    // Subdirectories are listed as well as files, so a temporary left by a save shows up here
    // under whatever name it has.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((directory_ + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    std::string Contents(const std::string& name) const {
        std::string bytes;
        HANDLE file =
            CreateFileA((directory_ + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // A marker instead of an empty string, so that a missing file does not compare equal to an
        // empty one.
        if (file == INVALID_HANDLE_VALUE) return "<missing>";
        char buffer[65536];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
        CloseHandle(file);
        return bytes;
    }

    // Saves as `name` and checks the file is the stream and its trailer.
    void SaveAs(const std::string& name) {
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(SaveTo(Spec(name)));
        std::string bytes = Contents(name);
        // The stream in memory does not count the trailer, so the file is one byte longer than
        // Size says.
        ASSERT_EQ(bytes.size(), Size(animationStream) + 1);
        EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
        EXPECT_EQ(bytes.back(), '\x3B');
    }

    std::string directory_;
};

} // namespace

TEST_F(DocumentCommands, TheTitlesNameTheSavedDocument) {
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
    AppendTestFrames(animationStream, 2);
    EXPECT_TRUE(IsDirty(animationStream));
    SaveAs("demo.gif");
    EXPECT_FALSE(IsDirty(animationStream));
    EXPECT_EQ(CaptionOfMain(), "Kintavo - demo");
    char* name = DocumentTitleName();
    EXPECT_STREQ(name, "demo");
    // The returned name belongs to the caller and is freed with JStrFree.
    JStrFree(name);
    ASSERT_NE(CurrentDocument(), nullptr);
    EXPECT_STREQ(CurrentDocument()->name, "demo");
    SetDocument(nullptr);
    // Dropping the document resets the caption but leaves the saved file in place, as the next
    // check shows.
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
    EXPECT_EQ(Entries(), std::vector<std::string>{"demo.gif"});
}

TEST_F(DocumentCommands, SavingAgainAfterMoreFramesGivesOneTrailerAtTheEnd) {
    AppendTestFrames(animationStream, 1);
    SaveAs("demo.gif");
    std::string first = Contents("demo.gif");
    AppendTestFrames(animationStream, 2);
    // Saves onto the current document's own spec. The cast is needed because CurrentDocument hands
    // out a pointer to const and SaveTo takes a plain one.
    ASSERT_TRUE(SaveTo(const_cast<JFileSpec*>(CurrentDocument())));
    std::string second = Contents("demo.gif");
    // The first file without its trailer starts the second.
    EXPECT_EQ(second.compare(0, first.size() - 1, first, 0, first.size() - 1), 0);
    // One byte over the stream means one trailer: had the first save's trailer stayed in the
    // middle, the file would be two bytes longer.
    EXPECT_EQ(second.size(), Size(animationStream) + 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"demo.gif"});
}

struct FailureCase {
    const char* name;
    const char* reason;
};

TEST_F(DocumentCommands, AFailedSaveKeepsThePreviousFileAndTheDocumentDirty) {
    AppendTestFrames(animationStream, 1);
    SaveAs("demo.gif");
    const std::string previous = Contents("demo.gif");
    AppendTestFrames(animationStream, 3);
    // The disk fills part-way through the write.
    JSetFileWriteLimit(5000);
    // Has to be running before SaveTo, which does not return until the alert is answered.
    BoxAnswerer alert("Kintavo", IDOK);
    EXPECT_FALSE(SaveTo(const_cast<JFileSpec*>(CurrentDocument())));
    // Lifted before the first ASSERT, which may leave the test.
    JSetFileWriteLimit(-1);
    ASSERT_TRUE(alert.Seen());
    EXPECT_NE(alert.Text().find(directory_ + "demo.gif"), std::string::npos) << alert.Text();
    EXPECT_NE(alert.Text().find("The disk is full."), std::string::npos) << alert.Text();
    EXPECT_EQ(Contents("demo.gif"), previous);
    EXPECT_EQ(Entries(), std::vector<std::string>{"demo.gif"});
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CaptionOfMain(), "Kintavo - demo");
    ASSERT_NE(CurrentDocument(), nullptr);
    EXPECT_STREQ(CurrentDocument()->name, "demo");
}

TEST_F(DocumentCommands, ATargetThatCannotBeReplacedOrCreatedIsReported) {
    // A directory under the target's name lets the new file be written but not put in place. The
    // second case fails earlier, since its parent directory does not exist.
    ASSERT_TRUE(CreateDirectoryA((directory_ + "taken.gif").c_str(), nullptr));
    const FailureCase cases[] = {
        {"taken.gif", "The file could not be replaced."},
        {"missing\\demo.gif", "The file could not be created."},
    };
    AppendTestFrames(animationStream, 1);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxAnswerer alert("Kintavo", IDOK);
        EXPECT_FALSE(SaveTo(Spec(c.name)));
        ASSERT_TRUE(alert.Seen());
        EXPECT_NE(alert.Text().find(directory_ + c.name), std::string::npos) << alert.Text();
        EXPECT_NE(alert.Text().find(c.reason), std::string::npos) << alert.Text();
        EXPECT_TRUE(IsDirty(animationStream));
        EXPECT_EQ(CurrentDocument(), nullptr);
        EXPECT_EQ(CaptionOfMain(), "Kintavo");
    }
    // The directory is all that remains: neither failure left a temporary, and "missing" was not
    // created on the way.
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken.gif"});
    EXPECT_TRUE(GetFileAttributesA((directory_ + "taken.gif").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(DocumentCommands, DiscardingAsksOnlyWhileUnsavedFramesExist) {
    // No answerer runs here, so a question asked by mistake would hold the test at this line.
    EXPECT_TRUE(ConfirmDiscard("Reason."));
    AppendTestFrames(animationStream, 1);
    {
        BoxAnswerer no("Warning!", IDNO);
        EXPECT_FALSE(ConfirmDiscard("Opening a new animation will destroy the current animation."));
        // The reason passed in stands between the fixed first sentence and the question. Text()
        // waits for the answerer, and an absent box gives an empty string that fails here.
        EXPECT_EQ(no.Text(), "The animation has been changed without saving. Opening a new animation will destroy "
                             "the current animation. Do you wish to proceed?");
    }
    {
        BoxAnswerer yes("Warning!", IDYES);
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
    // Taken after the unsaved third frame, so that answering No must keep that frame too.
    const std::uint32_t size = Size(animationStream);
    {
        BoxAnswerer no("Warning!", IDNO);
        NewCommand(nullptr);
        EXPECT_TRUE(no.Seen());
    }
    EXPECT_EQ(Size(animationStream), size);
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CaptionOfMain(), "Kintavo - demo");
    {
        BoxAnswerer yes("Warning!", IDYES);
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
    BoxAnswerer dialog("Save File", IDCANCEL, 1500);
    SaveCommand(nullptr);
    SaveAsCommand(nullptr);
    // Seen() joins the answerer and so waits out its 1500 ms before it can report false.
    EXPECT_FALSE(dialog.Seen());
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
}

TEST_F(DocumentCommands, CancellingTheDialogKeepsTheDocument) {
    AppendTestFrames(animationStream, 1);
    BoxAnswerer dialog("Save File", IDCANCEL);
    // There is no current document, so Save has no file to write to and asks for one as Save As
    // does.
    SaveCommand(nullptr);
    EXPECT_TRUE(dialog.Seen());
    EXPECT_TRUE(IsDirty(animationStream));
    EXPECT_EQ(CurrentDocument(), nullptr);
    EXPECT_EQ(CaptionOfMain(), "Kintavo");
    EXPECT_TRUE(Entries().empty());
}

namespace {

// Image descriptors of a GIF file, walked block by block; -1 unless the
// walk ends at a trailer that is the file's last byte.
int ImagesUpToTheTrailer(const std::string& gif) {
    // at() throws past the end, so a truncated file fails the test instead of being read beyond
    // its bytes. The cast keeps bytes from 0x80 up from turning negative.
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(gif.at(i)); };
    // The 6-byte signature and the 7-byte screen descriptor come first; the descriptor's flags are
    // at offset 10.
    std::size_t p = 13;
    // The low three bits n give a table of 2^(n+1) colours of 3 bytes each: with n = 7 that is 3
    // << 8 = 768 bytes, and the first block starts at 781.
    if (at(10) & 0x80) p += 3u << ((at(10) & 7) + 1);
    // Expects p on a length byte and leaves it after the zero that ends the chain: 02 AA BB 00
    // moves p by 3, then by 1.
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
            // The separator and four 16-bit fields take up 9 bytes, so the flags are the tenth.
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

TEST_F(DocumentCommands, SavingWhileRecordingStopsFirstAndKeepsEveryFrame) {
    InitCaptureTables();
    CheckRecordingDepth();
    ASSERT_TRUE(RecordingAllowed());
    LoadCountdownPictures();
    // With a document set, SaveCommand writes straight to its file and opens no dialog.
    SetDocument(Spec("recording.gif"));
    // A label inside the capture area whose text changes gives the ticks new frames.
    HWND label = CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "STATIC", "0", WS_POPUP | WS_VISIBLE | SS_CENTER,
                                 20, 20, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    StartRecording();
    DWORD start = GetTickCount();
    for (int n = 0; FrameCount() < 3 && GetTickCount() - start < 20000; ++n) {
        // The text changes every 50 passes: "0" for n up to 49, "1" from 50 to 99.
        SetWindowTextA(label, std::to_string(n / 50).c_str());
        UpdateWindow(label);
        JEventPass(nullptr);
    }
    DestroyWindow(label);
    ASSERT_GE(FrameCount(), 3);
    ASSERT_TRUE(Recording());
    SaveCommand(nullptr);
    EXPECT_FALSE(Recording());
    const std::string saved = Contents("recording.gif");
    EXPECT_EQ(saved.size(), Size(animationStream) + 1);
    // The count is compared after the save, when recording has stopped, so a frame lost or added
    // in stopping would show as a difference.
    EXPECT_EQ(ImagesUpToTheTrailer(saved), FrameCount());
    EXPECT_FALSE(IsDirty(animationStream));
    ResetRecording();
}
