// The hooked build's ways in for the end-to-end scenarios, where the
// program's own controls give nothing to read or take too long: hook 3
// appends as many noise frames as the text says (AppendTestFrames); hook 4
// writes the panel's status line, message text and message area rectangle
// into the file the text names (drawn texts no window reports); hook 5
// writes what the open alert says into the file the text names (an empty
// file while no alert is up); hook 6 writes everything recorded to the spool
// file and then "written" (or "none" without a spool) into the file the text
// names; hook 7 writes the number of left-button releases the program has
// handled into the file the text names.
#pragma once

void InstallTestHooks();
