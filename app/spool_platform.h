// The spool's Windows face: spool files through the platform's spool-file
// layer, and the start-up alert about a spool left by an earlier run.
#pragma once

#include "app/animation_spool.h"

// Installs the spool files of the platform (SetSpoolPlatform).
void InstallSpoolPlatform();

// The start-up alert (LeftSpoolQuestion): "Recover" and "Discard" for a
// recoverable spool, "Delete" and "Keep" for one that cannot be recovered.
LeftSpoolAnswer AskAboutLeftSpool(void* user, const LeftSpool& left, const char* message);
