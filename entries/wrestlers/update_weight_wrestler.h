// The wrestler form of the entry by weight class, "Update Wrestler".
#pragma once

#include "core/app/app.h"

namespace entries {

// Request 2 only, on the wrestler current in wrestlers with his weight class current in
// Weights. Filling a bye passes the roster-change guard first; the team must be one of the
// tournament's (" &Add Team" adds one); a new team reaches the wrestler's bracket slots with
// the save. ResponseCode 1 saved, 2 cancelled.
void UpdateWeightWrestler(core::App& app);

}  // namespace entries
