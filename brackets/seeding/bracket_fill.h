// The Done of automatic seeding: entries without a seed are drawn at random, every entry is
// put on its bracket line through the seed table, byes are spread when the tournament asks
// for random byes, the first-round slots are written, the layout trimmed and the weight class
// marked seeded; then the chart shows every line's final occupant.
#pragma once

#include "brackets/seeding/seeding_globals.h"
#include "brackets/seeding/seeding_io.h"
#include "core/app/app.h"

#include <optional>

namespace brackets {

// All of it as one transaction over Weights, xRef, Misc, Seeds and ShowBrackets: on any
// failure (reported) nothing is stored, the draw included, and the window stays seeding.
bool FinishAutoSeed(core::App& app, SeedingGlobals& g);

// The fill, from a fresh copy of the weight's format, with the entries numbered in Seeds.
// Inside FinishAutoSeed's transaction (alone, in one of its own).
bool FinishWeightSeeding(core::App& app, SeedingGlobals& g);

// Its routines, on g.Brk.
// The bracket size and seed table of the weight class; nothing, after a notice, without one.
std::optional<SeedingTable> BuildSeedLineTable(core::App& app);
// The k-th numbered entry (SD:KEYKEY order) on the k-th table line that is not a forced bye;
// more entries than open lines are refused with a notice.
bool AssignSeedsToLines(core::App& app, SeedingGlobals& g, const SeedingTable& table);
// Moves byes between the two halves of lines lo..hi at random, then in each half.
void BalanceByeHalves(core::App& app, SeedingGlobals& g, int lo, int hi);
// The 12-, 24- and 48-entry formats: each group of four lines gives its bye to a random one
// of its wrestlers.
void RandomizeByeGroups(core::App& app, SeedingGlobals& g, int lines);
void ShuffleQuadGroup(core::App& app, SeedingGlobals& g, int first);
// The first-round slots of lines 1..lines: the entry's wrestler and team, or a bye.
bool WriteFirstRoundXrefs(core::App& app, const SeedingGlobals& g, int lines);

}  // namespace brackets
