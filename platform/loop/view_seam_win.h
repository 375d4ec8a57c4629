// The view toolkit on the framework's windows, drawing port and input
// routing (framework start).
#pragma once

// Installs the view seam the toolkit calls and the view hooks the window
// procedures and the input routing call.
void JInstallWindowsViewSeam();
