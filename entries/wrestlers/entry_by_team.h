// Setup > Wrestler Names in a team tournament: every team has one bracket line in every
// weight class, and its wrestlers are entered team by team.
#pragma once

#include "core/app/app.h"

namespace entries {

// "Select Team": the teams (by name, in abbreviation order); Select opens the team's lines.
void SelectTeamForEntry(core::App& app);

// "Select Wrestler": the lines of the team current in Team, one per weight class. Select
// opens the wrestler's form, Bye empties a line (the bye keeps the team) after the
// roster-change guard.
void SelectTeamWrestler(core::App& app);

}  // namespace entries
