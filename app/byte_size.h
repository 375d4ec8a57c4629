// A byte count as the status line shows it: "1 byte", "512 bytes", "1.4K",
// "100K", "2M", "3.5G". Tenths are truncated, never rounded.
#pragma once

#include <cstdint>

// Room for the longest text FormatByteSize writes, with its terminator.
inline constexpr int kByteSizeTextSize = 24;

// Writes the text for `count` into `text` (kByteSizeTextSize bytes) and
// returns it.
char* FormatByteSize(std::uint64_t count, char* text);
