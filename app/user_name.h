// The user-name setting: shown on the panel and written into the comment of
// every animation ("Created by %s%, ...").
#pragma once

// The current name; "Anonymous" until one is set. Never null.
const char* UserName();

// Keeps a copy of `name`; null goes back to "Anonymous".
void SetUserName(const char* name);
