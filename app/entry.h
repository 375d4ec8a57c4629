// The recorder's entry: what the platform entry point runs.
#pragma once

#include "platform/handles.h"

// Starts the framework with the four start-up values, runs the main sequence
// and ends the framework. Always returns 0, the process exit code.
int KintavoEntry(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                 int showCommand);
