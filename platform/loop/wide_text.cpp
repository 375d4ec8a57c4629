/*
 * Converts between UTF-8 and UTF-16 for a holder object, for buffers of the caller and for an
 * allocated copy. The holder and the copy ask the platform for the size first and convert with a
 * second call; the buffer functions convert once and report failure. Null input counts as empty
 * text throughout.
 */
#include "platform/loop/wide_text.h"

#include <cstring>

#include "core/memory.h"

namespace {

// UTF-8 bytes of `text` with its terminator (at least 1).
int Utf8Length(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A failed call gives 0; 1 leaves room for the terminator.
    return n > 0 ? n : 1;
}

} // namespace

JWideText::JWideText(const char* text, int bytes) {
    const char* from = text ? text : "";
    if (bytes < 0) bytes = static_cast<int>(std::strlen(from));
    length_ = bytes > 0 ? MultiByteToWideChar(CP_UTF8, 0, from, bytes, nullptr, 0) : 0;
    // 127 units fit inline with their terminator; 128 allocate room for 129.
    text_ = length_ < kInline ? inline_ : static_cast<wchar_t*>(JAlloc((length_ + 1) * static_cast<int>(sizeof(wchar_t))));
    if (length_ > 0) length_ = MultiByteToWideChar(CP_UTF8, 0, from, bytes, text_, length_);
    // A conversion with an explicit byte count writes no terminator.
    text_[length_] = 0;
}

JWideText::~JWideText() {
    if (text_ != inline_) JFree(text_);
}

bool JWideFromUtf8(const char* text, std::span<wchar_t> out) {
    if (out.empty()) return false;
    const int capacity = out.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(out.size());
    if (MultiByteToWideChar(CP_UTF8, 0, text ? text : "", -1, out.data(), capacity) > 0) return true;
    // A failed conversion may have left part of the text without a terminator.
    out[0] = 0;
    return false;
}

bool JUtf8FromWide(const wchar_t* text, std::span<char> out) {
    if (out.empty()) return false;
    const int capacity = out.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(out.size());
    if (WideCharToMultiByte(CP_UTF8, 0, text ? text : L"", -1, out.data(), capacity, nullptr, nullptr) > 0) return true;
    out[0] = 0;
    return false;
}

char* JUtf8DupFromWide(const wchar_t* text) {
    const wchar_t* from = text ? text : L"";
    const int length = Utf8Length(from);
    auto* utf8 = static_cast<char*>(JAlloc(length));
    if (WideCharToMultiByte(CP_UTF8, 0, from, -1, utf8, length, nullptr, nullptr) <= 0) utf8[0] = 0;
    return utf8;
}

void JSetWindowTextUtf8(HWND window, const char* text) {
    SetWindowTextW(window, JWideText(text).get());
}
