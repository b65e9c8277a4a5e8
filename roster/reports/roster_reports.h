// The roster program's three prints of the bound pair: the teams, the wrestlers by team and
// the wrestlers by weight class, each read in key order behind "Generating Report", shown in
// the preview and printed when the coach chooses Print there.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

void RosterAppTeamNamesReport(RosterState& s);
void RosterAppWrestlersByTeamReport(RosterState& s);
void RosterAppWrestlersByWeightReport(RosterState& s);

}  // namespace roster
