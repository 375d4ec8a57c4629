// Framework start and end around the application's main sequence.
#pragma once

#include "core/platform_handles.h"

// The start-up values the platform entry received.
struct JStartValues {
    JInstanceHandle instance;
    JInstanceHandle previousInstance;
    const char* commandLine; // the whole line, beginning with the program's path
    int showCommand;
};

// Runs right after the platform seam is installed, before the framework
// allocates anything, and may install a seam around it.
using JSeamWrap = void (*)();

// Initialises the core services, the window classes, the main window and the
// platform services. Only the first call does anything.
void JStartFramework(JInstanceHandle instance, JInstanceHandle previousInstance, const char* commandLine,
                     int showCommand, JSeamWrap wrapSeam = nullptr);

// Releases the framework's platform resources; from now on the window
// procedures pass every message straight to the platform.
void JEndFramework();

const JStartValues& JStartupValues();

// Set on the NT family and on versions above 3: file naming, window classes
// and dialogs depend on it.
bool JNewShell();

// Set first thing by JEndFramework.
bool JShuttingDown();
