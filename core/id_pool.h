// Identifiers 1, 2, 3 ... handed out and taken back; the most recently
// released one is handed out first, and releasing the newest identifier
// lowers the counter instead of storing it. 0 is never a valid identifier.
#pragma once

#include <cstdint>

#include "core/array.h"

struct JIdPool {
    JArray released; // 32-bit released identifiers, step 16
    std::uint32_t lastIssued; // starts at 0
    std::uint32_t limit; // starts at 0xFFFFFFFF
};

JIdPool* JNewIdPool();

// A free identifier, or 0 when lastIssued has reached the limit.
std::uint32_t JTakeId(JIdPool* pool);

void JReleaseId(JIdPool* pool, std::uint32_t id);

// Releases the pool's storage and the record.
void JDisposeIdPool(JIdPool* pool);
