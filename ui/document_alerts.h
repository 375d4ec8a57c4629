// The two alerts of the document commands, both the framework's modal alert
// without an owner: the unsaved-changes warning (caution picture, "Yes" and
// "No") and the stop alert of a failed save (stop picture, "OK").
#pragma once

// The warning with `message`; true for "Yes" (the default button).
bool CautionAlert(const char* message);

// The stop alert with `message` and one button.
void StopAlert(const char* message);
