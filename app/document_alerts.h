// The two alerts of the document commands: the unsaved-changes warning
// (caution picture, "Yes" and "No") and the stop alert of a failed save.
// They go through this one place so that they take the framework's modal
// alert as soon as it exists; until then the platform's message box shows
// them.
#pragma once

// The warning with `message`; true for "Yes" (the default button).
bool CautionAlert(const char* message);

// The stop alert with `message` and one button.
void StopAlert(const char* message);
