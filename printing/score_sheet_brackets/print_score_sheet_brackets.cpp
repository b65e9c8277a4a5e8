/*
 * Draws the score-sheet brackets into a scratch file and then shows them as one report. The work
 * has two stages: the tournament files are open only while the classes are drawn, and the report
 * afterwards needs just the list of runs and the scratch lines.
 */
#include "printing/score_sheet_brackets/print_score_sheet_brackets.h"

#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "printing/brackets/sheet_print_run.h"
#include "printing/score_sheet_brackets/score_sheet_bracket_layout.h"

namespace printing {

void RunScoreSheetBracketReport(core::App& app, const std::vector<SheetRun>& runs)
{
    const SheetStyle style{
        .title = "ScoreSheet on Bracket",
        .boldClass = true,
        .footNote = "Pts earned in bye matches may not appear on bracket.  See other ScoreSheet reports for all points scored.",
    };
    SheetReportOutcome run = RunSheetReport(app, runs, style, false);
    app.ResponseCode = run.response;
    if (run.response == core::RequestCompleted && !run.pages.empty()) core::PreviewAndPrint(app, run.pages);
}

void PrintScoreSheetBrackets(core::App& app)
{
    core::Handshake call(app);
    // Declared outside the drawing block because the report still needs the drawn lines after the
    // tournament files are released.
    SheetScratchFile scratch(app);
    if (!scratch.ok()) return;

    // Any PORTRAIT value other than "0", a blank one included, asks for the portrait variant.
    const WeightClassSheet scoreSheet{
        .draw = BuildScoreSheetBracket,
        .sheetFor =
            [](const records::Weights& w) { return core::ScoreSheetBracketVariantFor(w.MAXWIDE, !(w.PORTRAIT == "0")); },
        .streamed = false,
    };
    std::optional<std::vector<SheetRun>> runs;
    {
        // The tournament's files only for the drawing: free again while the sheets are shown.
        SheetDataFiles files(app);
        if (!files.ok()) return;
        runs = DrawWeightClasses(app, scoreSheet);
    }
    // No runs means the drawing gave no result; the flush must succeed before the report starts on
    // the lines.
    if (!runs || !scratch.flush()) return;
    RunScoreSheetBracketReport(app, *runs);
}

}  // namespace printing
