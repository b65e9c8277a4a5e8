/*
 * Erases results by storing cleared fields over the matches and slots of a weight class, for one
 * class or for all of them. ResetTourneyFiles frames the run: it opens the files, begins the
 * transaction, then resets the classes, sets the tournament's status back and zeroes the team
 * adjustments, each step only if the one before succeeded. The steps pass the class along in the
 * Weights buffer and report failures through the shared StepFiles, which also commits or rolls
 * back.
 */
#include "results/restart/reset_weights.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/saves/framed_transaction.h"
#include "results/advancing/format_copy_rules.h"
#include "ui/picture.h"

#include <algorithm>

namespace results {
namespace {

using records::SlotWrestler::SlotNotFilled;

// The highest match whose slots a reset keeps.
int LastKeptMatch(core::App& app)
{
    // A bracket of 16 gives 8, so the slots of matches 1 to 8 stay and those from match 9 on are
    // emptied.
    const records::Weights& w = app.Weights.rec;
    return core::IsRoundRobinWeight(w) ? LastBout(w) : core::FormatBracketSize(app) / 2;
}

// Every slot after the kept matches waits again for its wrestler.
int EmptyFilledSlots(StepFiles& files, int lastKept)
{
    auto& x = files.app().xRef;
    // Without this return, 255 + 1 would wrap to 0 in the Byte MCH below, and the emptying would
    // start at the class's first slot instead of after the kept ones.
    if (lastKept >= 255) return kf::Ok;  // match numbers end at 255: every slot is kept
    x.clearBuffer();
    x.rec.WTCLASS = files.app().Weights.rec.CLASS.str();
    x.rec.MCH = kf::Byte(std::max(lastKept + 1, 0));
    x.rec.WRSNUM = SlotNotFilled;
    x.rec.TEAM = "";
    return files.writeEvery(x, records::X_XCOMBO, 1, {"WRSNUM", "TEAM"});
}

// Every match of the class waits again, without its result or its scoring.
int ClearMatches(StepFiles& files)
{
    auto& r = files.app().Results;
    // The cleared buffer is what erases: the listed fields are stored from it, so whatever is not
    // set below goes out empty.
    r.clearBuffer();
    records::Results& m = r.rec;
    m.WTCLASS = files.app().Weights.rec.CLASS.str();
    m.NOTPRINTED = 1;
    m.WINNERCHANGE = 1;
    return files.writeEvery(r, records::RTL_WTMCHKEY, 1, {"STATUS", "MATCHRESULTS", "SCORING"});
}

int ResetWeights(StepFiles& files, const ResetRun& run)
{
    core::App& app = files.app();
    auto& weights = app.Weights;
    auto one = [&](int percent) {
        if (run.progress) run.progress(weights.rec.CLASS.str(), percent);
        return ResetWeightClass(files);
    };
    if (!run.allWeights) return one(0);
    KeptRecord<records::Weights> current(weights);
    const long long total = weights.records();
    if (total < 0) return files.fail(weights);
    if (weights.set() != kf::Ok) return files.fail(weights);
    for (long long done = 0;; ++done) {
        const int e = weights.next();
        if (e == kf::NoRecord) return kf::Ok;
        if (e != kf::Ok) return files.fail(weights);
        // The percentage counts the classes already finished: with 14 classes the fourth is
        // announced at 3 * 100 / 14 = 21.
        if (const int r = one(total > 0 ? int(done * 100 / total) : 0); r != kf::Ok) return r;
    }
}

int ReadyToEnterResults(StepFiles& files)
{
    core::App& app = files.app();
    auto& misc = app.Misc;
    // Read again from the file, so the status is changed on the stored record and the Misc buffer
    // ends up holding it.
    if (misc.getAt(app.OpenTourneyPointer) != kf::Ok) return files.fail(misc);
    // A tournament whose weights are not all seeded must not start on stale brackets.
    if (misc.rec.STATUS <= records::TourneyStatus::OpenNotFullySetup) return kf::Ok;
    if (misc.rec.STATUS == records::TourneyStatus::ReadyToEnterResults) return kf::Ok;
    misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
    return files.write(misc);
}

int ZeroAdjustments(StepFiles& files, std::vector<ZeroedAdjustment>& zeroed)
{
    core::App& app = files.app();
    auto& team = app.Team;
    const ui::Picture points = ui::Picture::parse("n-7.2");
    if (team.set() != kf::Ok) return files.fail(team);
    for (;;) {
        const int e = team.next();
        if (e == kf::NoRecord) return kf::Ok;
        if (e != kf::Ok) return files.fail(team);
        if (team.rec.ADJUSTPTS.scaled() == 0) continue;
        std::string shown = points.format(ui::Value(team.rec.ADJUSTPTS.toDouble()));
        shown.erase(0, shown.find_first_not_of(' '));
        // The old points are listed before they are zeroed, as this text is all that is kept of
        // them; teams already at zero were passed over.
        zeroed.push_back({team.rec.NAME.str(), shown});
        team.rec.ADJUSTPTS.setScaled(0);
        if (const int w = files.write(team); w != kf::Ok) return w;
    }
}

}  // namespace

int ResetWeightClass(StepFiles& files)
{
    if (const int e = EmptyFilledSlots(files, LastKeptMatch(files.app())); e != kf::Ok) return e;
    return ClearMatches(files);
}

bool ResetTourneyFiles(core::App& app, const ResetRun& run, std::vector<ZeroedAdjustment>& zeroed)
{
    // Kept because the run reads other records into both buffers; a failure puts these copies
    // back.
    const records::Misc tourney = app.Misc.rec;
    const records::Weights current = app.Weights.rec;
    core::FileUse team(app, app.Team, core::FileUse::Directly), results(app, app.Results, core::FileUse::Directly),
        slots(app, app.xRef, core::FileUse::Directly), weights(app, app.Weights, core::FileUse::Directly),
        misc(app, app.Misc, core::FileUse::Directly);
    core::FramedTransaction framed(app);
    if (framed.begin({&app.Team, &app.Results, &app.xRef, &app.Misc, &app.Weights}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "Results", "Update");
        return false;
    }
    StepFiles files(app, run.probe);
    zeroed.clear();
    int e = ResetWeights(files, run);
    if (e == kf::Ok) e = ReadyToEnterResults(files);
    if (e == kf::Ok) e = ZeroAdjustments(files, zeroed);
    if (e == kf::Ok) {
        e = files.commit();
        framed.abandon();  // committed, or rolled back by the layer
    }
    if (e == kf::Ok) return true;
    // Every failure after the transaction began ends here. The list is emptied too, since after
    // the rollback the teams still have their adjustments.
    framed.abandon();
    files.rollBack();
    zeroed.clear();
    app.Misc.rec = tourney;
    app.Weights.rec = current;
    core::ShowStandardMessageFor(app, 15, files.failure() ? files.failure()->label : "Results");
    return false;
}

}  // namespace results
