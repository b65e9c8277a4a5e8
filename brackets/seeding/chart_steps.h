// The steps of the seeding windows on a prepared chart: placing the selected entry under the
// next number, taking the last one back, taking all back, and committing a finished manual
// chart to the weight class's first-round slots.
#pragma once

#include "brackets/seeding/seeding_globals.h"
#include "core/app/app.h"

namespace brackets {

// Seed steps: number k goes to bracket line SeedPositionTable(n)[k]. Set (ChartAction::Set)
// places the entry in the Seeds buffer; Undo and Clear All give entries back to the pick
// list. The next number's marker is drawn up to SeedEntryCount. Each step is one
// transaction over Seeds and ShowBrackets; it returns false when it changed nothing (nothing
// to do, or a failure it reported).
bool SeedChartStep(core::App& app, SeedingGlobals& g, kf::Byte action);

// Position steps: number k goes to bracket line k, markers up to `limit`. Done
// (ChartAction::Done) gives entries left over draw numbers and commits the chart, once every
// position is set.
bool PositionChartStep(core::App& app, SeedingGlobals& g, kf::Byte action, int limit);

// Done leaves no next number: the marker of the next position (drawn up to `limit`) goes back
// to the line rule, inside the caller's transaction over ShowBrackets.
bool EraseNextPositionMarker(core::App& app, const SeedingGlobals& g, int limit);

// Done of the by-seed chart, once every seed is set: commits it as set, nothing drawn.
bool FinishSeedChart(core::App& app, SeedingGlobals& g);

// The commit of a finished chart: a fresh format copy, the first-round slots from the chart
// lines, the layout trims and the seeded mark, as one transaction over Weights, xRef and Misc
// (or inside the caller's). False, with the weight class as it was, after a message.
bool CommitSeedChart(core::App& app);
bool CommitPositionChart(core::App& app);

}  // namespace brackets
