// The program's numbered string resources: read directly into a buffer, or
// through IJString lists, cached lists of consecutive resources loaded on
// first use and kept for the whole run.
#pragma once

#include <cstdint>

#include "resources/resource_names.h"

// A resource text has at most 254 characters: it is read into 255 bytes with
// the terminator.
constexpr int kJResourceTextMax = 254;
// The buffer JResourceText fills.
constexpr int kJResourceBufferSize = 256;

// One loaded list: the text of resource first + i at index i, each owned by
// the list.
struct IJStringList {
    std::uint16_t count; // last - first + 1
    char** texts;
};

// Lists addressed by text number: text n lies in group n / 100 at index
// n % 100 of that group's list.
struct IJStringSet {
    IJStringList** lists;          // one per group, all loaded on first lookup; null before
    std::uint16_t groupCount;
    const std::uint16_t* headers;  // groupCount header resource numbers
};

// The texts a set answers with when it cannot find one.
inline constexpr const char kJStringListNotFound[] = "IJString list not found";
inline constexpr const char kJStringError[] = "IJString Error";

// Reads resource `id` into `buffer` (at most `size` bytes with the
// terminator, and never more than 254 characters). When the resource is
// missing, the fallback text is copied instead, cut to the buffer as well.
// Returns the number of characters in the buffer.
int JLoadResourceText(unsigned id, int size, char* buffer, const char* fallback);

// Reads resource `id` into `buffer` of kJResourceBufferSize bytes: at most
// 254 characters and the terminator; a missing resource gives the empty
// text. Returns the number of characters read, 0 when missing.
int JResourceText(unsigned id, char* buffer);

// The list described by header resource `header`, whose text is the first
// and the last resource number separated by a blank ("1000 1089"). Null when
// the header is missing or does not hold two such numbers in order (at most
// 65535 texts). A missing text inside the range is stored as the empty text.
IJStringList* JLoadStringList(unsigned header);

// Text n of the set, borrowed. The first lookup loads every group at once.
// "IJString list not found" for a set of no groups; "IJString Error" when
// the group's header was missing or n lies outside the set's groups and
// lists.
const char* JStringSetText(IJStringSet& set, std::uint16_t n);

// The application's texts, borrowed: AppText(Text::Start) is resource
// 1000 + 40.
const char* AppText(Text text);

// The out-of-memory alert's texts, borrowed: MemoryText(n) is resource
// 1100 + n.
const char* MemoryText(OutOfMemoryText text);
