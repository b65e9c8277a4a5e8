// The Done of a round robin's last-round pairs: the wrestlers without a position draw the
// next positions, every bout's two slots are written from the schedule, and the weight class
// is marked seeded.
#pragma once

#include "brackets/seeding/seed_tables.h"
#include "brackets/seeding/seeding_globals.h"
#include "core/app/app.h"

#include <array>
#include <span>
#include <string>

namespace brackets {

// One transaction over Weights, xRef, Misc, Seeds and the chart: on a failure (reported)
// nothing is stored, the draw included. The chart keeps the positions given by hand and loses
// the marker of the next one, which the draw filled. The format copy is not re-applied and its
// layout not trimmed. Sets ResponseCode 1 when stored.
bool FinishRoundRobin(core::App& app, const SeedingGlobals& g);

// The schedule for WT:SIZE; empty, after a notice, for a size without one.
std::span<const RoundRobinBout> BuildRoundRobinSchedule(core::App& app);

// Who stands on each position: a wrestler's record position (0 none) and team.
struct RoundRobinPositions {
    std::array<long, 12> wrestler{};
    std::array<std::string, 12> team{};
};

// Gives the unnumbered entries draw numbers in a random order; then the b-th entry in
// SD:KEYKEY order takes position b. More entries than positions are refused with a notice.
bool RandomDrawRoundRobin(core::App& app, int positions, RoundRobinPositions& table);

}  // namespace brackets
