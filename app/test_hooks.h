// The end-to-end scenarios' way in until the panel and the Save command
// exist: hook 1 begins an area selection, hook 2 stops the recording and
// saves the animation into the file the text names, hook 3 appends as many
// noise frames as the text says (AppendTestFrames).
#pragma once

void InstallTestHooks();
