#include "core/id_pool.h"

#include "core/memory.h"

JIdPool* JNewIdPool() {
    auto* pool = static_cast<JIdPool*>(JAlloc(sizeof(JIdPool)));
    JInitArray(&pool->released, sizeof(std::uint32_t), 16);
    pool->lastIssued = 0;
    pool->limit = 0xFFFFFFFFu;
    return pool;
}

std::uint32_t JTakeId(JIdPool* pool) {
    if (pool->released.count > 0) {
        std::uint16_t last = static_cast<std::uint16_t>(pool->released.count - 1);
        std::uint32_t id;
        JArrayGet(&pool->released, last, &id);
        JArrayRemoveAt(&pool->released, last);
        return id;
    }
    if (pool->lastIssued == pool->limit) return 0;
    return ++pool->lastIssued;
}

void JReleaseId(JIdPool* pool, std::uint32_t id) {
    // 0 is the "none left" answer, never an identifier: storing it would hand
    // it out as one, and counting down from it would exhaust the pool.
    if (id == 0) return;
    if (id == pool->lastIssued) --pool->lastIssued;
    else JArrayAppend(&pool->released, &id);
}

void JDisposeIdPool(JIdPool* pool) {
    JArrayFreeElements(&pool->released);
    JFree(pool);
}
