// CRC-32 as zlib, PNG and ZIP compute it (reflected, polynomial 0xEDB88320),
// so a checksum written here can be checked by any of their tools.
#pragma once

#include <cstdint>
#include <span>

// The CRC of `bytes` continuing from `crc` (0 to begin).
std::uint32_t JCrc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
