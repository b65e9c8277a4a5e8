// The score sheets on the bracket, for one weight class or for all of them, always through the
// preview.
#pragma once

#include "core/app/app.h"
#include "printing/brackets/bracket_sheet_reports.h"

#include <vector>

namespace printing {

// PrintScoreSheetBrackets: as PrintBrackets, with the score-sheet drawing, its own sheets (the
// weight class in bold, a note on bye points at the foot of every page), one run of the report
// shown in the preview; printed from there when asked.
void PrintScoreSheetBrackets(core::App& app);

// RunScoreSheetBracketReport: the report over the drawn lines, each class on the score sheet
// chosen for its drawing, into the preview.
void RunScoreSheetBracketReport(core::App& app, const std::vector<SheetRun>& runs);

}  // namespace printing
