/*
 * Runs the identifier pool through scripted takes and releases, checking each number handed out,
 * and then runs a pool dry. Each script gets a new pool, so its numbers start at 1.
 */
#include "core/id_pool.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each step: a positive number takes an identifier and expects it; a negative
// one releases its absolute value.
struct IdScript {
    const char* name;
    std::vector<std::int64_t> steps;
};

class IdPoolScripts : public ::testing::TestWithParam<IdScript> {};

TEST_P(IdPoolScripts, HandsOutTheExpectedIdentifiers) {
    JIdPool* pool = JNewIdPool();
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        std::int64_t step = GetParam().steps[i];
        if (step > 0) EXPECT_EQ(JTakeId(pool), static_cast<std::uint32_t>(step)) << "step " << i;
        else JReleaseId(pool, static_cast<std::uint32_t>(-step));
    }
    JDisposeIdPool(pool);
}

// In newestLowersTheCounter, 2 is stored when released, but releasing 3, the newest, only lowers
// the counter; so 2 comes back first, then 3 and 4 are counted again.
INSTANTIATE_TEST_SUITE_P(
    Pool, IdPoolScripts,
    ::testing::Values(IdScript{"counting", {1, 2, 3, 4}},
                      IdScript{"newestLowersTheCounter", {1, 2, 3, -2, -3, 2, 3, 4}},
                      IdScript{"mostRecentlyReleasedFirst", {1, 2, 3, 4, -1, -3, 3, 1, 5}},
                      IdScript{"releasingTheNewestRepeatedly", {1, 2, -2, -1, 1, 2}},
                      IdScript{"zeroIsNeverStored", {1, 2, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdPool, RunsOutAtTheLimit) {
    JIdPool* pool = JNewIdPool();
    // The lowered limit makes the third take answer 0, meaning none left, until a release.
    pool->limit = 2;
    EXPECT_EQ(JTakeId(pool), 1u);
    EXPECT_EQ(JTakeId(pool), 2u);
    EXPECT_EQ(JTakeId(pool), 0u);
    JReleaseId(pool, 1);
    EXPECT_EQ(JTakeId(pool), 1u);
    JDisposeIdPool(pool);
}

} // namespace
