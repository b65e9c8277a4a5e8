// The team form "Update Team....": insert, change or delete one team of the open tournament.
#pragma once

#include "core/app/app.h"

namespace entries {

// RequestCode 1 (insert, starting from the Team buffer as the caller left it, with a blank
// abbreviation and a score of 0), 2 (change) or 3 (delete) of the current team; ResponseCode
// 1 completed, 2 cancelled. In a team tournament an insert or delete ends at once, cancelled.
// A changed abbreviation is carried into the team's wrestlers and bracket slots with the
// save; a team that wrestlers carry is not deleted, nor is its abbreviation blanked.
void UpdateTeam(core::App& app);

}  // namespace entries
