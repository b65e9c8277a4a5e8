#include "results/changes/save_result_change.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "results/advancing/advancing.h"
#include "results/advancing/format_copy_rules.h"
#include "results/changes/reset_downstream_matches.h"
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

int storeChange(StepFiles& files, kf::Byte openingWinner)
{
    core::App& app = files.app();
    auto& r = app.Results;
    if (const int e = AdvanceDecidedMatch(files); e != kf::Ok) return e;
    const int m = r.rec.MCH;
    // Re-advancing carried the other side along every link of the chain: what each link's
    // destinations held before is taken back, not only the first link's.
    if (const std::vector<int> links = LinksCarriedBy(app.Weights.rec, m); !links.empty() && r.rec.WINNER != openingWinner) {
        const kf::FileBase::Position at = r.position();
        for (const int a : links)
            if (const int e = ResetDownstreamMatches(files, a); e != kf::Ok) return e;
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
        e = files.write(r);
        if (e == kf::Changed) {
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
    if (e == kf::Ok) e = storeChange(files, openingWinner);
    if (e == kf::Ok) e = files.commit();
    if (e == kf::Ok) {
        r.restorePlace(place);
        return core::RecordSaved;
    }

    files.rollBack();
    // The match as stored, watched, so a second try compares with it; the change entered goes
    // back into the buffer for that try.
    r.watch();
    static_cast<void>(r.getAt(position));
    r.restorePlace(place);
    r.rec = entered;
    app.Misc.rec = tourney;
    core::ShowStandardMessageFor(app, 15, files.failure()->label);
    return core::SaveFailed;
}

}  // namespace results
