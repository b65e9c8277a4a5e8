// "Update Team....": adds, changes or deletes the team in the Team buffer of the bound pair;
// a changed abbreviation carries into the team's wrestlers, a deleted team takes them with it.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// RequestCode 1, 2 or 3; ResponseCode 1 completed, 2 cancelled.
void RosterAppTeamForm(RosterState& s);

}  // namespace roster
