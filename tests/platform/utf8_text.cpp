/*
 * Converts between UTF-8 and UTF-16 by calling the Win32 conversion twice, first for the size,
 * then to fill the buffer. Length -1 includes the terminating null, which is popped afterwards.
 */
#include "tests/platform/utf8_text.h"

#include <windows.h>

std::wstring WideOf(const std::string& text) {
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    wide.pop_back();
    return wide;
}

std::string Utf8Of(const wchar_t* text) {
    std::string utf8(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}
