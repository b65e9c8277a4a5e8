/*
 * Lists queued bouts round by round, chosen in a window over a scratch list of rounds in Seeds.
 * WriteRoundBoutLines turns the requested scope into round numbers, and WriteRound scans Results
 * for one number and hands the matching bouts to WriteBoutLines. Match ranges and skips come from
 * one Weights record copied before the window opens, not from the bout's own class. A read error
 * travels back as false and abandons the list.
 */
#include "printing/bout_lists/bout_list_by_round.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/bout_lines.h"
#include "printing/bout_lists/bout_list_reports.h"
#include "printing/bout_lists/print_scope.h"
#include "tourney/formats_admin/round_list.h"

#include <vector>

namespace printing {
namespace {

using core::App;

enum : ui::Id {
    kBoutsByRoundRounds = 1, kBoutsByRoundPrintAll, kBoutsByRoundPrint, kOutput, kBoutsByRoundPrinter,
    kBoutsByRoundExit = 11,
};

const ui::WindowSpec kBoutsByRoundWindow{
    .caption = "Bout List by Round ...",
    .controls = {
        ui::list(kBoutsByRoundRounds, {ui::column("", 120, "s30")})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kBoutsByRoundPrintAll, "Print &All"),
        ui::button(kBoutsByRoundPrint, "&Print").defaultButton(),
        core::OutputToOption(kOutput, kBoutsByRoundPrinter),
        ui::button(kBoutsByRoundExit, "Exit"),
    }};


// The queued bouts of round s, in stored (bout-number) order.
bool WriteRound(App& app, core::ListOutput& out, SideReads& reads, const records::Weights& reference, int s)
{
    // STARTSTOP holds a start and a stop per round, so half its count is the number of rounds; a
    // round outside that range gives no lines and is not an error.
    if (s < 1 || s > int(reference.STARTSTOP.count / 2)) return true;
    const int first = reference.STARTSTOP(s, 1), last = reference.STARTSTOP(s, 2);
    auto& r = app.Results;
    int code = r.set();
    while (code == kf::Ok && (code = r.next()) == kf::Ok) {
        // With a range of 9 to 12, a queued bout with MCH 10 is listed unless it is skipped, while
        // MCH 13 is passed over. The scan goes on after it, because the order is by bout number
        // and not by match.
        if (r.rec.INQUEUE == 0 || r.rec.MCH < first || r.rec.MCH > last || SkippedMatch(reference, r.rec.MCH)) continue;
        if (!WriteBoutLines(reads, out)) return false;
    }
    // NoRecord is the normal end of the scan; another code, from set() or next(), is a failure.
    if (code == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Results");
    return false;
}

}  // namespace

void WriteRoundBoutLines(App& app, core::ListOutput& out, const records::Weights& reference, long scope)
{
    SideReads reads(app);
    std::vector<int> rounds;
    // The round numbers are gathered before a line is written; for a single round the Seeds buffer
    // must already hold the chosen row.
    if (scope == PrintAll) {
        int code = app.Seeds.set();
        while (code == kf::Ok && (code = app.Seeds.next()) == kf::Ok) rounds.push_back(app.Seeds.rec.POSN);
        if (code != kf::NoRecord) {
            core::ShowRetrievalError(app, "Seeds");
            out.abandon();
            return;
        }
    } else {
        rounds.push_back(app.Seeds.rec.POSN);
    }
    for (int s : rounds) {
        if (!WriteRound(app, out, reads, reference, s)) {
            out.abandon();
            return;
        }
    }
}

void PrintBoutListByRound(App& app)
{
    core::Handshake call(app);
    // Removes the scratch list on every way out, a failed build included. Declared before the
    // window and the browse list, it is destroyed after them.
    struct RoundList {
        App& app;
        ~RoundList() { tourney::RemoveRoundList(app); }
    } roundList{app};
    if (tourney::BuildRoundList(app, tourney::RoundsOfWeight) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
        return;
    }
    // The one table every weight class's bouts are listed by.
    const records::Weights reference = app.Weights.rec;

    app.OutputChoice = records::OutputKind::Printer;
    ui::Window w(app.rt, kBoutsByRoundWindow);
    core::BrowseList list(call, w, {
        .file = app.Seeds,
        .key = records::SD_SEEDPOS,
        .list = kBoutsByRoundRounds,
        .row = [&] { return ui::Row{{app.Seeds.rec.NAME.str()}}; },
        .buttons = {{kBoutsByRoundPrint, core::ChangeRecord}, {kBoutsByRoundPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.select(kBoutsByRoundRounds);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        const bool one = e.accepted(kBoutsByRoundPrint), all = e.accepted(kBoutsByRoundPrintAll);
        if (one || all) {
            // makeCurrent must succeed first, because the selected scope takes its round from the
            // Seeds buffer.
            if (one && !list.makeCurrent()) continue;
            app.OutputChoice = long(w.number(kOutput));
            const long scope = one ? PrintSelected : PrintAll;
            core::FileUse results(app, app.Results), team(app, app.Team), slots(app, app.xRef),
                wrestlers(app, app.wrestlers);
            core::WriteListOutput(
                app, int(app.OutputChoice),
                {.htmlTitle = "Bout List",
                 .lines = [&](core::ListOutput& out) { WriteRoundBoutLines(app, out, reference, scope); },
                 .printerReport = PrintBoutListReport});
            // Print All has read through Seeds, the same file the list browses, so the list is
            // loaded again.
            list.refill();
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kBoutsByRoundExit) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace printing
