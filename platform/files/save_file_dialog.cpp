// The Save File and Create Directory dialogs on Win32: dialog templates 2
// and 3, list boxes filled by the platform's directory listings or by our
// own (which leave out hidden and system files), and the name checks of
// core/file_name_checks in the order the Save button applies them. The
// dialogs, their fields, lists and listings are the wide (UTF-16) ones, so
// that every name shows and can be chosen; the dialog's texts are UTF-8.
#include "platform/files/save_file_dialog.h"

#include <windows.h>

#include <cwchar>

#include "core/file_name_checks.h"
#include "core/format.h"
#include "core/strings.h"
#include "core/text.h"
#include "platform/files/message_box.h"
#include "platform/graphics/port_internal.h"
#include "platform/loop/framework.h"
#include "platform/loop/wide_text.h"
#include "platform/windows/desktop.h"

namespace {

constexpr int kSaveFileTemplate = 2;
constexpr int kCreateDirectoryTemplate = 3;

constexpr int kNameField = 101;
constexpr int kDriveList = 103;
constexpr int kDirectoryList = 104;
constexpr int kFileList = 105;
constexpr int kCreateDirectoryButton = 106;
constexpr int kTypeLabel = 107;
constexpr int kDirectoryLabel = 120;
constexpr int kDirectoryNameField = 101;

constexpr int kDirectoryLabelMax = 95;
constexpr int kDirectoryNameMax = 79;

// A message's two string resources.
struct Message {
    JResourceString title, text;
};

constexpr Message kMissingExtension = {JResourceString::MissingExtensionTitle, JResourceString::MissingExtension};
constexpr Message kMismatchedExtension = {JResourceString::MismatchedExtensionTitle,
                                          JResourceString::MismatchedExtension};
constexpr Message kFileExists = {JResourceString::FileExistsTitle, JResourceString::FileExists};
constexpr Message kBadFilename = {JResourceString::BadFilenameTitle, JResourceString::BadFilename};
constexpr Message kNameTooLong = {JResourceString::NameTooLongTitle, JResourceString::NameTooLong};
constexpr Message kDirectoryNotCreated = {JResourceString::DirectoryNotCreatedTitle,
                                          JResourceString::DirectoryNotCreated};

// A UTF-8 text of at most MAX_PATH UTF-16 units.
using Utf8Path = char[MAX_PATH * 3];

struct DialogState {
    const char* extension;   // the type's, dotted
    const char* description; // the dialog's one type
    JNameText pattern;
    JNameText name;
    Utf8Path result;
};

// A control's text as UTF-8; at most `units` UTF-16 units of it are read.
template <std::size_t N>
void ItemText(HWND dialog, int control, int units, char (&text)[N]) {
    wchar_t wide[MAX_PATH + 1];
    GetDlgItemTextW(dialog, control, wide, units + 1 < MAX_PATH ? units + 1 : MAX_PATH);
    JUtf8FromWide(wide, text);
}

void SetItemText(HWND dialog, int control, const char* text) {
    SetDlgItemTextW(dialog, control, JWideText(text).get());
}

// Message `message` with its text filled; true for OK or Yes. The dialog's
// name field has the keyboard focus again afterwards.
bool ShowMessage(HWND dialog, Message message, JMessageIcon icon, JMessageButtons buttons, const char* first,
                 const char* second = nullptr) {
    char title[kJResourceBufferSize];
    char format[kJResourceBufferSize];
    JResourceText(ResourceNumber(message.title), title);
    JResourceText(ResourceNumber(message.text), format);
    char* text = JFormat(format, first, second);
    bool answer = JMessageBox(title, text, icon, buttons);
    JStrFree(text);
    SetFocus(GetDlgItem(dialog, kNameField));
    return answer;
}

void ShowStop(HWND dialog, Message message, const char* first, const char* second = nullptr) {
    ShowMessage(dialog, message, JMessageIcon::Stop, JMessageButtons::Ok, first, second);
}

void DefaultBeep() { MessageBeep(MB_OK); }

void ShowInNameField(HWND dialog, const char* text) {
    SetItemText(dialog, kNameField, text);
    SendDlgItemMessageW(dialog, kNameField, EM_SETSEL, 0, -1);
}

void CopyName(const char* from, JNameText& to) { JStrCopyN(from, to, kJNameTextMax); }

// Centred horizontally, its top at a third of the height left over.
void PlaceDialog(HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 3;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Our own listings under the new shell. A listing that finds nothing leaves
// an empty list and succeeds: an empty directory is a place, not an error.
template <class Accept>
bool ListOwn(HWND list, const wchar_t* pattern, Accept accept) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
    }
    do {
        accept(list, found);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

constexpr DWORD kNotListedFiles =
    FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;

void AddEntry(HWND list, const wchar_t* entry) { SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry)); }

