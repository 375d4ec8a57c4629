#include "ui/out_of_memory.h"

#include "core/emergency_heap.h"
#include "core/memory.h"
#include "core/strings.h"
#include "platform/controls/alert.h"
#include "platform/loop/user_feedback.h"

namespace {

// The alert's window, views, texts laid out and the passes that run under
// it, with room to spare.
constexpr std::int32_t kAlertMemory = 64 * 1024;

} // namespace

void InstallOutOfMemoryAlert() {
    MemoryText(OutOfMemoryText::OutOfMemoryTitle); // loads every text of the list, which stays loaded
    JReserveEmergencyHeap(kAlertMemory);
    JSetFatalHook(ShowOutOfMemory, nullptr);
}

void ShowOutOfMemory(void*, std::int16_t) {
    JUseEmergencyHeap();
    JBeep();
    constexpr int picture = ResourceNumber(AlertPicture::Stop);
    if (JAlert(nullptr, nullptr, picture, MemoryText(OutOfMemoryText::OutOfMemoryTitle),
               MemoryText(OutOfMemoryText::OutOfMemoryOk), MemoryText(OutOfMemoryText::MoreInfo)))
        return;
    JAlert(nullptr, nullptr, picture, MemoryText(OutOfMemoryText::OutOfMemoryInfo), MemoryText(OutOfMemoryText::InfoOk),
           nullptr);
}
