// The current drawing port, as far as the event loop and the window
// procedures use it. The ports themselves land with the graphics.
#pragma once

struct JDesktop;

// Gives back the platform drawing context the current port holds, if any.
void JReleasePort();

// Makes the main window's port current (null: the framework's desktop).
void JMakeDesktopPortCurrent(JDesktop* desktop = nullptr);
