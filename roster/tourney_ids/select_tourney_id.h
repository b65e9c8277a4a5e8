// "Select Tourney ID ...": the list of tourney identifiers, from which the coach chooses the
// one to work on (binding its pair of files) and adds, renames and deletes identifiers.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// On return MIS:NAME holds the chosen identifier (Select), or blank (Cancel or the close
// box), and the pair bound is that identifier's, or none. While the list is open the bound
// pair changes only when the bound identifier is renamed (the pair follows) or deleted (none
// is bound).
void SelectTourneyId(RosterState& s);

}  // namespace roster
