#include "app/out_of_memory.h"

#include "core/emergency_heap.h"
#include "core/memory.h"
#include "core/strings.h"
#include "platform/alert.h"
#include "platform/user_feedback.h"

namespace {

// The alert's window, views, texts laid out and the passes that run under
// it, with room to spare.
constexpr std::int32_t kAlertMemory = 64 * 1024;
constexpr int kOutOfMemoryPicture = 128;

} // namespace

void InstallOutOfMemoryAlert() {
    MemoryText(0); // loads every text of the list, which stays loaded
    JReserveEmergencyHeap(kAlertMemory);
    JSetFatalHook(ShowOutOfMemory, nullptr);
}

void ShowOutOfMemory(void*, std::int16_t) {
    JUseEmergencyHeap();
    JBeep();
    if (JAlert(nullptr, nullptr, kOutOfMemoryPicture, MemoryText(0), MemoryText(1), MemoryText(2))) return;
    JAlert(nullptr, nullptr, kOutOfMemoryPicture, MemoryText(3), MemoryText(4), nullptr);
}
