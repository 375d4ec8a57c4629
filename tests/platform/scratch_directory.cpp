/*
 * Makes a directory named after a tag and the process id, lists, reads and writes files in it, and
 * deletes the whole tree at the end. The constructor builds path_ with a closing backslash, and
 * everything later forms paths by plain appending, so that backslash must stay. One recursive
 * removal serves both the constructor and the destructor.
 */
#include "tests/platform/scratch_directory.h"

#include <windows.h>

namespace {

// Read-only files and directories go too.
void RemoveTree(const std::string& directory) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // In a do-while, continue still runs the FindNextFileA condition, so the search moves
            // on. Recursing into "." would never end.
            if (name == "." || name == "..") continue;
            std::string path = directory + name;
            // DeleteFileA refuses read-only files. The directory test below uses the attributes
            // found earlier, which this call does not change.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path + "\\");
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Works only once the directory is empty, hence last. On a path that does not exist the search
    // and this call just fail, so the constructor can start with a removal.
    RemoveDirectoryA(directory.c_str());
}

} // namespace

ScratchDirectory::ScratchDirectory(const std::string& tag) {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    path_ = std::string(base) + "kintavo-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTree(path_); // what a killed run left
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchDirectory::~ScratchDirectory() { RemoveTree(path_); }

std::vector<std::string> ScratchDirectory::Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string ScratchDirectory::Contents(const std::string& name) const {
    std::string bytes;
    HANDLE file =
        CreateFileA(PathOf(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool ScratchDirectory::Write(const std::string& name, const std::string& bytes) const {
    HANDLE file = CreateFileA(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure too. Empty `bytes` succeeds with 0 written and leaves an
    // empty file, as CREATE_ALWAYS has already cut the old contents.
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}
