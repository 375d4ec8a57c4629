// IJString lists and sets: consecutive string resources loaded once, on the
// first lookup, and kept for the whole run.
#include <cstdint>

#include "core/memory.h"
#include "core/scan.h"
#include "core/strings.h"
#include "core/text.h"

namespace {

constexpr int kGroupSize = 100; // texts per group of a set

constexpr std::uint16_t kAppHeaders[] = {ResourceNumber(JResourceString::AppTextsHeader)};
constexpr std::uint16_t kMemoryHeaders[] = {ResourceNumber(JResourceString::MemoryTextsHeader)};
IJStringSet appTexts = {nullptr, 1, kAppHeaders};
IJStringSet memoryTexts = {nullptr, 1, kMemoryHeaders};

void LoadSet(IJStringSet& set) {
    if (set.groupCount == 0) return; // no list to find
    const auto bytes = static_cast<std::int32_t>(set.groupCount * sizeof(IJStringList*));
    auto** lists = static_cast<IJStringList**>(JAlloc(bytes));
    for (std::uint16_t g = 0; g < set.groupCount; ++g) lists[g] = JLoadStringList(set.headers[g]);
    set.lists = lists;
}

} // namespace

IJStringList* JLoadStringList(unsigned header) {
    char buffer[kJResourceBufferSize];
    if (JLoadResourceText(header, sizeof buffer, buffer, "") == 0) return nullptr;
    std::int32_t first = 0;
    std::int32_t last = 0;
    // A header that does not name a range of resource numbers the count can
    // hold is taken as missing, rather than read as a huge or negative range.
    if (!JScan(buffer, "%dl% %dl%", &first, &last)) return nullptr;
    if (first < 0 || last > 0xFFFF || last < first || last - first >= 0xFFFF) return nullptr;
    const std::int32_t count = last - first + 1;

    auto* list = static_cast<IJStringList*>(JAlloc(sizeof(IJStringList)));
    list->count = static_cast<std::uint16_t>(count);
    list->texts = static_cast<char**>(JAlloc(static_cast<std::int32_t>(count * sizeof(char*))));
    for (std::uint16_t i = 0; i < list->count; ++i) {
        JResourceText(static_cast<unsigned>(first) + i, buffer); // a missing text reads as empty
        list->texts[i] = JStrDup(buffer);
    }
    return list;
}

const char* JStringSetText(IJStringSet& set, std::uint16_t n) {
    if (!set.lists) LoadSet(set);
    if (!set.lists) return kJStringListNotFound;
    // Numbers beyond the set's groups or a list's count would read outside
    // the arrays; they answer like a missing list.
    const unsigned group = n / kGroupSize;
    if (group >= set.groupCount) return kJStringError;
    const IJStringList* list = set.lists[group];
    const unsigned index = n % kGroupSize;
    if (!list || index >= list->count || !list->texts[index]) return kJStringError;
    return list->texts[index];
}

const char* AppText(Text text) { return JStringSetText(appTexts, static_cast<std::uint16_t>(text)); }

const char* MemoryText(OutOfMemoryText text) { return JStringSetText(memoryTexts, static_cast<std::uint16_t>(text)); }
