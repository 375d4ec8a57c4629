/*
 * Gives a test a private directory on disk and cleans it up again. The constructor fixes the path,
 * clears anything already there and creates the directory; the destructor removes the whole tree
 * through the same recursive helper. The other methods build on that stored path, which stays
 * UTF-8 and is converted to wide text for each Windows call. Failures come back as values, such as
 * false or an empty list, and not as exceptions.
 */
#include "tests/platform/scratch_directory.h"

#include <windows.h>

#include "tests/platform/utf8_text.h"

namespace {

// Read-only files and directories go too.
void RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    // The pattern is appended directly, so the directory must end in a backslash.
    HANDLE search = FindFirstFileW((directory + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these two would recurse into the same directory again or climb into its
            // parent.
            if (name == L"." || name == L"..") continue;
            std::wstring path = directory + name;
            // Windows refuses to delete read-only entries, so the attribute is cleared first; the
            // directory test below uses the attributes from the listing.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + L"\\");
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search can keep the directory in use, so it is closed before the removal.
        FindClose(search);
    }
    RemoveDirectoryW(directory.c_str());
}

} // namespace

ScratchDirectory::ScratchDirectory(const std::string& tag) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // GetTempPathW ends its result in a backslash. Objects alive together in one process need
    // different tags, or the second would empty the first's directory.
    path_ = Utf8Of(base) + "kintavo-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTree(WideOf(path_)); // what a killed run left
    CreateDirectoryW(WideOf(path_).c_str(), nullptr);
}

ScratchDirectory::~ScratchDirectory() { RemoveTree(WideOf(path_)); }

std::vector<std::string> ScratchDirectory::Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WideOf(path_ + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = Utf8Of(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string ScratchDirectory::Contents(const std::string& name) const {
    std::string bytes;
    HANDLE file =
        CreateFileW(WideOf(PathOf(name)).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
    // CREATE_ALWAYS empties an existing file but fails on a read-only one, so write first and set
    // that attribute afterwards.
    HANDLE file = CreateFileW(WideOf(PathOf(name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

DWORD ScratchDirectory::Attributes(const std::string& name) const {
    return GetFileAttributesW(WideOf(PathOf(name)).c_str());
}

bool ScratchDirectory::SetAttributes(const std::string& name, DWORD attributes) const {
    return SetFileAttributesW(WideOf(PathOf(name)).c_str(), attributes) != 0;
}
