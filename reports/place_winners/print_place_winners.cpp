#include "reports/place_winners/print_place_winners.h"

#include "core/app/open_data_file.h"
#include "core/browse/browse_list.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/print_scope.h"
#include "reports/place_winners/place_winner_lines.h"
#include "results/points/win_loss_records.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kList = 1, kPrint, kPrintAll, kOutput, kPrinter, kClose = 20 };

const ui::WindowSpec kPlaceWinnersWindow{
    .caption = "Place Winners ...",
    .controls = {
        ui::list(kList, {ui::column("", 47, "s5", ui::Align::Center)})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kPrint, "&Print").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kClose, "Close"),
    }};

void WritePlaceWinners(App& app, int kind)
{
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
    switch (app.OutputChoice) {
    case Printer: PlaceWinnersToPrinter(app); break;
    case Html: PlaceWinnersToHtml(app); break;
    case TextFile: PlaceWinnersToText(app); break;
    case PrinterAP: PlaceWinnersToPrinterAP(app); break;
    case TextFileAP: PlaceWinnersToTextAP(app); break;
    case CommaDelimited: PlaceWinnersToCsv(app); break;
    default: break;
    }
}

void PrintPlaceWinners(App& app)
{
    core::Handshake call(app);
    core::FileUse weights(app, app.Weights), slots(app, app.xRef), wrestlers(app, app.wrestlers);
    ui::Window w(app.rt, kPlaceWinnersWindow);
    core::BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WEIGHTKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .buttons = {{kPrint, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    app.OutputChoice = Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.select(kList);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kPrint) || e.accepted(kPrintAll)) {
            const bool one = e.accepted(kPrint);
            // One class needs a class: an empty list prints nothing for "&Print".
            if (!list.makeCurrent() && one) continue;
            app.OutputChoice = long(w.number(kOutput));
            app.RequestCode = one ? printing::PrintSelected : printing::PrintAll;
            PlaceWinnersOutput(app);
            app.RequestCode = 0;
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
