// The About box.
#pragma once

// The Apple menu's "About Kintavo..." action: opens the box and slides it
// in from the screen's left edge; a key or a click in it closes it.
void OpenAboutBox(void* userData);

