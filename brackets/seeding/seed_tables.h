// The two fixed tables of seeding: where each seed stands in an elimination bracket, and who
// meets whom in each bout of a round robin.
#pragma once

#include <span>

namespace brackets {

// Seed (chart number) k stands on bracket line SeedPositionTable(n)[k - 1]. Seeds k and
// n + 1 - k meet in the first round. Brackets of 4, 8, 16, 32 and 64 lines have a table; any
// other size gives an empty one.
std::span<const int> SeedPositionTable(int lines);

// One bout of a round robin: the position in its top slot and the one in its bottom slot.
struct RoundRobinBout {
    int top = 0;
    int bottom = 0;
};

// The bouts of a round robin of 4, 6, 8, 10 or 12 positions, bout 1 first: n / 2 bouts per
// round, every position once a round, every pair once, and the last round 1-2, 3-4, ...
// Any other size gives an empty schedule.
std::span<const RoundRobinBout> RoundRobinSchedules(int positions);

}  // namespace brackets
