#include "results/changes/save_result_change.h"

#include "results/advancing/advancing.h"
#include "results/advancing/format_copy_rules.h"
#include "results/changes/reset_downstream_matches.h"
#include "results/changes/winner_lock.h"
#include "results/entry/result_transaction.h"
#include "results/entry/save_match_result.h"
#include "results/queue/weight_queue.h"

#include <string>
#include <vector>

namespace results {
namespace {

// Bouts queued again in a finished tournament can be entered again.
int reopenWhenQueued(StepFiles& files)
{
    core::App& app = files.app();
    const long long queued = app.Results.records(records::RTL_QUEUEKEY);
    if (queued < 0) return files.fail(app.Results);
    if (queued == 0) return kf::Ok;
    auto& misc = app.Misc;
    if (misc.getAt(app.OpenTourneyPointer) != kf::Ok) return files.fail(misc);
    if (misc.rec.STATUS != records::TourneyStatus::Finished) return kf::Ok;
    misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    return files.write(misc);
}

// A winner that became locked after the form opened (another station decided a bout the change
// would reach) is refused as the form refuses it: nothing wrestled is taken back. The walk that
// judged it, read before re-advancing completes any link as a bye, is what the change moves.
int refuseLockedWinner(StepFiles& files, kf::Byte openingWinner, ChangeMoves& moves)
{
    bool locked = false;
    kf::Short decided = 0;
    const kf::Byte now = files.app().Results.rec.WINNER;
    if (const int e = WinnerChangeLocked(files, openingWinner, now, locked, &decided, &moves); e != kf::Ok || !locked)
        return e;
    return RefuseWinnerChange(files, files.app().Results.rec.BIGMATCH, decided);
}

int storeChange(StepFiles& files, kf::Byte openingWinner)
{
    core::App& app = files.app();
    auto& r = app.Results;
    ChangeMoves moves;
    if (r.rec.WINNER != openingWinner)
        if (const int e = refuseLockedWinner(files, openingWinner, moves); e != kf::Ok) return e;
    const int m = r.rec.MCH;
    if (const int e = AdvanceDecidedMatch(files); e != kf::Ok) return e;
    // Re-advancing carried the other side along every link the change moves: what each of those
    // links' destinations held before is given back, not only the first link's, and only where
    // the change's walk found something moving. A link completed as a bye passes on the same
    // wrestler as before, so nothing behind it moves.
    if (!moves.links.empty()) {
        const kf::FileBase::Position at = r.position();
        for (const int a : moves.links)
            if (const int e = ResetDownstreamMatches(files, a, moves); e != kf::Ok) return e;
        if (r.getAt(at) != kf::Ok) return files.fail(r);
        if (const int e = RebuildWeightQueue(files, r.rec.WTCLASS.view()); e != kf::Ok) return e;
    }
    if (const int e = Advancing(files).LockFeedingMatches(m); e != kf::Ok) return e;
    if (const int e = reopenWhenQueued(files); e != kf::Ok) return e;
    // The match as stored, for the form to show.
    if (r.getAt(r.position()) != kf::Ok) return files.fail(r);
    return kf::Ok;
}

}  // namespace

kf::Byte SaveResultChange(core::App& app, kf::Byte openingWinner, kf::Byte showRecall, const WriteProbe& probe)
{
    return SaveResultInTransaction(
        app, showRecall, probe,
        {.store = [openingWinner](StepFiles& files) { return storeChange(files, openingWinner); }, .restorePlace = true});
}

}  // namespace results
