#include "core/emergency_heap.h"

#include <cstring>

#include "core/memory.h"
#include "core/platform_seam.h"

namespace {

// Blocks carry their capacity in front, rounded so every block stays
// aligned; released blocks are chained through their first word and handed
// out again, so the event-loop passes under the alert (one pool entry each)
// do not use the block up.
constexpr std::size_t kHeader = 16;

struct EmergencyHeap {
    unsigned char* start = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    void* released = nullptr; // first released block
    JPlatformSeam platform{}; // the seam in force before the switch
} heap;

bool InHeap(const void* block) {
    auto* p = static_cast<const unsigned char*>(block);
    return heap.start && p >= heap.start && p < heap.start + heap.size;
}

std::size_t& CapacityOf(void* block) {
    return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(block) - kHeader);
}

void*& NextReleased(void* block) { return *static_cast<void**>(block); }

void* Allocate(void*, std::size_t bytes) {
    std::size_t rounded = bytes <= kHeader ? kHeader : (bytes + kHeader - 1) / kHeader * kHeader;
    for (void** link = &heap.released; *link; link = &NextReleased(*link)) {
        void* block = *link;
        if (CapacityOf(block) < rounded) continue;
        *link = NextReleased(block);
        return block;
    }
    if (rounded + kHeader > heap.size - heap.used) return nullptr;
    unsigned char* block = heap.start + heap.used + kHeader;
    heap.used += rounded + kHeader;
    CapacityOf(block) = rounded;
    return block;
}

// A block from before the switch stays the platform's to resize: only the
// platform knows its size.
void* Resize(void* user, void* block, std::size_t bytes) {
    if (!block) return Allocate(user, bytes);
    if (!InHeap(block)) return heap.platform.heapRealloc(heap.platform.user, block, bytes);
    std::size_t capacity = CapacityOf(block);
    if (bytes <= capacity) return block;
    void* fresh = Allocate(user, bytes);
    if (!fresh) return nullptr;
    std::memcpy(fresh, block, capacity);
    NextReleased(block) = heap.released;
    heap.released = block;
    return fresh;
}

void Release(void*, void* block) {
    if (!block) return;
    if (!InHeap(block)) {
        heap.platform.heapFree(heap.platform.user, block);
        return;
    }
    NextReleased(block) = heap.released;
    heap.released = block;
}

} // namespace

void JReserveEmergencyHeap(std::int32_t bytes) {
    if (heap.start || bytes <= 0) return;
    heap.start = static_cast<unsigned char*>(JAlloc(bytes));
    heap.size = static_cast<std::size_t>(bytes);
    heap.used = 0;
}

void JUseEmergencyHeap() {
    if (!heap.start) return;
    heap.platform = JSeam();
    JPlatformSeam seam = heap.platform;
    seam.heapAlloc = Allocate;
    seam.heapRealloc = Resize;
    seam.heapFree = Release;
    JInstallPlatformSeam(seam);
}

void JDropEmergencyHeap() {
    if (!heap.start) return;
    unsigned char* start = heap.start;
    heap = EmergencyHeap{};
    JFree(start);
}

std::int32_t JEmergencyHeapLeft() { return static_cast<std::int32_t>(heap.size - heap.used); }
