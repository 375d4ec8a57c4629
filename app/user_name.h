// The user-name setting: shown on the panel and written into the comment of
// every animation begun after it is set ("Created by %s%, ..."). Stored per
// user, read at start; "Anonymous" until the user gives a name, so nothing
// of the machine's account goes into a shared GIF unasked.
#pragma once

// Longest name kept, in characters; a longer entry is cut.
inline constexpr int kUserNameLimit = 63;

// The current name; "Anonymous" until one is set. Never null.
const char* UserName();

// Keeps a copy of `name` for this run only (an empty name stays empty, as
// kintavo-encode's --user asks); null goes back to "Anonymous".
void SetUserName(const char* name);

// Reads the stored name (start-up); nothing stored keeps "Anonymous".
void LoadUserName();

// The user's entry: sets it as SetUserName does and stores it for later runs
// (an empty entry stores the default back). Returns false when it could not
// be stored; the name is in force for this run all the same.
bool ChangeUserName(const char* name);
