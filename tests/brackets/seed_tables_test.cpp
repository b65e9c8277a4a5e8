// The seed-position tables and the round-robin schedules.
#include "brackets/seeding/seed_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

using brackets::RoundRobinSchedules;
using brackets::SeedPositionTable;

// Checks the fixed tables that place seeds on bracket lines and pair positions in a round robin.
// Most checks test properties that hold for every supported size, such as each number occurring
// once, while the 64-line table is also rebuilt from a rule and compared entry by entry. Sizes
// without a table must give an empty result.
TEST(SeedPositionTable, EachSizeIsAPermutationWhoseMirroredSeedsMeetInTheFirstRound)
{
    for (int n : {4, 8, 16, 32, 64}) {
        const auto t = SeedPositionTable(n);
        ASSERT_EQ(int(t.size()), n);
        std::vector<int> sorted(t.begin(), t.end());
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[std::size_t(i)], i + 1) << n;
        for (int k = 1; k <= n / 2; ++k) {
            const int a = t[std::size_t(k - 1)], b = t[std::size_t(n - k)];
            EXPECT_EQ((a + 1) / 2, (b + 1) / 2) << "seeds " << k << " and " << n + 1 - k << " of " << n;
        }
        // Seed k's first-round bout in n lines stands where seed k stands in n / 2 lines.
        if (n > 4) {
            // Size 4 is left out because there is no 2-line table to compare with.
            const auto half = SeedPositionTable(n / 2);
            for (int k = 1; k <= n / 2; ++k) EXPECT_EQ((t[std::size_t(k - 1)] + 1) / 2, half[std::size_t(k - 1)]) << n << " " << k;
        }
    }
}

TEST(SeedPositionTable, SixtyFourLinesFollowTheRule)
{
    std::array<int, 65> t{};
    t[1] = 1, t[5] = 17, t[9] = 9, t[13] = 25;
    // Each step reads only seeds filled before it, so the order matters: seed 17 gets 1 + 4 = 5,
    // then seed 3 gets 33, seed 33 gets 3, and seed 64 gets 65 - 63 = 2.
    for (int k : {17, 21, 25, 29}) t[std::size_t(k)] = t[std::size_t(k - 16)] + 4;
    for (int k = 3; k <= 31; k += 4) t[std::size_t(k)] = t[std::size_t(k - 2)] + 32;
    for (int k = 33; k <= 63; k += 2) t[std::size_t(k)] = t[std::size_t(k - 32)] + 2;
    for (int k = 2; k <= 64; k += 2) t[std::size_t(k)] = 65 - t[std::size_t(k - 1)];
    const auto table = SeedPositionTable(64);
    for (int k = 1; k <= 64; ++k) EXPECT_EQ(table[std::size_t(k - 1)], t[std::size_t(k)]) << k;
}

TEST(SeedPositionTable, OtherSizesHaveNone)
{
    for (int n : {0, 2, 6, 12, 24, 48, 128}) EXPECT_TRUE(SeedPositionTable(n).empty()) << n;
}

TEST(RoundRobinSchedules, EveryRoundHoldsEveryPositionOnceAndEveryPairMeetsOnce)
{
    std::size_t total = 0;
    for (int n : {4, 6, 8, 10, 12}) {
        const auto s = RoundRobinSchedules(n);
        ASSERT_EQ(int(s.size()), n / 2 * (n - 1)) << n;
        total += s.size();
        std::set<std::pair<int, int>> pairs;
        for (int round = 0; round < n - 1; ++round) {
            std::set<int> seen;
            for (int b = 0; b < n / 2; ++b) {
                // Bouts are stored round by round, n / 2 to a round: for 6 positions, round index
                // 2 starts at entry 6, which is bout 7.
                const auto& bout = s[std::size_t(round * n / 2 + b)];
                seen.insert(bout.top);
                seen.insert(bout.bottom);
                // The smaller number goes first, so 3-2 and 2-3 count as the same pair.
                pairs.insert({std::min(bout.top, bout.bottom), std::max(bout.top, bout.bottom)});
            }
            // A round has n places, so n different numbers running from 1 to n leave no room for a
            // repeat or a gap.
            EXPECT_EQ(int(seen.size()), n) << n << " round " << round + 1;
            EXPECT_EQ(*seen.begin(), 1);
            EXPECT_EQ(*seen.rbegin(), n);
            // Position 2 is the bottom of the first bout of every round.
            EXPECT_EQ(s[std::size_t(round * n / 2)].bottom, 2) << n << " round " << round + 1;
        }
        EXPECT_EQ(int(pairs.size()), n * (n - 1) / 2) << n;
        EXPECT_EQ(s[0].top, 3);
        EXPECT_EQ(s[0].bottom, 2);
        // The last round pairs neighbours: 1-2, 3-4 and so on.
        for (int b = 0; b < n / 2; ++b) {
            const auto& last = s[s.size() - std::size_t(n / 2) + std::size_t(b)];
            EXPECT_EQ(last.top, 2 * b + 1) << n;
            EXPECT_EQ(last.bottom, 2 * b + 2) << n;
        }
    }
    // 6 + 15 + 28 + 45 + 66 bouts.
    EXPECT_EQ(total, 160u);
    for (int n : {2, 5, 14, 16}) EXPECT_TRUE(RoundRobinSchedules(n).empty()) << n;
}
