/*
 * Pins the sort's order, including equal elements coming out in reverse input order, and the
 * search's answer of null when no element compares equal, with ByKey as the comparison for both.
 */
#include "core/sort.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Keyed {
    std::int32_t key;
    char tag;
};

int ByKey(const void* a, const void* b) {
    std::int32_t x = static_cast<const Keyed*>(a)->key, y = static_cast<const Keyed*>(b)->key;
    // Compares instead of subtracting, since x - y can overflow for keys far apart; x > y gives 1
    // or 0.
    return x < y ? -1 : x > y;
}

std::string Tags(const std::vector<Keyed>& v) {
    std::string out;
    for (const Keyed& k : v) out += k.tag;
    return out;
}

TEST(Sort, SortsAscendingAndReversesEqualElements) {
    struct Case {
        std::vector<Keyed> in;
        const char* expected;
    } cases[] = {
        {{{3, 'c'}, {1, 'a'}, {2, 'b'}}, "abc"},
        {{{5, 'a'}, {5, 'b'}}, "ba"},
        {{{2, 'x'}, {1, 'a'}, {2, 'y'}, {0, 'z'}, {2, 'w'}}, "zawyx"},
        {{{1, 'a'}}, "a"},
        {{}, ""},
    };
    // In the third case z and a lead with keys 0 and 1, and the three 2s, given as x, y, w, come
    // out as w, y, x.
    for (Case& c : cases) {
        JSortElements(c.in.data(), static_cast<std::uint32_t>(c.in.size()), sizeof(Keyed), ByKey);
        EXPECT_EQ(Tags(c.in), c.expected);
    }
}

TEST(Sort, ElementsLargerThanTheScratchSoFarAreMovedWhole) {
    struct Big {
        // ByKey reads the key at offset 0, so this has to stay the first member.
        std::int32_t key;
        char payload[300];
    };
    std::vector<Big> v(3);
    for (int i = 0; i < 3; ++i) {
        v[i].key = 3 - i;
        std::memset(v[i].payload, 'a' + i, sizeof v[i].payload);
    }
    JSortElements(v.data(), 3, sizeof(Big), ByKey);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i].key, i + 1);
        // Key 1 was filled at i = 2, with 'c'. Looking at both ends of the payload catches an
        // element that moved only in part.
        EXPECT_EQ(v[i].payload[0], 'c' - i);
        EXPECT_EQ(v[i].payload[299], 'c' - i);
    }
}

TEST(FindSorted, FindsOnlyAnEqualElement) {
    std::vector<Keyed> v = {{1, 'a'}, {3, 'b'}, {3, 'c'}, {7, 'd'}};
    auto find = [&](std::int32_t key) {
        Keyed k{key, 0};
        return static_cast<Keyed*>(JFindSorted(&k, v.data(), 4, sizeof(Keyed), ByKey));
    };
    EXPECT_EQ(find(3), &v[1]);
    EXPECT_EQ(find(7), &v[3]);
    EXPECT_EQ(find(4), nullptr);
    EXPECT_EQ(find(0), nullptr);
    EXPECT_EQ(find(8), nullptr);
}

} // namespace
