// The four seeding windows of a weight class: a pick list of the entries still to place, the
// chart of the bracket lines, the next number, and Set, Undo, Clear All, Done and Cancel, which
// Done replaces with Exit and Print. Each expects what the preparation of its method leaves
// (Seeds and ShowBrackets made, filled and open, the weight class in the Weights buffer, the
// globals in `g`), runs until it closes and returns with ResponseCode 2. Before Done nothing
// but the two work files changes, so closing then leaves the weight class as it was.
#pragma once

#include "brackets/seeding/seeding_globals.h"
#include "core/app/app.h"

namespace brackets {

// "Automatic Seeding ...": seeds given one at a time, up to the bracket size; Done draws the
// rest at random and fills the bracket. Every button acts when it receives the focus.
void SeedAutomatic(core::App& app, SeedingGlobals& g);

// "Manual by Seed ...": every seed up to `limit` (the bracket size) given by hand, byes
// included; Done stores the chart as set. Set and Cancel act on a completed press, the other
// buttons on every event, once per click.
void SeedManualBySeed(core::App& app, SeedingGlobals& g, int limit);

// "Manual by Pos'n ...": as by seed, with the entries placed on positions 1 to `limit` in
// order, forced byes skipped.
void SeedManualByPosition(core::App& app, SeedingGlobals& g, int limit);

// "Set Last Round Pairs ...": a round robin's positions given one at a time (the pairs 1-2,
// 3-4, ... meet in its last round); Done draws the rest and writes every bout's slots. The
// twin of the automatic window, in a window of fixed size.
void SetLastRoundPairs(core::App& app, SeedingGlobals& g);

}  // namespace brackets
