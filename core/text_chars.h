// Character classes of the framework's 8-bit texts: the ASCII classes of the
// C library, without its locale. A byte of 128 or more belongs to no class
// and is never changed by case conversion.
#pragma once

constexpr bool JIsDigit(char c) { return c >= '0' && c <= '9'; }

// 0 to 9 for a digit, otherwise -1.
constexpr int JDigitValue(char c) { return JIsDigit(c) ? c - '0' : -1; }

// 0 to 9 for a digit, 10 to 15 for "A" to "F" in either case, otherwise -1.
constexpr int JHexDigitValue(char c) {
    if (JIsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A letter, digit, punctuation character or the blank.
constexpr bool JIsPrintable(char c) { return c >= ' ' && c <= '~'; }

// A byte inside a UTF-8 character after its first: such a byte never
// begins a character, so a text is never cut before one.
constexpr bool JIsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// "a" to "z" become "A" to "Z"; every other value is returned unchanged.
constexpr char JToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
