// Print > Results > ScoreSheet > By Team: how a team's score arises, wrestler by wrestler and
// bout by bout, under the team's score, deductions and adjustment; on the printer only,
// through the results-by-team report.
#pragma once

#include "core/app/app.h"

namespace reports {

// "Select Team ...": the teams in file order; "Print &One" (a double-click, Ctrl+Enter), "Print
// &All" (Insert) and the hidden "&Delete" (Delete), which prints the team as "Print &One" does
// and deletes nothing. The window is refused while team scoring is off.
void SelectTeamScoreSheet(core::App& app);

// Recounts the team scores and the won-lost records, then spools the sheet of every team by
// abbreviation (request 1) or of the team in the Team buffer, and prints it when it holds a
// line. The Team buffer holds the same team afterwards. ResponseCode := 2 always, so the list
// keeps every row.
void BuildTeamScoreSheet(core::App& app);

}  // namespace reports