bool ListFiles(HWND dialog, wchar_t* filePart) {
    if (!JNewShell()) return DlgDirListW(dialog, filePart, kFileList, 0, DDL_READWRITE) != 0;
    return ListOwn(GetDlgItem(dialog, kFileList), filePart, [](HWND list, const WIN32_FIND_DATAW& found) {
        if (!(found.dwFileAttributes & kNotListedFiles)) AddEntry(list, found.cFileName);
    });
}

bool ListDirectories(HWND dialog) {
    if (!JNewShell()) {
        wchar_t all[] = L"*.*";
        return DlgDirListW(dialog, all, kDirectoryList, 0, DDL_DIRECTORY | DDL_EXCLUSIVE) != 0;
    }
    return ListOwn(GetDlgItem(dialog, kDirectoryList), L"*", [](HWND list, const WIN32_FIND_DATAW& found) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || std::wcscmp(found.cFileName, L".") == 0) return;
        wchar_t entry[MAX_PATH + 2];
        std::swprintf(entry, MAX_PATH + 2, L"[%ls]", found.cFileName);
        AddEntry(list, entry);
    });
}

// The drive listing selects nothing and shows the list's first drives: the
// drive the dialog is on is selected and scrolled to, so that it is seen.
void ShowCurrentDrive(HWND dialog) {
    wchar_t directory[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    Utf8Path utf8;
    JDriveEntry entry;
    if (length == 0 || length >= MAX_PATH || !JUtf8FromWide(directory, utf8) || !JDriveListEntry(utf8, entry)) return;
    LRESULT index = SendDlgItemMessageW(dialog, kDriveList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(JWideText(entry).get()));
    if (index == LB_ERR) return;
    SendDlgItemMessageW(dialog, kDriveList, LB_SETCURSEL, index, 0);
    SendDlgItemMessageW(dialog, kDriveList, LB_SETTOPINDEX, index, 0);
}

// The drive listing moves to the spec's drive and directory and leaves its
// file part for the other two lists. True only when all three succeed.
bool FillLists(HWND dialog, const char* spec) {
    wchar_t buffer[MAX_PATH];
    if (!JWideFromUtf8(spec, buffer)) return false;
    if (!DlgDirListW(dialog, buffer, kDriveList, kDirectoryLabel, DDL_DRIVES | DDL_EXCLUSIVE)) return false;
    ShowCurrentDrive(dialog);
    bool files = ListFiles(dialog, buffer);
    bool directories = ListDirectories(dialog);
    return files && directories;
}

DWORD AttributesOf(const wchar_t* path) { return GetFileAttributesW(path); }

bool IsDirectory(const char* path) {
    DWORD attributes = AttributesOf(JWideText(path).get());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Characters no file name may hold; a colon only as a drive's; no device's
// name, which Windows would open instead of a file.
bool FollowsNamingRules(const char* name) {
    for (const char* c = name; *c; ++c) {
        unsigned char u = static_cast<unsigned char>(*c);
        if (u < 32 || JStrFindChar("<>\"|*?", *c)) return false;
        if (*c == ':' && c != name + 1) return false;
    }
    const char* last = JPatternPart(name);
    return last[0] != 0 && !JIsReservedDeviceName(name);
}

// A pattern typed as the name refills the lists. True when the name text was one.
bool HandlePattern(HWND dialog, DialogState& state) {
    if (!JHasWildcard(state.name)) return false;
    if (FillLists(dialog, state.name)) {
        CopyName(JPatternPart(state.name), state.pattern);
        ShowInNameField(dialog, state.pattern);
    } else {
        DefaultBeep();
    }
    return true;
}

// The name must carry the type's extension. True when it was
// corrected (the dialog stays open).
bool HandleExtension(HWND dialog, DialogState& state) {
    JNameText entered;
    JExtensionCheck check = JCheckExtension(state.name, state.extension, entered);
    if (check == JExtensionCheck::Matches) return false;
    if (check == JExtensionCheck::Missing) {
        ShowStop(dialog, kMissingExtension, state.extension);
    } else {
        ShowStop(dialog, kMismatchedExtension, entered, state.extension);
    }
    ShowInNameField(dialog, state.name);
    return true;
}

// A directory's name typed as the name moves the lists there.
bool HandleDirectory(HWND dialog, DialogState& state) {
    if (!IsDirectory(state.name)) return false;
    JNameText spec;
    if (!JExpandTypedName(JFormatTemp("%s%\\", state.name), state.pattern, spec) || !FillLists(dialog, spec)) {
        DefaultBeep();
        return true;
    }
    ShowInNameField(dialog, state.pattern);
    return true;
}

// Whether the existing file at `path` could be written: a read-only one
// cannot (Wine would open it for writing all the same).
bool CouldBeWritten(const wchar_t* path) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // Opened only to learn whether it could be written; nothing is written.
    HANDLE existing = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing == INVALID_HANDLE_VALUE) return false;
    CloseHandle(existing);
    return true;
}

