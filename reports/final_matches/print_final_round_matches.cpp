#include "reports/final_matches/print_final_round_matches.h"

#include "core/app/open_data_file.h"
#include "core/browse/handshake.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "reports/final_matches/final_match_lines.h"
#include "ui/window.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kOutput = 1, kPrinter, kOk = 10, kCancel };

const ui::WindowSpec kFinalRoundMatchesWindow{
    .caption = "Final Round Matches ...",
    .controls = {
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kOk, "OK").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

void WriteFinalMatches(App& app, int kind)
{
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
    switch (app.OutputChoice) {
    case Printer: FinalMatchesToPrinter(app); break;
    case Html: FinalMatchesToHtml(app); break;
    case TextFile: FinalMatchesToText(app); break;
    case PrinterAP: FinalMatchesToPrinterAp(app); break;
    case TextFileAP: FinalMatchesToTextAp(app); break;
    case CommaDelimited: FinalMatchesToCsv(app); break;
    default: break;
    }
}

void PrintFinalRoundMatches(App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kFinalRoundMatchesWindow);
    app.OutputChoice = Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kOk)) {
            app.OutputChoice = long(w.number(kOutput));
            FinalMatchesOutput(app);
            // One output, a cancelled file dialog included, and the window has done its work.
            call.response = core::RequestCompleted;
            break;
        }
        if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
