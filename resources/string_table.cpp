#include "resources/string_table.h"

#include <algorithm>

namespace {

#define KINTAVO_STRING(id, name, text) {id, text},
constexpr JStringResource kStrings[] = {
#include "resources/strings.inc"
};
#undef KINTAVO_STRING

constexpr bool Ascending() {
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].id >= kStrings[i].id) return false;
    return true;
}
static_assert(Ascending(), "strings.inc must list each number once, in ascending order");

} // namespace

std::span<const JStringResource> JBuiltinStrings() { return kStrings; }

const char* JBuiltinString(unsigned id) {
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const JStringResource& r, unsigned v) { return r.id < v; });
    // For a gap in the numbers the search stops at the next larger id, hence the equality test.
    return it != std::end(kStrings) && it->id == id ? it->text : nullptr;
}