// A file name: checked against the naming rules and the length limit, and an
// existing file replaced only when the user agrees; true when the dialog may
// close with `state.result`.
bool AcceptName(HWND dialog, DialogState& state) {
    wchar_t full[MAX_PATH];
    wchar_t* filePart = nullptr;
    DWORD length = FollowsNamingRules(state.name)
                       ? GetFullPathNameW(JWideText(state.name).get(), MAX_PATH, full, &filePart)
                       : 0;
    if (length == 0 || length >= MAX_PATH || !JUtf8FromWide(full, state.result)) {
        ShowStop(dialog, kBadFilename, state.name);
        return false;
    }
    // A spec names at most 143 bytes; the extension keeps its length.
    if (JStrLength(state.result) > kJFullPathMax) {
        ShowStop(dialog, kNameTooLong, state.result);
        return false;
    }
    // A file that cannot be written is accepted without a question: the
    // save reports that it could not be replaced.
    return !CouldBeWritten(full) ||
           ShowMessage(dialog, kFileExists, JMessageIcon::Question, JMessageButtons::YesNoDefaultNo, state.name);
}

void OnSave(HWND dialog, DialogState& state) {
    char typed[kJNameTextMax * 3 + 1];
    ItemText(dialog, kNameField, kJNameTextMax, typed);
    if (!JExpandTypedName(typed, state.pattern, state.name)) {
        DefaultBeep();
        return;
    }
    if (HandlePattern(dialog, state) || HandleExtension(dialog, state) || HandleDirectory(dialog, state)) return;
    if (AcceptName(dialog, state)) EndDialog(dialog, IDOK);
}

// ---- Create Directory ----

struct CreateDirectoryState {
    char current[kDirectoryLabelMax * 3 + 1];
};

void OnCreate(HWND dialog, const CreateDirectoryState& state) {
    char entered[kDirectoryNameMax * 3 + 1];
    ItemText(dialog, kDirectoryNameField, kDirectoryNameMax, entered);
    int currentLength = JStrLength(state.current);
    bool separated = currentLength > 0 && state.current[currentLength - 1] == '\\';
    char* path = JStrFindChar(entered, ':') ? JStrDup(entered)
                                            : JStrConcatAll(state.current, separated ? "" : "\\", entered, nullptr);
    if (CreateDirectoryW(JWideText(path).get(), nullptr)) {
        EndDialog(dialog, IDOK);
    } else {
        ShowStop(dialog, kDirectoryNotCreated, path);
    }
    JStrFree(path);
}

