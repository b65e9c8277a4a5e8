// The final round matches: the championship, consolation, 5th-place and 7th-place finals of
// every bracket weight class, section by section, through any of the six "Output To" kinds.
#pragma once

#include "core/app/app.h"

namespace reports {

// The window "Final Round Matches ...": "Output To", "OK" (runs the output, then closes) and
// "Cancel".
void PrintFinalRoundMatches(core::App& app);

// Runs the output of OutputChoice; it recomputes nothing.
void FinalMatchesOutput(core::App& app);

void FinalMatchesToPrinter(core::App& app);
void FinalMatchesToHtml(core::App& app);
void FinalMatchesToText(core::App& app);
void FinalMatchesToPrinterAp(core::App& app);
void FinalMatchesToTextAp(core::App& app);
void FinalMatchesToCsv(core::App& app);

// The "Printer" report over the filled spool: "All Finals", the lines under each section.
void PrintAllFinalsReport(core::App& app);

}  // namespace reports
