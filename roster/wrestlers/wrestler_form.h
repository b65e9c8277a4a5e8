// "Update Wrestler": adds, changes or deletes a wrestler of the team in the Team buffer. A new
// wrestler takes the team's abbreviation and starts as a team scorer; with "Add another
// wrestler?" ticked the list opens the next new form when this one closes.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// RequestCode 1, 2 or 3; ResponseCode 1 completed, 2 cancelled.
void RosterAppWrestlerForm(RosterState& s);

}  // namespace roster
