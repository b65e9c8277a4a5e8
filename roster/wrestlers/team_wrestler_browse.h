// "Select Wrestler ...": the wrestlers of the team in the Team buffer (its abbreviation in any
// letter case), added, changed and deleted through "Update Wrestler".
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

void RosterAppTeamWrestlerBrowse(RosterState& s);

}  // namespace roster
