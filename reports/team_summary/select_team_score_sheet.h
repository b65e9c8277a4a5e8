// The team summary: a team's score with its deductions and adjustment, and under it each of
// its wrestlers with his weight class, record, place and the team points he earned, for one
// team or every team, through any of the six "Output To" kinds.
#pragma once

#include "core/app/app.h"

namespace reports {

// The window "Select Team ...": the teams' names in abbreviation order, "Print &One" (or a
// double-click) for the highlighted team, "Print &All", "Output To" and "E&xit"; it stays open
// between outputs. With team scoring off it shows TeamScoringDisabledNotice and does not open.
void SelectTeamScoreSheetBrowse(core::App& app);

// Recounts the team scores and the won-lost records (the team in the Team buffer kept by its
// position), then runs the output of OutputChoice. RequestCode (PrintScope): 1 every team in
// abbreviation order, 2 the team in the Team buffer.
void ScoreSheetOutput(core::App& app);

void ScoreSheetPrintOutput(core::App& app);
void ScoreSheetHtmlOutput(core::App& app);
void ScoreSheetTextOutput(core::App& app);
void ScoreSheetApPrintOutput(core::App& app);
void ScoreSheetApTextOutput(core::App& app);
void ScoreSheetCsvOutput(core::App& app);

// The "Printer" report over the filled spool: each team under its team line.
void ScoreSheetReport(core::App& app);

}  // namespace reports
