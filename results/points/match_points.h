// The team points of one result: what its winner earns for advancing, as bonus and for the
// places the match decides, and the deduction charged to each side. The one place where the
// tournament's scoring settings, the weight class's format copy and a result meet; it stores
// nothing.
#pragma once

#include "core/app/app.h"

namespace results {

// Two decimals each, exact to the cent.
struct MatchPoints {
    double advancement = 0, bonus = 0, placement = 0, deductTop = 0, deductBottom = 0;
};

// The match is the current Results record and the Misc buffer holds the open tournament.
// It makes the match's weight class current in the Weights buffer when it is not (a caller
// walking Weights must not rely on its buffer afterwards). The bye rule reads the slots of
// one session; the caller's xRef record and walking place are put back before it returns.
// A match without a result gives five zeros; a weight class that cannot be read gives only
// the deductions. Shows nothing.
MatchPoints ComputeMatchPoints(core::App& app);

}  // namespace results
