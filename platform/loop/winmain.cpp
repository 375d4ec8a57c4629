// The platform entry point: hands the start-up values to the application.
#include <windows.h>

#include "platform/loop/application_entry.h"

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
    return JApplicationEntry(instance, previousInstance, ProcessCommandLine(), showCommand);
}
