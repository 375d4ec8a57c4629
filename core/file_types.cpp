#include "core/file_types.h"

#include "core/strings.h"
#include "core/text.h"

namespace {

constexpr unsigned kFirstFileTypeString = ResourceNumber(JResourceString::FileTypeText);
constexpr int kExtensionColumn = 4;
constexpr int kDescriptionColumn = 9;

JFileTypeEntry table[kJFileTypeCount];
bool loaded = false;

// Length of the run from `s` up to the first blank or the end.
int RunLength(const char* s) { return static_cast<int>(JStrSkipTo(s, ' ') - s); }

} // namespace

JFileTypeEntry JParseFileTypeEntry(const char* text) {
    // Shorter text has no description column to point at; the empty strings are allocated copies,
    // like those of a parsed row.
    if (!text || JStrLength(text) < kDescriptionColumn) return {JStrDup(""), JStrDup(""), JStrDup("")};
    // The code stops at the extension's column even when no blank comes first.
    int codeLength = RunLength(text);
    if (codeLength > kExtensionColumn) codeLength = kExtensionColumn;
    const char* extension = text + kExtensionColumn;
    int extensionLength = RunLength(extension);
    if (extensionLength > kDescriptionColumn - kExtensionColumn) extensionLength = kDescriptionColumn - kExtensionColumn;
    // "ABC .abc Text" gives "ABC" from column 0, ".abc" from column 4 and "Text" from column 9.
    return {JStrDupN(text, codeLength), JStrDupN(extension, extensionLength), JStrDup(text + kDescriptionColumn)};
}

void JLoadFileTypes() {
    if (loaded) return;
    char text[kJResourceBufferSize];
    for (std::int16_t entry = 0; entry < kJFileTypeCount; ++entry) {
        bool present = JResourceText(kFirstFileTypeString + static_cast<unsigned>(entry), text) > 0;
        table[entry] = JParseFileTypeEntry(present ? text : nullptr);
    }
    loaded = true;
}

const JFileTypeEntry& JFileTypeEntryOf(std::int16_t entry) {
    JLoadFileTypes();
    if (entry < 0 || entry >= kJFileTypeCount) entry = kJFileTypeFallback;
    return table[entry];
}

JFileType JFileTypeFromEntry(std::int16_t entry) {
    // Checked here as well because the row number is stored in the result, not just used for the
    // lookup.
    if (entry < 0 || entry >= kJFileTypeCount) entry = kJFileTypeFallback;
    return {entry, JFileTypeEntryOf(entry).code};
}

JFileType JFileTypeFromCode(const char* code) {
    // An empty code skips the search, since it would match a row whose resource is absent.
    if (code && code[0]) {
        for (std::int16_t entry = 0; entry < kJFileTypeCount; ++entry) {
            if (JStrEqualNoCase(JFileTypeEntryOf(entry).code, code)) return JFileTypeFromEntry(entry);
        }
    }
    return JFileTypeFromEntry(kJFileTypeFallback);
}

const char* JFileTypeExtension(JFileType type) { return JFileTypeEntryOf(type.entry).extension; }

const char* JFileTypeDescription(JFileType type) { return JFileTypeEntryOf(type.entry).description; }
