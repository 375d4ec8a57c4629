// The framework's texts are UTF-8; the platform's interfaces that take
// names (files, directory listings, dialog fields and lists, window titles,
// message boxes) are the wide (UTF-16) ones, so that any name the file
// system holds passes. The conversions at that boundary.
#pragma once

#include <windows.h>

#include <span>

// `text` (UTF-8, null as empty), its first `bytes` bytes or up to its
// terminator (-1), as terminated UTF-16 held by the holder; a short text
// (a label, a word, the status line) needs no allocation. Bytes that are
// no UTF-8 become U+FFFD.
class JWideText {
  public:
    explicit JWideText(const char* text, int bytes = -1);
    ~JWideText();
    JWideText(const JWideText&) = delete;
    JWideText& operator=(const JWideText&) = delete;

    const wchar_t* get() const { return text_; }
    // UTF-16 units before the terminator.
    int length() const { return length_; }

  private:
    static constexpr int kInline = 128;
    wchar_t inline_[kInline];
    wchar_t* text_;
    int length_;
};

// `text` (UTF-8) into `out` as UTF-16 with its terminator; false, leaving
// `out` empty, when it does not fit.
bool JWideFromUtf8(const char* text, std::span<wchar_t> out);

// `text` (UTF-16) into `out` as UTF-8 with its terminator; false, leaving
// `out` empty, when it does not fit.
bool JUtf8FromWide(const wchar_t* text, std::span<char> out);

// An owned UTF-8 text (JStrFree) of `text`.
char* JUtf8DupFromWide(const wchar_t* text);

// Sets `window`'s title to `text` (UTF-8).
void JSetWindowTextUtf8(HWND window, const char* text);
