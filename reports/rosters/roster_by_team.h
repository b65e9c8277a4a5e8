// The roster by team: every wrestler record of a team (its byes in a team tournament, and
// non-scorers) with weight class, name, season record, year and comment, through the six
// outputs; every printed page asks for corrections. The wrestler entry by team prints it directly.
#pragma once

#include "core/app/app.h"

namespace reports {

// Runs the output of OutputChoice at once: the records print as last recounted.
void RosterByTeamOutput(core::App& app);

// The outputs read RequestCode: 2 the team in the Team buffer, 1 every team by abbreviation
// (the Team buffer read back afterwards).
void RosterByTeamPrinter(core::App& app);        // Printer, through PrintRosterByTeam
void RosterByTeamHtml(core::App& app);           // HTML "Roster by Team"
void RosterByTeamText(core::App& app);           // Text File, columnar with a caption per team
void RosterByTeamApPrintOutput(core::App& app);  // Printer (AP), press-style lines
void RosterByTeamApTextOutput(core::App& app);   // Text File (AP)
void RosterByTeamCsv(core::App& app);            // Comma Delimited

// The report of the Printer spool: each team on pages of its own; a team without wrestlers
// is not on paper.
void PrintRosterByTeam(core::App& app);

}  // namespace reports
