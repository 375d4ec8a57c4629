// The Save File dialog on the real platform: what its lists show as it
// opens, names it refuses, names beyond the code page, read-only files.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/file_spec.h"
#include "core/file_types.h"
#include "platform/files/save_file_dialog.h"
#include "tests/platform/dialog_answerer.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/platform/utf8_text.h"

namespace {

constexpr int kDriveList = 103;

// The drive list's selected entry, or why there is none to see.
std::string SelectedDrive(HWND dialog) {
    HWND list = GetDlgItem(dialog, kDriveList);
    LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return "<nothing selected>";
    RECT client;
    GetClientRect(list, &client);
    LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    if (index < top || (index - top + 1) * height > client.bottom) return "<out of view>";
    char entry[MAX_PATH] = "";
    if (SendMessageA(list, LB_GETTEXTLEN, index, 0) < MAX_PATH)
        SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry));
    return entry;
}

constexpr int kNameField = 101;
constexpr int kFileList = 105;
constexpr int kMessageText = 0xFFFF;

// The visible dialog or message box titled `title` within `timeoutMs`, or
// null.
HWND WaitForDialog(const char* title, DWORD timeoutMs = 10000) {
    for (DWORD start = GetTickCount();; Sleep(20)) {
        HWND dialog = FindWindowA("#32770", title);
        if (dialog && IsWindowVisible(dialog)) return dialog;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
    }
}

bool WaitGone(HWND window) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20))
        if (!IsWindow(window)) return true;
    return false;
}

std::string TextOf(HWND dialog, int control) {
    wchar_t text[1024] = L"";
    GetDlgItemTextW(dialog, control, text, 1024);
    return Utf8Of(text);
}

