#include "results/entry/save_match_result.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/record_saves.h"
#include "results/advancing/advancing.h"
#include "results/entry/next_match_start_times.h"

#include <string>

namespace results {
namespace {

// No queued match left and some match has a result: the tournament is finished.
int markFinishedWhenDone(StepFiles& files)
{
    core::App& app = files.app();
    const long long queued = app.Results.records(records::RTL_QUEUEKEY);
    if (queued < 0) return files.fail(app.Results);
    if (queued > 0) return kf::Ok;
    const long long wrestled = app.Results.records(records::RTL_WRESTLEDKEY);
    if (wrestled < 0) return files.fail(app.Results);
    if (wrestled == 0) return kf::Ok;
    auto& misc = app.Misc;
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
    const int m = decided.MCH;
    const kf::Byte code = decided.WINNER;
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
    return Advancing(files).AdvanceAfterResult(m, code, slot[won], slot[3 - won], team[won], team[3 - won]);
}

kf::Byte SaveMatchResult(core::App& app, kf::Byte showRecall, const WriteProbe& probe)
{
    auto& r = app.Results;
    const records::Results entered = r.rec;
    const records::Misc tourney = app.Misc.rec;
    const kf::Place place = r.savePlace();
    const kf::FileBase::Position position = r.position();
    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    core::FileUse weights(app, app.Weights, core::FileUse::Directly);

    if (app.session.beginTransaction({&app.Results, &app.xRef, &app.Misc}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Results", "Update");
        return core::SaveFailed;
    }
    StepFiles files(app, probe);
    int e = files.readMatchWeight();
    if (e == kf::Ok) {
        r.rec.INQUEUE = 0;
        r.rec.BYEMATCH = 0;
        r.rec.WRESTLED = 1;
        r.rec.CANCHANGE = 1;
        e = files.write(r);
        if (e == kf::Changed) {
            // As the record saves report a record another station changed: its version is shown.
            files.rollBack();
            if (showRecall == 1)
                core::ShowStandardMessagePlain(app, 38);
            else
                core::ShowStandardMessageFor(app, 15, "Record Changed by Another Station");
            app.Misc.rec = tourney;
            r.restorePlace(place);
            r.watch();
            if (r.getAt(position) != kf::Ok) {
                core::ShowRetrievalError(app, "Results");
                r.rec = entered;
                return core::SaveFailed;
            }
            return core::SaveConflict;
        }
    }
    if (e == kf::Ok) e = SetNextMatchStartTimes(files);
    if (e == kf::Ok) e = AdvanceDecidedMatch(files);
    if (e == kf::Ok) e = markFinishedWhenDone(files);
    if (e == kf::Ok) e = files.commit();
    if (e == kf::Ok) return core::RecordSaved;

    files.rollBack();
    // The match is taken again as stored, watched, so a second try compares with it; the
    // result entered goes back into the buffer for that try. Should this read fail, the second
    // try's write fails too and reports it.
    r.watch();
    static_cast<void>(r.getAt(position));
    r.restorePlace(place);
    r.rec = entered;
    app.Misc.rec = tourney;
    core::ShowStandardMessageFor(app, 15, files.failure()->label);
    return core::SaveFailed;
}

}  // namespace results
