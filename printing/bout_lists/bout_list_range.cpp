/*
 * Prints the queued bouts whose numbers lie between two limits entered in a window.
 * PrintBoutListRange opens the files, makes sure the tournament has started and the queue is not
 * empty, then runs the window; a print passes the limits to WriteBoutRangeLines through
 * WriteListOutput. That function follows the queue key and loads the weight class of a bout in
 * range to test its skips.
 */
#include "printing/bout_lists/bout_list_range.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/bout_lines.h"
#include "printing/bout_lists/bout_list_reports.h"
#include "results/queue/start_tourney.h"
#include "ui/window.h"

namespace printing {
namespace {

using core::App;

enum : ui::Id {
    kBoutRangeOutput = 1, kBoutRangePrinter, kBoutRangeStart = 9, kBoutRangeEnd = 11, kBoutRangePrint, kBoutRangeClose,
};

const ui::WindowSpec kBoutRangeWindow{
    .caption = "Select Bouts to Print ...",
    .controls = {
        core::OutputToOption(kBoutRangeOutput, kBoutRangePrinter),
        ui::spin(kBoutRangeStart, "Start Match:", "n6", 0, 32767),
        ui::spin(kBoutRangeEnd, "End Match:", "n6", 0, 32767),
        ui::button(kBoutRangePrint, "&Print").defaultButton(),
        ui::button(kBoutRangeClose, "Close"),
    }};

// Counts through the queue key and shows the warning itself, so a caller has just to leave on
// true.
bool NoBoutQueued(App& app)
{
    if (app.Results.records(records::RTL_QUEUEKEY) > 0) return false;
    app.rt.message("W A R N I N G !!", "No Bout Cards to Print ", ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return true;
}



}  // namespace

void WriteBoutRangeLines(App& app, core::ListOutput& out, int start, int end)
{
    if (start > end) return;
    SideReads reads(app);
    core::CachedWeightClasses classes(app);
    auto& r = app.Results;
    r.clearBuffer();
    int code = r.set(records::RTL_QUEUEKEY);
    while (code == kf::Ok && (code = r.next()) == kf::Ok) {
        // Stopping here relies on the queue key giving bout numbers in rising order. For 10 to 12
        // and a queue of 8, 10, 11, 15, bout 8 is passed over, 10 and 11 are listed and 15 ends
        // the list normally.
        if (r.rec.BIGMATCH > end) return;
        if (r.rec.BIGMATCH < start) continue;
        // The next bout may belong to another class, and SkippedMatch reads the Weights buffer, so
        // the class has to be loaded before that test.
        if (!core::LoadResultWeight(app)) {
            core::ShowStandardMessageFor(app, 35, "Weights");
            out.abandon();
            return;
        }
        if (SkippedMatch(app.Weights.rec, r.rec.MCH)) continue;
        if (!WriteBoutLines(reads, out)) {
            out.abandon();
            return;
        }
    }
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "Results");
        out.abandon();
    }
}

void PrintBoutListRange(App& app)
{
    core::Handshake call(app);
    core::FileUse results(app, app.Results), team(app, app.Team), weights(app, app.Weights), slots(app, app.xRef),
        wrestlers(app, app.wrestlers);
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && !results::StartTourney(app)) return;
    if (NoBoutQueued(app)) return;

    int start = 0, end = 0;
    // The limits start from all matches, queued or not, so an unchanged range covers the whole
    // queue.
    FirstAndLastBout(app, start, end);
    app.OutputChoice = records::OutputKind::Printer;
    ui::Window w(app.rt, kBoutRangeWindow);
    w.open();
    w.setValue(kBoutRangeOutput, app.OutputChoice);
    w.setValue(kBoutRangeStart, start);
    w.setValue(kBoutRangeEnd, end);
    w.select(kBoutRangeOutput);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kBoutRangeOutput)) {
            app.OutputChoice = long(w.number(kBoutRangeOutput));
        } else if (e.accepted(kBoutRangePrint)) {
            // The window stays open between prints, so the queue is counted again; if it is empty
            // by now, the warning is shown and the window closes.
            if (NoBoutQueued(app)) break;
            app.OutputChoice = long(w.number(kBoutRangeOutput));
            // A start above the end is accepted here and gives a list without lines.
            const int from = int(w.number(kBoutRangeStart)), to = int(w.number(kBoutRangeEnd));
            core::WriteListOutput(app, int(app.OutputChoice),
                                  {.htmlTitle = "Bout List",
                                   .lines = [&](core::ListOutput& out) { WriteBoutRangeLines(app, out, from, to); },
                                   .printerReport = PrintBoutListReport});
        } else if (e.accepted(kBoutRangeClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace printing