std::vector<std::string> EntriesOf(HWND dialog, int list) {
    std::vector<std::string> entries;
    LRESULT count = SendDlgItemMessageW(dialog, list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[MAX_PATH] = L"";
        if (SendDlgItemMessageW(dialog, list, LB_GETTEXTLEN, i, 0) < MAX_PATH)
            SendDlgItemMessageW(dialog, list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        entries.push_back(Utf8Of(entry));
    }
    return entries;
}

// The user's side: `name` typed into the name field and Save pressed.
void TypeAndSave(HWND dialog, const std::string& name) {
    SetDlgItemTextW(dialog, kNameField, WideOf(name).c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

void Press(HWND dialog, int button) { PostMessageA(dialog, WM_COMMAND, button, 0); }

struct SpecDeleter {
    void operator()(JFileSpec* spec) const { JFileSpecFree(spec); }
};
using Spec = std::unique_ptr<JFileSpec, SpecDeleter>;

// The dialog standing in a scratch directory of its own, and back where
// the test started afterwards.
class SaveFileDialog : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        GetCurrentDirectoryW(MAX_PATH, before_);
        ASSERT_TRUE(SetCurrentDirectoryW(WideOf(scratch_.path()).c_str()));
    }
    void TearDown() override {
        SetCurrentDirectoryW(before_);
        FrameworkTest::TearDown();
    }
    // Runs the dialog for GIF files while `user` answers it on a thread of
    // its own.
    template <class User>
    Spec Run(User user) {
        std::thread answering(user);
        Spec chosen{JSaveFileDialog(nullptr, JFileTypeFromEntry(kJFileTypeGif))};
        answering.join();
        return chosen;
    }

    ScratchDirectory scratch_{"names"};
    wchar_t before_[MAX_PATH] = L"";
};

// A user found [-c-] shown while the dialog stood on z:\ (the list is sorted,
// and only its first drives fit).
TEST_F(SaveFileDialog, TheDriveListShowsTheCurrentDriveSelected) {
    ScratchDirectory& scratch = scratch_;
    struct Case {
        std::string directory;
        const char* drive;
    };
    const Case cases[] = {
        {scratch.path(), nullptr}, // the temporary directory's drive, c: here
        {"Z:\\", "[-z-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        ASSERT_TRUE(SetCurrentDirectoryA(c.directory.c_str()));
        std::string drive = c.drive ? c.drive : std::string("[-") + static_cast<char>(tolower(c.directory[0])) + "-]";
        std::string shown;
        {
            DialogAnswerer cancel("Save File", IDCANCEL, [&](HWND dialog) { shown = SelectedDrive(dialog); });
            EXPECT_EQ(JSaveFileDialog(nullptr, JFileTypeFromEntry(kJFileTypeGif)), nullptr);
            EXPECT_TRUE(cancel.Seen());
        }
        EXPECT_EQ(shown, drive);
    }
}

// Windows opens the device for such a name: the dialog refuses it with the
// bad-name message before anything is written.
TEST_F(SaveFileDialog, DeviceNamesAreRefusedAsBadFilenames) {
    const char* names[] = {"con.gif",  "Nul.GIF",  "aux.gif",  "prn .gif",    "com1.gif",
                           "COM9.GIF", "lpt1.gif", "Lpt9.gif", "sub\\con.gif"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string said = "<no Bad Filename message>";
        Spec chosen = Run([&] {
            HWND dialog = WaitForDialog("Save File");
            if (!dialog) return;
            TypeAndSave(dialog, name);
            if (HWND box = WaitForDialog("Bad Filename", 3000)) {
                said = TextOf(box, kMessageText);
                Press(box, IDOK);
                WaitGone(box);
            } else if (HWND question = WaitForDialog("File Exists", 0)) {
                // The device taken for a file: not overwritten either.
                Press(question, IDNO);
                WaitGone(question);
            }
            if (IsWindow(dialog)) Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(chosen, nullptr);
        EXPECT_NE(said.find(std::string("('") + name + "')"), std::string::npos) << said;
        EXPECT_TRUE(scratch_.Entries().empty());
    }
}

// The lists and the field are the wide ones: the name is listed and chosen
// whole, where the ANSI ones showed question marks.
TEST_F(SaveFileDialog, ANameBeyondTheCodePageIsListedAndChosen) {
    const std::string name = "Grüße-日本.gif";
    ASSERT_TRUE(scratch_.Write(name, "earlier"));
    std::vector<std::string> listed;
    std::string asked = "<no File Exists question>";
    Spec chosen = Run([&] {
        HWND dialog = WaitForDialog("Save File");
        if (!dialog) return;
        listed = EntriesOf(dialog, kFileList);
        TypeAndSave(dialog, name);
        if (HWND box = WaitForDialog("File Exists", 3000)) {
            asked = TextOf(box, kMessageText);
            Press(box, IDYES);
        } else if (IsWindow(dialog)) {
            Press(dialog, IDCANCEL);
        }
    });
    EXPECT_EQ(listed, std::vector<std::string>{name});
    EXPECT_NE(asked.find("'" + name + "'"), std::string::npos) << asked;
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->name, "Grüße-日本");
    JFullPath path;
    ASSERT_TRUE(JFileSpecFullPath(chosen.get(), path));
    EXPECT_STRCASEEQ(path, scratch_.PathOf(name).c_str());
    EXPECT_EQ(scratch_.Contents(name), "earlier"); // nothing written by the dialog
}

// Wine opens a read-only file for writing all the same: the dialog must not
// offer to overwrite it (the save then reports that it cannot be replaced).
TEST_F(SaveFileDialog, AReadOnlyFileIsAcceptedWithoutTheOverwriteQuestion) {
    ASSERT_TRUE(scratch_.Write("locked.gif", "protected"));
    ASSERT_TRUE(scratch_.SetAttributes("locked.gif", FILE_ATTRIBUTE_READONLY));
    bool asked = false;
    Spec chosen = Run([&] {
        HWND dialog = WaitForDialog("Save File");
        if (!dialog) return;
        TypeAndSave(dialog, "locked.gif");
        for (DWORD start = GetTickCount(); IsWindow(dialog) && GetTickCount() - start < 10000; Sleep(20)) {
            if (HWND box = WaitForDialog("File Exists", 0)) {
                asked = true;
                Press(box, IDNO);
                WaitGone(box);
                Press(dialog, IDCANCEL);
                break;
            }
        }
    });
    EXPECT_FALSE(asked);
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen->name, "locked");
    EXPECT_EQ(scratch_.Contents("locked.gif"), "protected");
}

} // namespace
