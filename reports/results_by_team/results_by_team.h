// Print > Results > Match Results > By Team: for one team or every team, its score and then
// each wrestler with his record, his place and every wrestled match of his, with the points it
// gave the team when team scores are kept, in one of the six outputs of "Output To".
#pragma once

#include "core/app/app.h"

namespace reports {

// "Results by Team ...": the teams by abbreviation. "&Print" (a double-click, Enter) prints the
// highlighted team, "Print &All" every team; the window stays open for the next output.
void ResultsByTeamWindow(core::App& app);

// Recounts the team scores and won-lost records, then runs the output of app.OutputChoice for
// every team (RequestCode core::PrintAll) or the team in the Team buffer (core::PrintSelected).
// A recount that fails (reported) runs no output.
void ResultsByTeamOutput(core::App& app);

// The six outputs of RequestCode's teams, over the recounted files.
void ResultsByTeamToPrinter(core::App& app);
void ResultsByTeamToHtml(core::App& app);
void ResultsByTeamToText(core::App& app);
void ResultsByTeamToPrinterAp(core::App& app);
void ResultsByTeamToTextAp(core::App& app);
void ResultsByTeamToCsv(core::App& app);

// The spool as the results by team print it (the team score sheet prints through it too): a
// page per team headed "Results for:" and the whole team line (SHO:LINE[8] and [11]), the
// wrestlers (SHO:LINE[9], [10]) under a rule, each SHO:BIG:LINE in a fixed-pitch face.
void PrintResultsByTeamReport(core::App& app);

}  // namespace reports
