// The Save File dialog's rules for what the user typed, apart from the
// platform: patterns, the extension check, reserved device names and the
// list entries' names. Texts are UTF-8; only ASCII characters have a
// meaning here, so every other character passes unchanged.
#pragma once

#include <cstdint>

// The dialog's name text: at most 254 characters and the terminator.
inline constexpr int kJNameTextMax = 254;
using JNameText = char[kJNameTextMax + 1];

// The name text for the typed text: empty text becomes "*.*"; text of at
// least two characters ending in ".." gets a backslash; text ending in a
// backslash or a colon gets `pattern` appended. False, leaving `name`
// empty, when the result would be longer than 254 characters.
bool JExpandTypedName(const char* typed, const char* pattern, JNameText& name);

// True when the text holds "*" or "?".
bool JHasWildcard(const char* text);

// The part after the last backslash or colon (the whole text without one).
const char* JPatternPart(const char* text);

enum class JExtensionCheck : std::uint8_t { Matches, Missing, Mismatched };

// The extension is the text from the last "." that has no backslash after
// it. Missing: `extension` is appended; Mismatched: the entered extension
// is copied into `entered` and replaced by `extension` in `name`. Matches
// (ignoring case) changes nothing. A corrected name that would not fit
// keeps what fits of it; the path check refuses it later.
JExtensionCheck JCheckExtension(JNameText& name, const char* extension, JNameText& entered);

// True when a part of `path` (between backslashes, slashes and colons)
// names a device rather than a file: CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// COM1 to COM9 or LPT1 to LPT9 in any letter case, alone or before an
// extension and blanks ("nul.gif", "Com1 .gif"). Windows opens the device
// for such a name in every directory.
bool JIsReservedDeviceName(const char* path);

enum class JListEntryKind : std::uint8_t { File, Directory, Drive };

// The name text for a list entry: a file as it stands, a directory
// ("[sub]") without its brackets and with a backslash ("sub\"), a drive
// ("[-c-]") as its letter and a colon ("c:"); for a directory or a drive
// `pattern` follows. False when the result would not fit.
bool JNameForListEntry(const char* entry, JListEntryKind kind, const char* pattern, JNameText& name);

// The drive list's entry ("[-c-]") for the drive that `directory` ("C:\...")
// is on; false for a directory with no drive letter (a network path).
using JDriveEntry = char[6];
bool JDriveListEntry(const char* directory, JDriveEntry& entry);
