// The pre-entry teams by hand: the list "Select Import Team ..." and its form "Update
// Team....", the pre-entry twin of the tournament's team form.
#pragma once

#include "core/app/app.h"

namespace entries {

// Every pre-entry team by abbreviation, with "&Insert", "&Delete" and "&Select". Ends with
// ResponseCode 2.
void BrowseImportTeams(core::App& app);

// RequestCode 1 (insert, starting from the Imp_Team buffer as the caller left it, with a blank
// abbreviation and a score of 0), 2 (change) or 3 (delete) of the current pre-entry team;
// ResponseCode 1 completed, 2 cancelled. A new abbreviation is carried into the team's
// pre-entry wrestlers, and a delete takes them with it, each in one transaction.
void UpdateImportTeam(core::App& app);

}  // namespace entries
