/*
 * Moves a tournament that is ready into the entering of results. After the status check and the
 * director's consent, one pass over Results completes the matches that hold a bye and queues those
 * with two wrestlers, and then the tournament's Misc record is marked as started. Pass, mark and
 * commit share one StepFiles and one transaction, so queue and status are stored together or not
 * at all. Each step returns a code, and the first that is not Ok skips the rest and leads to the
 * rollback.
 */
#include "results/queue/start_tourney.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "results/advancing/advancing.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <optional>
#include <string>

namespace results {
namespace {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotNotFilled;

// The pass over every match in record order: a match that is neither queued nor wrestled and
// whose two slots are read (a slot still waiting ends the reading) is completed as a bye match
// when it holds a bye, else queued. A bye completed here may fill a match the pass reaches later.
int placeWrestlersInQueue(StepFiles& files, ui::ProgressWindow& progress)
{
    core::App& app = files.app();
    auto& r = app.Results;
    Advancing engine(files);
    const long long total = r.records();
    if (total < 0) return files.fail(r);
    r.clearBuffer();
    if (r.set() != kf::Ok) return files.fail(r);
    bool weightRead = false;
    long long done = 0;
    int shown = -1;
    int e;
    while ((e = r.next()) == kf::Ok) {
        // Redrawn only when the whole percent changes: with 300 records the first two give 0 and
        // the third gives 3 * 100 / 300 = 1, so about every third record draws.
        const int percent = total > 0 ? int(std::min<long long>(100, ++done * 100 / total)) : 100;
        if (percent != shown) {
            progress.setPercent(percent);
            progress.display();
            shown = percent;
        }
        if (r.rec.INQUEUE != 0 || r.rec.WRESTLED != 0) continue;
        // Matches of one class that follow each other share one read. The flag forces a read for
        // the first match, whatever class the caller left in the buffer.
        if (!weightRead || app.Weights.rec.CLASS != r.rec.WTCLASS) {
            if (const int failed = files.readMatchWeight(); failed != kf::Ok) return failed;
            weightRead = true;
        }
        const int m = r.rec.MCH;
        kf::Long wrestler[3] = {};
        std::string team[3];
        int slotsRead = 0, byes = 0, byeSide = 0;
        for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
            if (const int failed = files.readSlot(m, side); failed != kf::Ok) return failed;
            // Leaves slotsRead below 2, so the match is passed over untouched, even when the other
            // slot holds a bye.
            if (app.xRef.rec.WRSNUM == SlotNotFilled) break;
            ++slotsRead;
            if (app.xRef.rec.WRSNUM == ByeMarker) {
                // The side opposite the bye, the one that advances: a bye on side 2 gives 3 - 2 =
                // 1, so wrestler[1] and team[1] are used below. With two byes the value is not
                // used.
                byeSide = 3 - side;
                ++byes;
            } else {
                wrestler[side] = app.xRef.rec.WRSNUM;
                team[side] = app.xRef.rec.TEAM.str();
            }
        }
        if (slotsRead < 2) continue;
        // Stays Ok for a match that KeptOutOfQueue holds back, which is left unqueued while the
        // pass goes on.
        int failed = kf::Ok;
        if (byes == 2)
            failed = engine.AdvanceByeMatch(m, records::Side::Top, ByeMarker, "");
        else if (byes == 1)
            failed = engine.AdvanceByeMatch(m, kf::Byte(byeSide), wrestler[byeSide], team[byeSide]);
        else if (!KeptOutOfQueue(app.Weights.rec, app.Misc.rec, m)) {
            r.rec.INQUEUE = 1;
            failed = files.write(r);
        }
        if (failed != kf::Ok) return failed;
    }
    return e == kf::NoRecord ? kf::Ok : files.fail(r);
}

int markStarted(StepFiles& files)
{
    core::App& app = files.app();
    // Read again by its pointer so that the status is set on the stored record, not on whatever
    // the buffer held.
    if (app.Misc.getAt(app.OpenTourneyPointer) != kf::Ok) return files.fail(app.Misc);
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    return files.write(app.Misc);
}

}  // namespace

kf::Byte StartTourney(core::App& app, const WriteProbe& probe)
{
    if (app.Misc.rec.STATUS < records::TourneyStatus::ReadyToEnterResults) {
        app.rt.message("N O T I C E", "All Weights must be seeded before you can continue!", ui::Icon::Exclamation, ui::Ok,
                       ui::Ok);
        return 0;
    }
    if (app.rt.message("Start Tourney",
                       "Wrestlers are about to be placed in the queue|You cannot reseed without restarting!|Do you wish to "
                       "continue?",
                       ui::Icon::Question, ui::Ok | ui::Cancel, ui::Ok) != ui::Ok)
        return 0;

    // Both buffers are overwritten by the steps below; these copies put the caller's records back
    // if the start fails.
    const records::Misc tourney = app.Misc.rec;
    const records::Results match = app.Results.rec;
    ui::BusyCursor busy(app.rt);
    ui::ProgressWindow progress(app.rt, "Progress ...", "Placing Wrestlers in Queue",
                                ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 30});
    progress.open();
    progress.display();

    // Plain opens through the use counters; a file that cannot be opened is reported.
    std::optional<core::FileUse> misc, weights, results, slots;
    auto take = [&]<class R>(core::DataFile<R>& file, std::optional<core::FileUse>& use) {
        use.emplace(app, file, core::FileUse::Directly);
        if (file.isOpen()) return true;
        core::SaveFileError(app);
        progress.close();
        core::ShowStandardMessageFor(app, 30, file.name().string());
        return false;
    };
    if (!take(app.Misc, misc) || !take(app.Weights, weights) || !take(app.Results, results) || !take(app.xRef, slots))
        return 0;
    // Weights is left out because it is only read here.
    if (app.session.beginTransaction({&app.Results, &app.xRef, &app.Misc}) != kf::Ok) {
        core::SaveFileError(app);
        progress.close();
        core::ShowStandardMessage(app, 34, "Results", "Start");
        return 0;
    }
    StepFiles files(app, probe);
    int e = placeWrestlersInQueue(files, progress);
    if (e == kf::Ok) e = markStarted(files);
    if (e == kf::Ok) e = files.commit();
    progress.close();
    if (e == kf::Ok) return 1;

    files.rollBack();
    app.Misc.rec = tourney;
    app.Results.rec = match;
    // The label comes from the failure kept in files, so a step added to the chain above must
    // report its errors through files as well.
    core::ShowStandardMessageFor(app, 15, files.failure()->label);
    return 0;
}

}  // namespace results
