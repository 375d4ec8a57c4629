// The end-to-end scenarios' way to an animation with many frames without
// recording them: hook 3 appends as many noise frames as the text says
// (AppendTestFrames).
#pragma once

void InstallTestHooks();
