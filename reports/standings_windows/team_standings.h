// The team race: the standings report (Display > Team Scores) and the window "Print Team
// Scores ..." with its six outputs. Each recomputes the team scores first and ranks the teams
// by TeamRanking; neither opens while team scoring is off.
#pragma once

#include "core/app/app.h"

namespace reports {

// The standings in the print preview.
void PrintTeamStandings(core::App& app);

// The window "Print Team Scores ...": "Output To", "OK" (one output, then it closes), "Cancel".
void PrintTeamScoresWindow(core::App& app);

// The window's dispatcher: CalculateTeamScores, then the output of OutputChoice. A recount
// that fails (reported) runs no output.
void TeamScoresOutput(core::App& app);

void TeamScoresReport(core::App& app);  // straight to the printer, no preview
void TeamScoresTextOutput(core::App& app);
void TeamScoresCsvOutput(core::App& app);
void TeamScoresApTextOutput(core::App& app);
void TeamScoresApPrintOutput(core::App& app);
void TeamScoresHtmlOutput(core::App& app);

}  // namespace reports
