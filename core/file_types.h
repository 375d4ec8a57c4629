// The framework's file types: a fixed table of 20 entries read once from the
// string resources 200 to 219, and JFileType, which names one entry.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kJFileTypeCount = 20;
// The animation's type.
inline constexpr std::int16_t kJFileTypeGif = 2;
// What an empty or unknown code gives.
inline constexpr std::int16_t kJFileTypeFallback = 12;

// One entry: the type code ("gif"), the dotted extension (".gif") and the
// description ("GIF Files (.GIF)"); all three empty for an unused entry.
// The texts belong to the table and live for the whole run.
struct JFileTypeEntry {
    const char* code;
    const char* extension;
    const char* description;
};

struct JFileType {
    std::int16_t entry;
    const char* code; // the entry's code, borrowed from the table
};

// Reads the table from its resources unless it is read already (framework
// start; every lookup below reads it on first use as well).
void JLoadFileTypes();

// Splits one resource text in its columns: the code from position 0 up to
// the first blank, the extension from position 4 up to the next blank, the
// description from position 9 on. A text shorter than 9 characters (or
// null) gives three empty texts. The texts are owned by the caller.
JFileTypeEntry JParseFileTypeEntry(const char* text);

// The table's entry `entry`; an entry outside 0..19 reads as entry 12.
const JFileTypeEntry& JFileTypeEntryOf(std::int16_t entry);

// The type of entry `entry` (outside 0..19: entry 12).
JFileType JFileTypeFromEntry(std::int16_t entry);

// The first entry whose code equals `code` ignoring letter case; an empty
// or unknown code (or null) gives entry 12.
JFileType JFileTypeFromCode(const char* code);

// The type's dotted extension and description, borrowed from the table.
const char* JFileTypeExtension(JFileType type);
const char* JFileTypeDescription(JFileType type);
