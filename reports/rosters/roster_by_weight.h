// The roster by weight class: every wrestler record of a class (byes and non-scorers too),
// the best win percentage first, with team, name, season record, percentage, year and
// comment, through the six outputs. The wrestler entry by weight class prints it directly.
#pragma once

#include "core/app/app.h"

namespace reports {

// Recounts the records and percentages (RecalcWinPercentages), then runs the output of
// OutputChoice for RequestCode's scope.
void RosterByWeightOutput(core::App& app);

// The outputs read RequestCode: 2 the class in the Weights buffer, 1 every class by weight
// number (the Weights buffer read back afterwards). They recount nothing: called directly
// they print the records as last stored.
void RosterByWeightPrinter(core::App& app);     // Printer, through PrintRosterByWeight
void RosterByWeightHtml(core::App& app);        // HTML "Team Rosters"
void RosterByWeightText(core::App& app);        // Text File, columnar with a caption per class
void RosterByWeightPlainPrint(core::App& app);  // Printer (AP), press-style lines
void RosterByWeightTextPrint(core::App& app);   // Text File (AP)
void RosterByWeightCsv(core::App& app);         // Comma Delimited

// The report of the Printer spool: a group per class, even one without wrestlers.
void PrintRosterByWeight(core::App& app);

}  // namespace reports
