// Print > Rosters: the two selection windows of the rosters. Each lists its rows, prints the
// selected one ("&Print" or a double-click) or all ("Print &All") to the "Output To" choice,
// and stays open for the next output; the selected row stays selected and current.
#pragma once

#include "core/app/app.h"

namespace reports {

// "Roster By Weight ...": the weight classes by number; holds Weights open.
void RosterByWeight(core::App& app);

// "Roster By Team ...": the teams by abbreviation, their names shown; holds Team open.
void RosterByTeamBrowse(core::App& app);

}  // namespace reports
