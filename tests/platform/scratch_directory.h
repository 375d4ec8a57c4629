// A fresh directory of a test's own under the system's temporary directory,
// removed with everything in it when the object goes, and what the tests
// read and write there. Paths and names are UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ScratchDirectory {
  public:
    // Named after the process and `tag`, so runs side by side never meet.
    explicit ScratchDirectory(const std::string& tag);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory's path, ending in a backslash.
    const std::string& path() const { return path_; }
    std::string PathOf(const std::string& name) const { return path_ + name; }

    // Every entry except "." and "..", in the order the listing gives.
    std::vector<std::string> Entries() const;
    // The file's bytes, or "<missing>" when it cannot be opened.
    std::string Contents(const std::string& name) const;
    // Writes `bytes` as the whole file; false when that failed.
    bool Write(const std::string& name, const std::string& bytes) const;
    // The entry's attributes (INVALID_FILE_ATTRIBUTES when it is missing).
    DWORD Attributes(const std::string& name) const;
    bool SetAttributes(const std::string& name, DWORD attributes) const;

  private:
    std::string path_;
};
