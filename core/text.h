// Text operations on the framework's zero-terminated 8-bit texts.
//
// Every operation that returns a new text says which kind it is:
//   owned     - a memory-manager block the caller releases with JStrFree;
//   temporary - a temporary-pool block, valid until the end of the current
//               event-loop pass, never released by the caller;
//   borrowed  - a text of a string list, valid for the whole run, neither
//               changed nor released by the caller.
// Operations that copy take the source first and the destination second.
#pragma once

#include <cstddef>

// Number of characters before the terminator.
int JStrLength(const char* s);

// True when both texts hold the same characters.
bool JStrEqual(const char* a, const char* b);

// True when the texts are equal after JToUpper on every character; texts of
// different length are unequal.
bool JStrEqualNoCase(const char* a, const char* b);

// Copies `src` with its terminator into `dst`.
void JStrCopy(const char* src, char* dst);

// Copies the first `n` characters of `src` (fewer when it is shorter, the
// rest of the n places zero-filled) and writes a terminator at dst[n]; `dst`
// holds n + 1 bytes. A negative n counts as 0.
void JStrCopyN(const char* src, char* dst, int n);

// Copies `src` into `dst`; returns the position of the terminator in `dst`,
// where a further text can be appended.
char* JStrCopyEnd(const char* src, char* dst);

// Owned copy of `s`.
char* JStrDup(const char* s);

// Owned text of n + 1 bytes holding the first `n` characters of `s`, filled
// up with zeros when `s` is shorter.
char* JStrDupN(const char* s, int n);

// JStrDupN as a temporary text.
char* JStrDupTemp(const char* s, int n);

// Owned text of `a` followed by `b`.
char* JStrConcat(const char* a, const char* b);

// Owned text of the texts of `texts` one after another, up to the first null
// entry or the end of the span.
char* JStrConcatList(const char* const* texts, std::size_t count);

// Owned text of `s` followed by each further text, up to the first null
// (a trailing nullptr, as callers of the C form write, is allowed).
template <class... Texts>
char* JStrConcatAll(const char* s, Texts... more) {
    const char* const texts[] = {s, static_cast<const char*>(more)...};
    return JStrConcatList(texts, sizeof...(more) + 1);
}

// Releases an owned text; null does nothing.
void JStrFree(char* s);

// Position of the first `c`, or null; for c = 0 the position of the
// terminator.
const char* JStrFindChar(const char* s, char c);

// Position of the last `c`, or null; for c = 0 the position of the
// terminator.
const char* JStrFindLastChar(const char* s, char c);

// Position of the n-th `c` (n = 1 for the first), or null; the terminator is
// the only (first) 0.
const char* JStrFindNthChar(const char* s, int n, char c);

// Position of the first character equal to `c` after JToUpper on both, or
// null.
const char* JStrFindCharNoCase(const char* s, char c);

// Position of the first `c`, or of the terminator when there is none; never
// null.
const char* JStrSkipTo(const char* s, char c);

// The same positions inside a text the caller may change.
inline char* JStrFindChar(char* s, char c) { return const_cast<char*>(JStrFindChar(static_cast<const char*>(s), c)); }
inline char* JStrFindLastChar(char* s, char c) {
    return const_cast<char*>(JStrFindLastChar(static_cast<const char*>(s), c));
}
inline char* JStrFindNthChar(char* s, int n, char c) {
    return const_cast<char*>(JStrFindNthChar(static_cast<const char*>(s), n, c));
}
inline char* JStrFindCharNoCase(char* s, char c) {
    return const_cast<char*>(JStrFindCharNoCase(static_cast<const char*>(s), c));
}
inline char* JStrSkipTo(char* s, char c) { return const_cast<char*>(JStrSkipTo(static_cast<const char*>(s), c)); }
