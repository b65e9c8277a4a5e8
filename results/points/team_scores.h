// Every team's score, deductions, warning, non-scorer flag and place-winner counts, computed
// anew from the results each time an output shows them.
#pragma once

#include "core/app/app.h"
#include "results/advancing/step_files.h"

namespace results {

// Shows the window "Calculate Team Scores" while it works. For every team: the points of every
// match won by one of its scoring wrestlers, plus its manual adjustment, less the deductions of
// all its wrestlers' matches; with team scoring off every score, deduction and warning is 0.
// A slot's team is matched without regard to case; a slot that holds no wrestler (a bye, a
// slot not filled yet, a forfeit) or whose wrestler or match cannot be read counts for nothing.
// Only Team is written, in one transaction (or the caller's stream or transaction on Team).
// Returns false after a message (30, 34, 35 or 15) when a file cannot be opened, read or
// written: the stored scores then stay as they were. The Team buffer and place change.
[[nodiscard]] bool CalculateTeamScores(core::App& app, const WriteProbe& probe = {});

}  // namespace results
