// Portable framework logic: it lives in core/app_handlers.h. This name stays for
// code written before the move.
#pragma once

#include "core/app_handlers.h"
