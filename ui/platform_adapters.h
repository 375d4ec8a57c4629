// The recorder's adapters to the platform: the keys, the beep, the wait and
// the countdown and pause pictures of the recording, the outline's bands on
// the screen, the document's alerts, Save File dialog, file and titles, and
// the animation's spool files.
// Each installs the functions the portable recorder calls.
#pragma once

struct JWindow;

// Program start: loads the countdown and pause pictures, hands the
// recording its keys, beep, wait and pictures, and starts the hot-key poll.
void LoadCountdownPictures();

// The outline's drawing state and its binding to the screen port.
void InstallOutlinePlatform();

// The document commands' alerts, dialog, file writing, titles, beep and quit.
void InstallDocumentPlatform();

// The animation's spool files (SetSpoolPlatform): one open at a time.
void InstallSpoolPlatform();

// The control panel window, which the document's titles name; none until
// the panel is built.
void SetTitledPanel(JWindow* panel);
