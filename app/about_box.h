// The About box.
#pragma once

// The Apple menu's "About Kintavo..." action.
void OpenAboutBox(void* userData);
