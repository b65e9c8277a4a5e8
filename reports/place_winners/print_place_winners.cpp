/*
 * Runs the place winners list from its window to the output. The window calls PlaceWinnersOutput,
 * which recounts the season records and then picks one of six thin functions by the chosen kind;
 * these meet in WritePlaceWinners, which opens the files and has the lines written. The scope
 * travels in app.RequestCode and, for a single class, in the Weights buffer, so both must be set
 * before an output starts.
 */
#include "reports/place_winners/print_place_winners.h"

#include "core/app/open_data_file.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/place_winners/place_winner_lines.h"
#include "results/points/win_loss_records.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

void WritePlaceWinners(App& app, int kind)
{
    // Copied before the files are opened and the output runs, so a later change of the shared
    // RequestCode cannot alter the scope halfway.
    const long scope = app.RequestCode;
    core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef), team(app, app.Team), weights(app, app.Weights);
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Place Winners",
                           .lines = [&](core::ListOutput& out) { WritePlaceWinnerLines(app, out, scope); },
                           .printerReport = PrintPlaceWinnersReport});
}

}  // namespace

void PlaceWinnersToPrinter(App& app) { WritePlaceWinners(app, Printer); }
void PlaceWinnersToHtml(App& app) { WritePlaceWinners(app, Html); }
void PlaceWinnersToText(App& app) { WritePlaceWinners(app, TextFile); }
void PlaceWinnersToPrinterAP(App& app) { WritePlaceWinners(app, PrinterAP); }
void PlaceWinnersToTextAP(App& app) { WritePlaceWinners(app, TextFileAP); }
void PlaceWinnersToCsv(App& app) { WritePlaceWinners(app, CommaDelimited); }

void PlaceWinnersOutput(App& app)
{
    // The places show the season's records: this tournament's halves first brought up to date.
    if (!results::UpdateWinLossRecords(app)) return;
    // The functions carry no kind of their own here, so their position decides which one a choice
    // runs; keep the order.
    core::RunOutputOfChoice(app, {PlaceWinnersToPrinter, PlaceWinnersToHtml, PlaceWinnersToText,
                                  PlaceWinnersToPrinterAP, PlaceWinnersToTextAP, PlaceWinnersToCsv});
}

void PrintPlaceWinners(App& app)
{
    // The class window does without Team; WritePlaceWinners opens it for the lines.
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), wrestlers(app, app.wrestlers);
    core::RunReportSelectionWindow(
        app, {.caption = "Place Winners ...",
              .rows = core::ReportRows{.file = app.Weights,
                                       .key = &records::WT_WEIGHTKEY,
                                       .columns = {ui::column("", 47, "s5", ui::Align::Center)},
                                       .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; }},
              .dispatch = PlaceWinnersOutput});
}

}  // namespace reports
