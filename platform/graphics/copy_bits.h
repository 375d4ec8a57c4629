// Copying pixels from a port into the current port.
#pragma once

#include <cstdint>

#include "core/geometry.h"

// Transfer modes by number. From a colour source 1 and 3 copy, 2 ANDs,
// 4 ORs and 5 merges (destination or not source); from a one-bit bitmap
// 0 and 5 merge, 1 paints (pattern or source), 2 ANDs, 3 copies, 4 ORs.
enum class JTransferMode : std::int16_t { Mode0 = 0, Copy = 1, And = 2, Replace = 3, Or = 4, Merge = 5 };

// Copies `from` of `source` (a bitmap, a window, the desktop, which reads the
// screen, or the screen port, which reads what the program drew on the
// screen) into `to` of the current port, stretching when the sizes differ.
void JCopyBits(const void* source, const JRect& from, const JRect& to, JTransferMode mode);
