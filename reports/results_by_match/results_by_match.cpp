/*
 * Lists the wrestled matches whose number lies in a range, in the kind of output chosen.
 * ResultsByMatchWindow checks that there is something to print, asks for the range and the kind,
 * and calls one of six functions that all lead to WriteResultsByMatch. WriteMatchLines then makes
 * one pass through the Results file, placing class headings and writing a line for each match that
 * qualifies; a failed read abandons the output.
 */
#include "reports/results_by_match/results_by_match.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/side_entry.h"
#include "reports/results_by_round/round_result_line.h"
#include "results/queue/start_tourney.h"
#include "ui/window.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kOutput = 1, kPrinter, kByMatchStart = 9, kByMatchEnd = 11, kByMatchPrint, kByMatchClose };

const ui::WindowSpec kByMatchWindow{
    .caption = "Results by Match # ...",
    .controls = {
        core::OutputToOption(kOutput, kPrinter, core::OutputToOrder::ReportOrder),
        ui::spin(kByMatchStart, "Start Match:", "n5", 0, 32767),
        ui::spin(kByMatchEnd, "End Match:", "n5", 0, 32767),
        ui::button(kByMatchPrint, "&Print").defaultButton(),
        ui::button(kByMatchClose, "Close"),
    }};

void WriteMatchLines(App& app, core::ListOutput& out, int start, int end)
{
    RoundSideReads reads(app);
    std::string weightRun;
    bool first = true;
    auto& r = app.Results;
    // Set without a key, so the matches come in the file's own order and a class can come up again
    // after another.
    int code = r.set();
    while (code == kf::Ok && (code = r.next()) == kf::Ok) {
        const records::Results& m = r.rec;
        // Both ends of the range are included; a start above the end selects nothing.
        if (m.BIGMATCH < start || m.BIGMATCH > end || m.WRESTLED == 0 || m.DBLBYE != 0) continue;
        const std::string cls = m.WTCLASS.str();
        // The heading comes before the bye test: a class met again is headed again, even when
        // it has no line to show under it.
        if (out.kind() == Printer) {
            // The class travels in the spool record instead of a line of its own, so it is set
            // before each match is written.
            out.spoolRecord()->LINE(9) = cls;
        } else if (first || cls != weightRun) {
            // Classes 103, 103, 112, 103 give headings at the first, third and fourth match.
            // `first` secures the opening heading even when that class is blank.
            const std::string heading = "Weight: " + printing::Padded(cls, 5);
            if (out.html()) {
                out.group(heading, cls);
            } else {
                out.line("");
                out.line(heading);
            }
        }
        first = false;
        weightRun = cls;
        if (!PrintsResultLine(m)) continue;
        RoundResult result;
        // One failed read gives up the whole list; it does not go on with a gap.
        if (!reads.read(cls, result)) {
            out.abandon();
            return;
        }
        switch (out.kind()) {
        // The Printer form alone puts the bout number in front of the prose line.
        case Printer: out.line(printing::Pictured("n6", result.bout) + " " + RoundProseLine(result)); break;
        case CommaDelimited: out.fields(MatchCommaFields(result)); break;
        default: out.line(RoundProseLine(result)); break;
        }
    }
    // NoRecord is the normal end of the file. Any other code, a failed set() included, is reported
    // and ends the output.
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "Results");
        out.abandon();
    }
}

void WriteResultsByMatch(App& app, int kind, int start, int end)
{
    // Held until the output is done, since the line writer reads through these files.
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), matches(app, app.Results);
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Results by Match",
                           .lines = [&](core::ListOutput& out) { WriteMatchLines(app, out, start, end); },
                           .printerReport = PrintResultsByMatchReport});
}

}  // namespace

void ResultsByMatchToPrinter(App& app, int start, int end) { WriteResultsByMatch(app, Printer, start, end); }
void ResultsByMatchToHtml(App& app, int start, int end) { WriteResultsByMatch(app, Html, start, end); }
void ResultsByMatchToText(App& app, int start, int end) { WriteResultsByMatch(app, TextFile, start, end); }
void ResultsByMatchToPrinterAp(App& app, int start, int end) { WriteResultsByMatch(app, PrinterAP, start, end); }
void ResultsByMatchToTextAp(App& app, int start, int end) { WriteResultsByMatch(app, TextFileAP, start, end); }
void ResultsByMatchToCsv(App& app, int start, int end) { WriteResultsByMatch(app, CommaDelimited, start, end); }

void ResultsByMatchWindow(App& app)
{
    core::Handshake call(app);
    // Set before the checks, so even an early return leaves Printer as the choice.
    app.OutputChoice = Printer;
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    // Held while the window is open, and given back on every way out.
    core::FileUse results(app, app.Results);
    // StartTourney is called only while the status is at or below ReadyToEnterResults; when it
    // returns false, no window opens.
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && !results::StartTourney(app)) return;
    if (app.Results.records(records::RTL_WRESTLEDKEY) == 0) {
        app.rt.message("W A R N I N G !!", "No Results to Print ", ui::Icon::Information, ui::Ok, ui::Ok);
        return;
    }
    int start = 0, end = 0;
    // These bouts only fill the two fields at the start; the range printed is read from the window
    // at the press of Print.
    printing::FirstAndLastBout(app, start, end);

    ui::Window w(app.rt, kByMatchWindow);
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.setValue(kByMatchStart, start);
    w.setValue(kByMatchEnd, end);
    w.select(kOutput);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kByMatchPrint)) {
            // Read again at the press, so the print uses what the control holds now.
            app.OutputChoice = long(w.number(kOutput));
            const int from = int(w.number(kByMatchStart)), to = int(w.number(kByMatchEnd));
            using Output = void (*)(App&, int, int);
            static constexpr Output outputs[] = {ResultsByMatchToPrinter,   ResultsByMatchToHtml,
                                                 ResultsByMatchToText,      ResultsByMatchToPrinterAp,
                                                 ResultsByMatchToTextAp,    ResultsByMatchToCsv};
            // Printer is 1, so Html, 2, takes outputs[1]. The test keeps the index inside the
            // table; any other choice prints nothing, yet the window still closes.
            if (app.OutputChoice >= Printer && app.OutputChoice <= CommaDelimited)
                outputs[app.OutputChoice - 1](app, from, to);
            // One output per opening, a cancelled file dialog included.
            break;
        } else if (e.accepted(kByMatchClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
