// The Save File dialog on the real platform: what its lists show as it opens.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "core/file_types.h"
#include "platform/files/save_file_dialog.h"
#include "tests/platform/dialog_answerer.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/scratch_directory.h"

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

using SaveFileDialog = FrameworkTest;

// A user found [-c-] shown while the dialog stood on z:\ (the list is sorted,
// and only its first drives fit).
TEST_F(SaveFileDialog, TheDriveListShowsTheCurrentDriveSelected) {
    char before[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    ScratchDirectory scratch("dialog");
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
    SetCurrentDirectoryA(before);
}

} // namespace
