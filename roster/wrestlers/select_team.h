// "Select Team ...": the teams of the bound pair in abbreviation order; choosing one opens its
// wrestlers, and the list stays open for the next team.
#pragma once

#include "roster/state/roster_state.h"

namespace roster {

void RosterAppSelectTeam(RosterState& s);

}  // namespace roster
