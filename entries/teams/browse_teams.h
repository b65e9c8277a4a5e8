// Setup > Team Names: the window "Team to Edit ...", the teams of the open tournament.
#pragma once

#include "core/app/app.h"

namespace entries {

// Lists the teams in abbreviation order. Select changes a team; in an open tournament Insert
// and Delete add and remove teams, and Import (offered while the pre-entry team file exists)
// takes pre-entry teams over. Ends with ResponseCode 2.
void BrowseTeams(core::App& app);

}  // namespace entries
