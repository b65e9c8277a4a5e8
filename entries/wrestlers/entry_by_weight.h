// Setup > Wrestler Names in an open tournament: the wrestlers entered weight class by weight
// class, each overwriting one of the class's bracket lines.
#pragma once

#include "core/app/app.h"

namespace entries {

// "Enter Wrestlers ...": the weight classes in their number order; Select opens the class's
// wrestlers.
void EnterWrestlers(core::App& app);

// "Select Wrestler ...": the bracket lines of the weight class current in Weights. Change
// opens the wrestler's form, Make Bye empties a line after the roster-change guard.
void SelectWeightWrestler(core::App& app);

}  // namespace entries
