// kintavo.exe carries its application manifest among its resources.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ProgramPath() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string text(path, length);
    // Keeps the directory of the running test and puts the program's name after it:
    // C:\out\tests.exe gives C:\out\kintavo.exe. Without a separator, npos + 1 wraps to 0 and the
    // bare name is left.
    return text.substr(0, text.find_last_of("\\/") + 1) + "kintavo.exe";
}

TEST(Manifest, IsInTheProgramsResourcesWithDpiAwarenessAndCommonControls6) {
    // Loaded as a data file, the program's resources can be read without running its code.
    HMODULE program = LoadLibraryExA(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << ProgramPath();
    // Resource type 24 is RT_MANIFEST.
    HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(program, found);
    ASSERT_NE(loaded, nullptr);
    // Resource data carries no terminating zero, so the length is passed explicitly. The string is
    // a copy.
    std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(program, found));
    for (const char* part : {"<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
                             ">PerMonitorV2, PerMonitor</dpiAwareness>", "name=\"Microsoft.Windows.Common-Controls\"",
                             "version=\"6.0.0.0\"", "publicKeyToken=\"6595b64144ccf1df\""}) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
    FreeLibrary(program);
}

// This test program carries the same resources: the platform took the
// manifest's awareness when the process started.
TEST(Manifest, MakesTheProcessDpiAware) { EXPECT_TRUE(IsProcessDPIAware()); }

} // namespace
