// "Team to Edit ...": the teams of the bound pair in abbreviation order, added, changed and
// deleted through "Update Team....".
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

void RosterAppTeamBrowse(RosterState& s);

}  // namespace roster
