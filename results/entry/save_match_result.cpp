/*
 * Stores a match's result and everything that follows from it by handing two callbacks to
 * SaveResultInTransaction. The first marks the match before it is written; the second runs the
 * follow-up steps in order and stops at the first error, which makes the transaction roll back.
 * The steps find the match through the shared Results buffer, so each relies on the one before
 * leaving it there.
 */
#include "results/entry/save_match_result.h"

#include "results/advancing/advancing.h"
#include "results/entry/next_match_start_times.h"
#include "results/entry/result_transaction.h"
#include "results/queue/tourney_over.h"

#include <string>

namespace results {
namespace {

// Nothing left to wrestle: the tournament is finished.
int markFinishedWhenDone(StepFiles& files)
{
    core::App& app = files.app();
    bool over = false;
    // Also returns when matches remain; e is then Ok, so the save goes on with the status
    // unchanged.
    if (const int e = TourneyIsOver(files, over); e != kf::Ok || !over) return e;
    auto& misc = app.Misc;
    // The tournament is read again so that STATUS is set on the stored record rather than on
    // whatever the Misc buffer holds.
    if (misc.getAt(app.OpenTourneyPointer) != kf::Ok) return files.fail(misc);
    if (misc.rec.STATUS == records::TourneyStatus::Finished) return kf::Ok;
    misc.rec.STATUS = records::TourneyStatus::Finished;
    return files.write(misc);
}

}  // namespace

// The winner and loser of the decided match in the Results buffer are what its slots hold.
int AdvanceDecidedMatch(StepFiles& files)
{
    core::App& app = files.app();
    const records::Results& decided = app.Results.rec;
    // Match number and winner are copied because decided refers to the live buffer, not to a copy.
    const int m = decided.MCH;
    const kf::Byte code = decided.WINNER;
    // A winner outside 1 to 3 would index past the slots below, so it fails the step and nothing
    // is stored.
    if (code < records::MatchWinner::Top || code > records::MatchWinner::DoubleForfeit)
        return files.fail(app.Results, kf::Error{kf::NotFound,
                                                 "Match " + std::to_string(m) + " of weight class " +
                                                     decided.WTCLASS.str() + " has no winner",
                                                 0, {}, {}});
    kf::Long slot[3] = {};
    std::string team[3];
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (const int e = files.readSlot(m, side); e != kf::Ok) return e;
        slot[side] = app.xRef.rec.WRSNUM;
        team[side] = app.xRef.rec.TEAM.str();
    }
    // A double forfeit passes the top side as "winner" and the bottom side as "loser".
    const int won = code == records::MatchWinner::DoubleForfeit ? int(records::Side::Top) : int(code);
    // Since the sides are 1 and 2, 3 - won is the other one: winner 2 takes slot[2] and the loser
    // slot[1]. A double forfeit has code 3, which is why won is mapped to the top side first; the
    // code itself is still passed on unchanged.
    return Advancing(files).AdvanceAfterResult(m, code, slot[won], slot[3 - won], team[won], team[3 - won]);
}

kf::Byte SaveMatchResult(core::App& app, kf::Byte showRecall, const WriteProbe& probe)
{
    return SaveResultInTransaction(app, showRecall, probe,
                                   {.mark =
                                        [](records::Results& match) {
                                            // Cleared before the store steps run, so this match no
                                            // longer stands as queued when they test whether the
                                            // tournament is over.
                                            match.INQUEUE = 0;
                                            match.BYEMATCH = 0;
                                            match.WRESTLED = 1;
                                            match.CANCHANGE = 1;
                                        },
                                    .store = [](StepFiles& files) {
                                        int e = SetNextMatchStartTimes(files);
                                        if (e == kf::Ok) e = AdvanceDecidedMatch(files);
                                        // Comes last because advancing can complete and queue
                                        // further matches, which decides whether anything is left.
                                        if (e == kf::Ok) e = markFinishedWhenDone(files);
                                        return e;
                                    }});
}

}  // namespace results
