// The alerts of the document, all the framework's modal alert without an
// owner: the unsaved-changes warning (caution picture, "Yes" and "No"), the
// stop alert of a failed save (stop picture, "OK"), and the start-up alert
// about a spool left by an earlier run (caution picture).
#pragma once

#include "app/animation_spool.h"

// The warning with `message`; true for "Yes" (the default button).
bool CautionAlert(const char* message);

// The stop alert with `message` and one button.
void StopAlert(const char* message);

// The start-up alert (LeftSpoolQuestion): "Recover" and "Discard" for a
// recoverable spool, "Delete" and "Keep" for one that cannot be recovered.
LeftSpoolAnswer AskAboutLeftSpool(void* user, const LeftSpool& left, const char* message);
