/*
 * One list exists at a time: a call frees the previous array before filling its own.
 */
#include "app/app_text_list.h"

#include "core/memory.h"
#include "core/strings.h"

namespace {

const char** lastList = nullptr;

} // namespace

const char* const* AppTextList(std::span<const Text> texts) {
    JFree(lastList);
    const auto count = static_cast<std::int32_t>(texts.size());
    // An empty span still asks for one pointer's room, never zero bytes.
    lastList = static_cast<const char**>(JAlloc(static_cast<std::int32_t>(sizeof(char*)) * (count > 0 ? count : 1)));
    for (std::int32_t i = 0; i < count; ++i) lastList[i] = texts[i] == kNoText ? nullptr : AppText(texts[i]);
    return lastList;
}
