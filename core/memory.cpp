#include "core/memory.h"

#include "core/list.h"
#include "core/platform_seam.h"
#include "core/timers.h"

namespace {

constexpr std::int32_t kReserveSize = 8192;

// A pool entry with every bit set marks the start of a pass's temporaries.
void* const kMark = reinterpret_cast<void*>(~std::uintptr_t{0});

void* reserve = nullptr;
bool checkingReserve = false;
bool reserveReleased = false; // JReleaseReserve until JRestoreReserve
JList* pool = nullptr;
JFatalHook fatalHook = nullptr;
void* fatalUserData = nullptr;
std::int16_t fatalEntries = 0;

// Allocates the reserve block whenever it is missing, straight from the heap;
// the flag keeps the reserve's own allocation from checking again.
void EnsureReserve() {
    if (checkingReserve || reserveReleased) return;
    checkingReserve = true;
    if (!reserve) reserve = JSeam().heapAlloc(JSeam().user, kReserveSize);
    checkingReserve = false;
}

// One heap request, asked again once when it fails; null when the second
// try fails too. A negative size can never be met (the platform heap fails
// it too).
template <class Request>
void* Requested(std::int32_t size, Request request) {
    if (size < 0) return nullptr;
    void* block = request(static_cast<std::size_t>(size));
    if (!block) block = request(static_cast<std::size_t>(size));
    if (block) EnsureReserve();
    return block;
}

// A request that must be met: its failure is fatal.
template <class Request>
void* Granted(std::int32_t size, Request request) {
    void* block = Requested(size, request);
    if (!block) JFatalExit();
    return block;
}

void* HeapAlloc(std::size_t bytes) { return JSeam().heapAlloc(JSeam().user, bytes); }

JList* Pool() {
    if (!pool) pool = JNewList();
    return pool;
}

} // namespace

void* JAlloc(std::int32_t size) { return Granted(size, HeapAlloc); }

void* JTryAlloc(std::int32_t size) { return Requested(size, HeapAlloc); }

void* JRealloc(void* block, std::int32_t size) {
    return Granted(size, [block](std::size_t bytes) { return JSeam().heapRealloc(JSeam().user, block, bytes); });
}

void JFree(void* block) {
    if (!block) return;
    JSeam().heapFree(JSeam().user, block);
    EnsureReserve();
}

void* JTempAlloc(std::int32_t size) {
    void* block = JAlloc(size);
    JListAppend(Pool(), block);
    return block;
}

void JTempAdopt(void* block) { JListAppend(Pool(), block); }

void JTempMark() { JListAppend(Pool(), kMark); }

void JTempRelease() {
    JList* list = Pool();
    // Without an open mark nothing here belongs to a pass: the entries stay
    // until the program ends rather than being freed under their users.
    JListNode* mark = list->last;
    while (mark && mark->data != kMark) mark = mark->previous;
    if (!mark) return;
    while (list->last != mark) {
        JListSetCurrentNode(list, list->last);
        JFree(JListRemoveCurrent(list));
    }
    JListRemoveNode(list, mark);
}

void JReleaseReserve() {
    reserveReleased = true;
    if (!reserve) return;
    JSeam().heapFree(JSeam().user, reserve);
    reserve = nullptr;
}

void JRestoreReserve() {
    reserveReleased = false;
    EnsureReserve();
}

bool JReserveHeld() { return reserve != nullptr; }

void JSetFatalHook(JFatalHook hook, void* userData) {
    fatalHook = hook;
    fatalUserData = userData;
}

void JFatalExit() {
    // A failure inside the hook enters again: end at once, without a second
    // alert.
    if (fatalEntries == 0) JForgetTasks();
    ++fatalEntries;
    if (fatalEntries == 1 && fatalHook) fatalHook(fatalUserData, 1);
    JSeam().exitProcess(JSeam().user, 0);
}
