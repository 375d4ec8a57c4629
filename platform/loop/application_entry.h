// The application's entry: declared by the framework, defined by the
// application, run by the platform entry point. The framework names it so
// that the platform layer never includes the application's headers.
#pragma once

#include "core/platform_handles.h"

// Runs the application with the four start-up values; returns the process
// exit code.
int JApplicationEntry(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                      int showCommand);
