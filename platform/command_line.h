// Portable framework logic: it lives in core/command_line.h. This name stays for
// code written before the move.
#pragma once

#include "core/command_line.h"
