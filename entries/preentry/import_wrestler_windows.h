// The pre-entry wrestlers by hand: the list "Select Wrestler ..." over every pre-entry
// wrestler and its form "Update Wrestler".
#pragma once

#include "core/app/app.h"

namespace entries {

// Every pre-entry wrestler by weight class (a blank one first), with "&Insert", "&Delete" and
// "&Select". Ends with ResponseCode 2.
void BrowseImportWrestlers(core::App& app);

// RequestCode 1 (insert, from the cleared Imp_Wrs buffer, as a team scorer), 2 (change) or 3
// (delete) of the current pre-entry wrestler; ResponseCode 1 completed, 2 cancelled. He is
// saved only with a team that Imp_Team holds; "&Add Team" adds one through UpdateImportTeam.
void UpdateImportWrestler(core::App& app);

}  // namespace entries
