// Results > Restart Tourney: "Restart Tourney ...", from which every weight class or one is
// reset to its seeded first round, and the report of the team adjustments a reset zeroed.
#pragma once

#include "core/app/app.h"

namespace results {

// The weight classes as they were stored. "&All Weights" resets every class, "&Single Weight"
// and "&Delete" the highlighted one (never removing it). ResponseCode 2.
void RestartTourneyBrowse(core::App& app);

// RequestCode 1 resets every weight class, any other the one in the Weights buffer, after the
// director confirms under "Reset Tourney". The reset is stored whole (ResetTourneyFiles); then
// the zeroed adjustments are reported and the director told. ResponseCode 2 after a reset,
// unchanged when cancelled or when it failed.
void ResetTourney(core::App& app);

// The ShowBrackets lines of the zeroed adjustments (team, points) under "Team Adjustment
// Points", through the preview.
void TeamAdjustmentPointsReport(core::App& app);

}  // namespace results
