// Results > Change Team Scores: the window "Change Team Scores", the teams with their freshly
// calculated scores, from which the director corrects a team's score.
#pragma once

#include "core/app/app.h"

namespace results {

// Calculates the team scores first (nothing opens when that fails), then lists the teams by
// abbreviation; Select opens EnterTeamScore for the highlighted team and the list then shows
// the edited team. Ends with ResponseCode 2.
void ChangeTeamScores(core::App& app);

}  // namespace results
