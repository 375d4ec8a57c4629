/*
 * Gathers borrowed texts into one shared array.
 */
#include "app/app_text_list.h"

#include "core/memory.h"
#include "core/strings.h"

namespace {

const char** lastList = nullptr;

} // namespace

const char* const* AppTextList(int count, const std::int16_t* numbers) {
    JFree(lastList);
    // At least one slot, so a count of 0 does not request a zero-byte block.
    lastList = static_cast<const char**>(JAlloc(static_cast<std::int32_t>(sizeof(char*)) * (count > 0 ? count : 1)));
    for (int i = 0; i < count; ++i)
        lastList[i] = numbers[i] < 0 ? nullptr : AppText(static_cast<std::uint16_t>(numbers[i]));
    return lastList;
}
