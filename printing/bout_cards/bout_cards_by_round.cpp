/*
 * Prints the cards of the queued bouts that fall in one session, chosen from a list of rounds.
 * PrintBoutCardsByRound builds that list in Seeds, copies the session ranges from the Weights
 * buffer, opens the files and runs the window. Print hands the POSN of the current row to
 * printRound, which walks Results in stored order and gives each fitting bout to a BoutCardRun.
 * The ranges are declared ahead of the window and the list, so they outlive the callback that
 * refers to them.
 */
#include "printing/bout_cards/bout_cards_by_round.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/records/output_kind.h"
#include "printing/bout_cards/bout_card_run.h"
#include "tourney/formats_admin/round_list.h"

namespace printing {
namespace {

using core::App;

enum : ui::Id { kRounds = 1, kPrint, kExit };

const ui::WindowSpec kByRoundWindow{
    .caption = "Bout Cards by Round ...",
    .controls = {
        ui::list(kRounds, {ui::column("", 120, "s30")})
            .noHeadings()
            .lines(10)
            .pageLoaded()
            .tip("Browsing Records")
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter, ui::Key::MouseRight}),
        ui::button(kPrint, "&Print").defaultButton(),
        ui::button(kExit, "Exit"),
    }};

// The round list goes on every way out, after everything that holds it.
struct RoundListRemoval {
    App& app;
    ~RoundListRemoval() { tourney::RemoveRoundList(app); }
};

using SessionRanges = decltype(records::FormatTables::STARTSTOP);

// Every queued bout whose match lies in the session's range of the reference class, whatever
// its own class.
void printRound(App& app, const SessionRanges& ranges, int session)
{
    core::Handshake call(app);
    call.response = core::RequestCompleted;
    // A session without a row in STARTSTOP prints nothing; the response is already set to
    // completed by then.
    if (session < 1 || session > int(ranges.dims[0])) return;
    const int first = ranges(session, 1), last = ranges(session, 2);
    ui::BusyCursor busy(app.rt);
    BoutCardRun run(app);
    auto& r = app.Results;
    int e = r.set();
    while (e == kf::Ok && (e = r.next()) == kf::Ok) {
        // With a range of 9 to 12, a queued match 10 goes to the run in each class that has one,
        // while match 13 is passed over.
        if (r.rec.INQUEUE != 1 || r.rec.MCH < first || r.rec.MCH > last) continue;
        if (!run.printBout()) break;
    }
    // A run stopped by printBout leaves e at Ok and the end of the file gives NoRecord, so just a
    // failed read is reported here.
    if (e != kf::Ok && e != kf::NoRecord) {
        core::ShowRetrievalError(app, "Results");
    }
    run.finish();
}

}  // namespace

void PrintBoutCardsByRound(App& app)
{
    core::Handshake call(app);
    RoundListRemoval removal{app};
    if (tourney::BuildRoundList(app, tourney::RoundsOfWeight) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 30, app.Seeds.name().string());
        return;
    }
    // Printing makes other classes current; the rounds stay those of the class listed.
    const SessionRanges ranges = app.Weights.rec.STARTSTOP;
    core::FileUse cards(app, app.BoutCard);
    core::FileUse results(app, app.Results);
    core::FileUse rounds(app, app.Seeds);
    core::FileUse teams(app, app.Team);
    core::FileUse weights(app, app.Weights);
    core::FileUse slots(app, app.xRef);
    core::FileUse wrestlers(app, app.wrestlers);
    if (!ReadyToPrintBoutCards(app)) return;
    app.OutputChoice = records::OutputKind::Printer;

    ui::Window w(app.rt, kByRoundWindow);
    core::BrowseList list(call, w, {
        .file = app.Seeds,
        .key = records::SD_SEEDPOS,
        .list = kRounds,
        .row = [&app] { return ui::Row{{app.Seeds.rec.NAME.str()}}; },
        .buttons = {{kPrint, core::ChangeRecord, [&ranges](App& a) { printRound(a, ranges, a.Seeds.rec.POSN); }}},
        .menu = {kPrint},
    });
    w.open();
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kExit) || e.is(ui::EventKind::CloseWindow)) break;
    }
}

}  // namespace printing
