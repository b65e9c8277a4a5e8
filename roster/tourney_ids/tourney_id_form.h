// "Tourney Identifier ...": adds, changes or deletes the identifier in the Misc buffer, and
// with it the identifier's pair of files: an insert creates the pair's missing files, a change
// renames the pair, a delete removes it; each whole or not at all.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

// RequestCode 1, 2 or 3; ResponseCode 1 completed, 2 cancelled. Binds nothing: the list that
// calls it decides what the bound pair becomes.
void RosterAppTourneyIdForm(RosterState& s);

}  // namespace roster
