#include "app/document_commands.h"

#include "app/quit_sequence.h"

// The saving commands come with the file dialogs; until then their items
// are there and choosing one changes nothing, the recording included.
void NewCommand(void*) {}
void SaveCommand(void*) {}
void SaveAsCommand(void*) {}

void QuitCommand(void*) { RunQuitSequence(); }