// The face and the labels' background in a colour the display holds.
bool FaceColours(UINT message, WPARAM wParam, INT_PTR* brush) {
    if (message != WM_CTLCOLORDLG && message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return false;
    HBRUSH face = JDialogFaceBrush(reinterpret_cast<HDC>(wParam));
    *brush = reinterpret_cast<INT_PTR>(face);
    return face != nullptr;
}

INT_PTR CALLBACK CreateDirectoryProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (INT_PTR brush; FaceColours(message, wParam, &brush)) return brush;
    auto* state = reinterpret_cast<CreateDirectoryState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, kDirectoryNameField, EM_LIMITTEXT, kDirectoryNameMax, 0);
        PlaceDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) OnCreate(dialog, *state);
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void OnCreateDirectory(HWND dialog, DialogState& state) {
    CreateDirectoryState created{};
    ItemText(dialog, kDirectoryLabel, kDirectoryLabelMax, created.current);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kCreateDirectoryTemplate), dialog,
                    CreateDirectoryProcedure, reinterpret_cast<LPARAM>(&created));
    // Refilled with the current pattern, so that a new directory is listed.
    FillLists(dialog, state.pattern);
}

// ---- Save File: lists ----

JListEntryKind KindOfList(int list) {
    if (list == kDriveList) return JListEntryKind::Drive;
    if (list == kDirectoryList) return JListEntryKind::Directory;
    return JListEntryKind::File;
}

// The selected entry's name text; false when nothing is selected.
bool SelectedName(HWND dialog, int list, DialogState& state) {
    LRESULT index = SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return false;
    LRESULT length = SendDlgItemMessageW(dialog, list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR || length >= MAX_PATH) return false;
    wchar_t entry[MAX_PATH];
    SendDlgItemMessageW(dialog, list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(entry));
    Utf8Path utf8;
    return JUtf8FromWide(entry, utf8) && JNameForListEntry(utf8, KindOfList(list), state.pattern, state.name);
}

void OnListNotification(HWND dialog, int list, int code, DialogState& state) {
    switch (code) {
    case LBN_SELCHANGE:
        if (SelectedName(dialog, list, state)) ShowInNameField(dialog, state.name);
        break;
    case LBN_DBLCLK:
        if (!SelectedName(dialog, list, state)) break;
        if (list == kFileList) {
            ShowInNameField(dialog, state.name);
            OnSave(dialog, state);
        } else {
            if (!FillLists(dialog, state.name)) DefaultBeep();
            ShowInNameField(dialog, state.pattern);
        }
        break;
    case LBN_KILLFOCUS:
        SendDlgItemMessageW(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        break;
    }
}

void OnInitDialog(HWND dialog, DialogState& state) {
    SendDlgItemMessageW(dialog, kNameField, EM_LIMITTEXT, kJNameTextMax, 0);
    FillLists(dialog, state.pattern);
    ShowInNameField(dialog, state.pattern);
    SetItemText(dialog, kTypeLabel, state.description);
    PlaceDialog(dialog);
}

void OnCommand(HWND dialog, int control, int code, DialogState& state) {
    switch (control) {
    case IDOK:
        OnSave(dialog, state);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case kCreateDirectoryButton:
        OnCreateDirectory(dialog, state);
        break;
    case kNameField:
        if (code == EN_CHANGE) {
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthW(GetDlgItem(dialog, kNameField)) > 0);
        }
        break;
    case kDriveList:
    case kDirectoryList:
    case kFileList:
        OnListNotification(dialog, control, code, state);
        break;
    }
}

INT_PTR CALLBACK SaveFileProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (INT_PTR brush; FaceColours(message, wParam, &brush)) return brush;
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OnInitDialog(dialog, *reinterpret_cast<DialogState*>(lParam));
        // The name field has the focus, its text selected.
        SetFocus(GetDlgItem(dialog, kNameField));
        return FALSE;
    case WM_COMMAND:
        if (state) OnCommand(dialog, LOWORD(wParam), HIWORD(wParam), *state);
        return TRUE;
    }
    return FALSE;
}

} // namespace

JFileSpec* JSaveFileDialog(const JFileSpec*, JFileType type) {
    DialogState state{};
    state.extension = JFileTypeExtension(type);
    state.description = JFileTypeDescription(type);
    JExpandTypedName(JFormatTemp("*%s%", state.extension), "", state.pattern);
    const JDesktop* desktop = JTheDesktop();
    HWND owner = desktop ? desktop->mainWindow : nullptr;
    INT_PTR answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSaveFileTemplate), owner,
                                     SaveFileProcedure, reinterpret_cast<LPARAM>(&state));
    if (answer != IDOK) return nullptr;
    return JFileSpecFromPath(state.result, type);
}
