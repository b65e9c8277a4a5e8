#include "results/match_entry/select_match.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/saves/framed_transaction.h"
#include "printing/bout_cards/select_bouts_to_print.h"
#include "printing/brackets/select_weight_to_print.h"
#include "results/match_entry/enter_match_results.h"
#include "results/match_entry/match_sides.h"
#include "results/queue/start_tourney.h"
#include "results/queue/tourney_over.h"
#include "results/queue/weight_queue.h"

namespace results {
namespace {

enum : ui::Id { kSelectMatchList = 1, kPrintBrackets, kPrintBoutCards, kSelectMatchSelect, kSelectMatchClose };

const ui::WindowSpec kSelectMatchWindow{
    .caption = "Select Match",
    .controls = {
        ui::list(kSelectMatchList, {ui::column("Match", 30, "n6", ui::Align::Center), ui::column("Wt", 24, "s5", ui::Align::Center),
                         ui::column("Tm", 36, "s8"), ui::column("Name", 92, "s22"), ui::column("Tm", 36, "s8"),
                         ui::column("Name", 92, "s22"),
                         ui::column("1st Time", 40, "t3b", ui::Align::Center, ui::colors::Red)})
            .lines(12)
            .pageLoaded()
            .alert(core::BrowseListKeys),
        ui::button(kPrintBrackets, "Print &Brackets"),
        ui::button(kPrintBoutCards, "Print Bout &Cards"),
        ui::button(kSelectMatchSelect, "&Select").defaultButton(),
        ui::button(kSelectMatchClose, "Close"),
    },
    .statusZones = {-1}};

void TourneyCompleted(core::App& app, const std::string& text)
{
    app.rt.message("Tourney Completed", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

ui::Row QueueRow(core::App& app)
{
    const records::Results& r = app.Results.rec;
    const MatchSide top = ReadMatchSide(app, 1), bottom = ReadMatchSide(app, 2);
    return ui::Row{{r.BIGMATCH, r.WTCLASS.str(), top.team, top.name, bottom.team, bottom.name, r.BEGINTIME}};
}

// Nothing is queued, yet the tournament is not over. A queue kept by an earlier version can have
// lost a bout that is due (such a version left a bout linked from a skipped place bout waiting
// for a result that never comes): the queue rule applied again to every class, in one
// transaction, gives it back. Requeued when it queued something.
FinishTest QueueDueBouts(core::App& app, const WriteProbe& probe)
{
    auto& r = app.Results;
    const records::Results current = r.rec;
    const kf::Place place = r.savePlace();
    core::FileUse weights(app, app.Weights, core::FileUse::Directly);
    KeptRecord<records::Weights> weight(app.Weights);
    core::FramedTransaction framed(app);
    if (framed.begin({&app.Results, &app.xRef}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Results", "Update");
        return FinishTest::GoesOn;
    }
    StepFiles files(app, probe);
    int e = RebuildEveryWeightQueue(files);
    if (e == kf::Ok) {
        e = files.commit();
        framed.abandon();  // committed, or rolled back by the layer
    }
    if (e != kf::Ok) {
        framed.abandon();
        files.rollBack();
        r.rec = current;
        r.restorePlace(place);
        core::ShowStandardMessageFor(app, 15, files.failure()->label);
        return FinishTest::GoesOn;
    }
    const long long queued = r.records(records::RTL_QUEUEKEY);
    if (queued < 0) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, r.label());
        return FinishTest::GoesOn;
    }
    return queued > 0 ? FinishTest::Requeued : FinishTest::GoesOn;
}

}  // namespace

FinishTest FinishWhenNothingQueued(core::App& app, const std::string& text, const WriteProbe& probe)
{
    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    StepFiles files(app);
    // Something queued: the tournament goes on, and that is all there is to know.
    const long long queued = app.Results.records(records::RTL_QUEUEKEY);
    if (queued != 0) {
        if (queued < 0) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 35, app.Results.label());
        }
        return FinishTest::GoesOn;
    }
    bool over = false;
    if (TourneyIsOver(files, over) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, files.failure()->label);
        return FinishTest::GoesOn;
    }
    if (!over) return QueueDueBouts(app, probe);
    if (app.Misc.rec.STATUS != records::TourneyStatus::Finished) {
        const records::Misc kept = app.Misc.rec;
        if (app.Misc.getAt(app.OpenTourneyPointer) == kf::Ok) {
            app.Misc.rec.STATUS = records::TourneyStatus::Finished;
            if (app.Misc.put() != kf::Ok) {
                core::SaveFileError(app);
                core::ShowStandardMessageFor(app, 15, "Misc");
                app.Misc.rec = kept;
                return FinishTest::GoesOn;
            }
        } else {
            core::ShowRetrievalError(app, "Misc");
            app.Misc.rec = kept;
            return FinishTest::GoesOn;
        }
    }
    TourneyCompleted(app, text);
    return FinishTest::Finished;
}

void SelectMatch(core::App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.STATUS <= records::TourneyStatus::ReadyToEnterResults && StartTourney(app) == 0) return;
    if (app.Misc.rec.STATUS == records::TourneyStatus::Finished) {
        TourneyCompleted(app, "All matches completed");
        return;
    }
    // Every file a result reads or writes stays open while the queue is shown, so entering a
    // result does not open and check a file again.
    core::FileUse misc(app, app.Misc), results(app, app.Results), slots(app, app.xRef), wrestlers(app, app.wrestlers),
        team(app, app.Team), weights(app, app.Weights, core::FileUse::Directly);
    if (FinishWhenNothingQueued(app, "All matches completed") == FinishTest::Finished) return;
    app.AutoQueue = 1;

    ui::Window w(app.rt, kSelectMatchWindow);
    bool entered = false;
    core::BrowseList list(call, w, {
        .file = app.Results,
        .key = records::RTL_QUEUEKEY,
        .list = kSelectMatchList,
        .row = [&] { return QueueRow(app); },
        .buttons = {{kSelectMatchSelect, core::ChangeRecord,
                     [&](core::App& a) {
                         EnterMatchResults(a);
                         entered = true;
                     }}},
        .menu = {kSelectMatchSelect},
    });
    // Print from the highlighted bout, then show the queue as it now is.
    auto print = [&](void (*window)(core::App&)) {
        if (!list.empty()) static_cast<void>(list.makeCurrent());
        window(app);
        list.refresh();
        w.select(kSelectMatchList);
    };
    w.open();
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        // A read-ahead hint around the list's page reads; nothing depends on its outcome.
        static_cast<void>(app.Results.send("QUICKSCAN=on"));
        const bool listed = list.take(e);
        static_cast<void>(app.Results.send("QUICKSCAN=off"));
        if (entered) {
            entered = false;
            const FinishTest found = FinishWhenNothingQueued(app, "All Matches Completed");
            if (found == FinishTest::Finished) break;
            if (found == FinishTest::Requeued) list.refresh();
            continue;
        }
        if (listed) continue;
        if (e.accepted(kPrintBrackets)) {
            print(printing::SelectWeightToPrint);
        } else if (e.accepted(kPrintBoutCards)) {
            print(printing::SelectBoutsToPrint);
        } else if (e.accepted(kSelectMatchClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace results
