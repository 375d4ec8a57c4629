#include "core/file_name_checks.h"

#include "core/text.h"
#include "core/text_chars.h"

namespace {

// Leaves `name` empty; false.
bool Refuse(JNameText& name) {
    name[0] = 0;
    return false;
}

// Joins `a` and `b` into `name`; false (name empty) when they do not fit.
bool Join(const char* a, int aLength, const char* b, JNameText& name) {
    if (aLength + JStrLength(b) > kJNameTextMax) return Refuse(name);
    JStrCopyN(a, name, aLength);
    JStrCopy(b, name + aLength);
    return true;
}

bool EndsWith(const char* text, int length, char c) { return length > 0 && text[length - 1] == c; }

// The extension's start, or null when the name has none.
char* ExtensionOf(JNameText& name) {
    char* dot = JStrFindLastChar(name, '.');
    // In "C:\a.b\read" the last dot belongs to a directory, so the name counts as having no
    // extension.
    if (!dot || JStrFindChar(dot, '\\')) return nullptr;
    return dot;
}

// The console's input and output are devices by name too.
constexpr const char* kDeviceNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* kNumberedDevices[] = {"COM", "LPT"};

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Whether the part's `length` characters up to its first "." (blanks
// before that ignored) are a device's name.
bool IsDevicePart(const char* part, int length) {
    int stem = 0;
    while (stem < length && part[stem] != '.') ++stem;
    while (stem > 0 && part[stem - 1] == ' ') --stem;
    char upper[8] = {};
    if (stem < 3 || stem > 7) return false;
    for (int i = 0; i < stem; ++i) upper[i] = JToUpper(part[i]);
    for (const char* device : kDeviceNames)
        if (JStrEqual(upper, device)) return true;
    if (stem != 4) return false;
    const char number = upper[3];
    upper[3] = 0;
    for (const char* device : kNumberedDevices)
        if (JStrEqual(upper, device) && number >= '1' && number <= '9') return true;
    return false;
}

} // namespace

bool JIsReservedDeviceName(const char* path) {
    const char* part = path;
    for (const char* c = path;; ++c) {
        if (*c && !IsSeparator(*c)) continue;
        if (IsDevicePart(part, static_cast<int>(c - part))) return true;
        if (!*c) return false;
        part = c + 1;
    }
}

bool JExpandTypedName(const char* typed, const char* pattern, JNameText& name) {
    const int length = JStrLength(typed);
    if (length == 0) return Join("*.*", 3, "", name);
    // Only the backslash is added here: ".." becomes "..\", while "sub\" with pattern "*.txt"
    // becomes "sub\*.txt" below.
    if (length >= 2 && typed[length - 1] == '.' && typed[length - 2] == '.') return Join(typed, length, "\\", name);
    if (EndsWith(typed, length, '\\') || EndsWith(typed, length, ':')) return Join(typed, length, pattern, name);
    return Join(typed, length, "", name);
}

bool JHasWildcard(const char* text) { return JStrFindChar(text, '*') || JStrFindChar(text, '?'); }

const char* JPatternPart(const char* text) {
    const char* part = text;
    for (const char* c = text; *c; ++c) {
        // "c:\sub\*.txt" gives "*.txt"; text ending in a separator gives an empty string, not
        // null.
        if (*c == '\\' || *c == ':') part = c + 1;
    }
    return part;
}

JExtensionCheck JCheckExtension(JNameText& name, const char* extension, JNameText& entered) {
    entered[0] = 0;
    char* dot = ExtensionOf(name);
    // The dot takes part in the comparison, so extension must carry its own.
    if (dot && JStrEqualNoCase(dot, extension)) return JExtensionCheck::Matches;
    JExtensionCheck check = JExtensionCheck::Missing;
    int stem = JStrLength(name);
    if (dot) {
        check = JExtensionCheck::Mismatched;
        // Saved first, because the new extension is written over the old one.
        JStrCopy(dot, entered);
        stem = static_cast<int>(dot - name);
    }
    // A stem of 252 characters leaves room for 2, so ".doc" is cut to ".d".
    int room = kJNameTextMax - stem;
    int length = JStrLength(extension);
    JStrCopyN(extension, name + stem, length < room ? length : room);
    return check;
}

bool JNameForListEntry(const char* entry, JListEntryKind kind, const char* pattern, JNameText& name) {
    const int length = JStrLength(entry);
    switch (kind) {
    case JListEntryKind::File:
        return Join(entry, length, "", name);
    case JListEntryKind::Directory: {
        // "[sub]" -> "sub\" then the pattern.
        JNameText directory;
        if (length < 2 || !Join(entry + 1, length - 2, "\\", directory)) return Refuse(name);
        return Join(directory, JStrLength(directory), pattern, name);
    }
    case JListEntryKind::Drive: {
        // "[-c-]" -> "c:" then the pattern.
        if (length < 3) return Refuse(name);
        const char drive[] = {entry[2], ':', 0};
        return Join(drive, 2, pattern, name);
    }
    }
    return false;
}

bool JDriveListEntry(const char* directory, JDriveEntry& entry) {
    char letter = directory[0];
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    // An empty directory fails the letter test, so its second character is not read.
    if (letter < 'a' || letter > 'z' || directory[1] != ':') return false;
    const JDriveEntry made = {'[', '-', letter, '-', ']', 0};
    JStrCopy(made, entry);
    return true;
}
