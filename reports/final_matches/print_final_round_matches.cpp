/*
 * Sends the final round matches to one of six kinds of output. The window dispatches to
 * FinalMatchesOutput, which runs one of six thin entry points; these differ only in the kind they
 * hand to WriteFinalMatches, where the files are opened and the lines produced.
 */
#include "reports/final_matches/print_final_round_matches.h"

#include "core/app/open_data_file.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/final_matches/final_match_lines.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

void WriteFinalMatches(App& app, int kind)
{
    // These uses must outlast WriteListOutput, because the lines callback reads the files while it
    // runs.
    core::FileUse wrestlers(app, app.wrestlers), results(app, app.Results), slots(app, app.xRef),
        weights(app, app.Weights), team(app, app.Team);
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Final Results",
                           .lines = [&](core::ListOutput& out) { WriteFinalMatchLines(app, out); },
                           .printerReport = PrintAllFinalsReport});
}

}  // namespace

void FinalMatchesToPrinter(App& app) { WriteFinalMatches(app, Printer); }
void FinalMatchesToHtml(App& app) { WriteFinalMatches(app, Html); }
void FinalMatchesToText(App& app) { WriteFinalMatches(app, TextFile); }
void FinalMatchesToPrinterAp(App& app) { WriteFinalMatches(app, PrinterAP); }
void FinalMatchesToTextAp(App& app) { WriteFinalMatches(app, TextFileAP); }
void FinalMatchesToCsv(App& app) { WriteFinalMatches(app, CommaDelimited); }

void FinalMatchesOutput(App& app)
{
    // Functions are told apart here only by their place in the list, so the order must stay that
    // of the output choices.
    core::RunOutputOfChoice(app, {FinalMatchesToPrinter, FinalMatchesToHtml, FinalMatchesToText,
                                  FinalMatchesToPrinterAp, FinalMatchesToTextAp, FinalMatchesToCsv});
}

// One output, a cancelled file dialog included, and the window has done its work.
void PrintFinalRoundMatches(App& app)
{
    core::RunReportSelectionWindow(app, {.caption = "Final Round Matches ...", .dispatch = FinalMatchesOutput});
}

}  // namespace reports
