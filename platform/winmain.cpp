// The platform entry point: hands the start-up values to the recorder.
#include <windows.h>

#include "app/entry.h"

namespace {

// The whole command line of the process, beginning with the program's own
// path, without leading blanks and tabs: the command-line handling needs it.
const char* ProcessCommandLine() {
    const char* line = GetCommandLineA();
    while (*line == ' ' || *line == '\t') ++line;
    return line;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showCommand) {
    return KintavoEntry(instance, previousInstance, ProcessCommandLine(), showCommand);
}
