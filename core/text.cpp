/*
 * Measures, compares, copies, joins and searches zero-terminated texts. New texts get their block
 * from NewText, which adds the terminator's byte to the length. The duplicates fill that block
 * through JStrCopyN, the joins through JStrCopyEnd, whose result is where the next text starts.
 * Searches that ignore case compare through JToUpper.
 */
#include "core/text.h"

#include <cstring>

#include "core/memory.h"
#include "core/text_chars.h"

namespace {

// An uninitialised block of n + 1 bytes: owned or temporary.
char* NewText(int n, bool temporary) {
    auto bytes = static_cast<std::int32_t>(n) + 1;
    return static_cast<char*>(temporary ? JTempAlloc(bytes) : JAlloc(bytes));
}

char* DupN(const char* s, int n, bool temporary) {
    if (n < 0) n = 0;
    char* text = NewText(n, temporary);
    JStrCopyN(s, text, n);
    return text;
}

} // namespace

int JStrLength(const char* s) { return static_cast<int>(std::strlen(s)); }

bool JStrEqual(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool JStrEqualNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (JToUpper(*a) != JToUpper(*b)) return false;
        // The characters matched, so b ends here too.
        if (*a == 0) return true;
    }
}

// memmove lets src and dst overlap.
void JStrCopy(const char* src, char* dst) { std::memmove(dst, src, std::strlen(src) + 1); }

void JStrCopyN(const char* src, char* dst, int n) {
    if (n < 0) n = 0;
    int i = 0;
    for (; i < n && src[i] != 0; ++i) dst[i] = src[i];
    // Runs up to and including dst[n]: "ab" with n = 4 gives a, b and three zeros.
    for (; i <= n; ++i) dst[i] = 0;
}

char* JStrCopyEnd(const char* src, char* dst) {
    std::size_t n = std::strlen(src);
    std::memmove(dst, src, n + 1);
    return dst + n;
}

char* JStrDup(const char* s) { return DupN(s, JStrLength(s), false); }

char* JStrDupN(const char* s, int n) { return DupN(s, n, false); }

char* JStrDupTemp(const char* s, int n) { return DupN(s, n, true); }

char* JStrConcat(const char* a, const char* b) {
    const char* const texts[] = {a, b};
    return JStrConcatList(texts, 2);
}

char* JStrConcatList(const char* const* texts, std::size_t count) {
    std::size_t used = 0;
    while (used < count && texts[used]) ++used;
    int length = 0;
    for (std::size_t i = 0; i < used; ++i) length += JStrLength(texts[i]);
    char* text = NewText(length, false);
    char* end = text;
    *end = 0;
    // Each text starts on the previous terminator: for "ab" and "cd", end moves from offset 0 to 2
    // to 4.
    for (std::size_t i = 0; i < used; ++i) end = JStrCopyEnd(texts[i], end);
    return text;
}

void JStrFree(char* s) { JFree(s); }

const char* JStrFindChar(const char* s, char c) { return std::strchr(s, c); }

const char* JStrFindLastChar(const char* s, char c) { return std::strrchr(s, c); }

const char* JStrFindNthChar(const char* s, int n, char c) {
    if (n < 1) return nullptr;
    // A match on the terminator ends the search, since p + 1 would lie past the text.
    for (const char* p = JStrFindChar(s, c); p; p = *p ? JStrFindChar(p + 1, c) : nullptr)
        if (--n == 0) return p;
    return nullptr;
}

const char* JStrFindCharNoCase(const char* s, char c) {
    const char upper = JToUpper(c);
    for (;; ++s) {
        // Tested before the end check, so c = 0 finds the terminator.
        if (JToUpper(*s) == upper) return s;
        if (*s == 0) return nullptr;
    }
}

const char* JStrSkipTo(const char* s, char c) {
    while (*s != 0 && *s != c) ++s;
    return s;
}
