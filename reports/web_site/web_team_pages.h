// The web site's team pages: the teams index "tm.htm" and per team its wrestlers ("rostm" nnn),
// results by wrestler ("rtltm" nnn), summary ("sumtm" nnn) and place winners ("plctm" nnn),
// nnn being the team's record position in Team. The scores are those the generation's recount
// stored.
#pragma once

#include "core/app/app.h"

#include <string>
#include <vector>

namespace reports {

// The index to TextFileName, then for every team in abbreviation order its wrestlers pages,
// then the results, summary and place pages, each to its own file. False when a page was not
// written (reported): the pages after it are not written.
bool WebTeamsIndex(core::App& app);

// The pages of the team in the Team buffer, each to TextFileName.
bool WebTeamRosterPage(core::App& app);
bool WebTeamResultsPage(core::App& app);
bool WebTeamSummaryPage(core::App& app);
// `classes`: the weight class names in the order of WT:WTNUMBERKEY, read once for all the teams.
bool WebTeamPlacePage(core::App& app, const std::vector<std::string>& classes);

}  // namespace reports
