#include "entries/guard/roster_change_guard.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/lookups/weight_results.h"

namespace entries {
namespace {

using records::SeedState::MustReseed;
using records::SeedState::Seeded;
using records::TourneyStatus::EnteringResults;
using records::TourneyStatus::OpenNotFullySetup;
using records::TourneyStatus::ReadyToEnterResults;

void ShowMustRestart(core::App& app)
{
    app.rt.message("Must Restart", "This weight must be restarted|Before you can proceed!", ui::Icon::Exclamation, ui::Ok,
                   ui::Ok);
}

// OK goes on; Cancel, the default, and the close box leave everything as it was.
bool AgreesToReseed(core::App& app)
{
    return app.rt.message("Must Reseed", "If you proceed then you must reseed this weight!", ui::Icon::Exclamation,
                          ui::Ok | ui::Cancel, ui::Cancel) == ui::Ok;
}

// The weight class of the wrestler in the buffer made current. A class that is not on file
// has no seeding to protect; any other failed read is reported.
bool LoadWrestlerWeight(core::App& app)
{
    core::FileUse weights(app, app.Weights);
    const std::string weight = app.wrestlers.rec.WEIGHT.str();
    app.Weights.rec.CLASS = weight;
    const int e = app.Weights.get(records::WT_WEIGHTKEY);
    if (e == kf::Ok) return true;
    if (e == kf::NotFound) {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = weight;
        return true;
    }
    core::ShowRetrievalError(app, "Weights");
    return false;
}

// The record rewritten as a bye in place (so the slots that point to it show the bye), its
// weight class marked for reseeding when it was seeded, and the tournament back at status 1:
// one transaction, so a failed write leaves the three files and their buffers as they were.
bool ClearWrestlerToBye(core::App& app, kf::Byte clearTeam)
{
    const records::WrestlerLayout wrestlerBefore = app.wrestlers.rec;
    const records::Weights weightBefore = app.Weights.rec;
    const records::Misc miscBefore = app.Misc.rec;
    core::FileUse wrestlers(app, app.wrestlers);
    core::FileUse weights(app, app.Weights);
    core::FileUse misc(app, app.Misc);
    auto failed = [&](const char* label) {
        core::SaveFileError(app);  // rolls the transaction back
        core::ShowStandardMessageFor(app, 15, label);
        app.wrestlers.rec = wrestlerBefore;
        app.Weights.rec = weightBefore;
        app.Misc.rec = miscBefore;
        return false;
    };

    records::WrestlerLayout& w = app.wrestlers.rec;
    w.NAME = records::ByeName;
    w.SCORER = 1;
    w.COMMENT.clear();
    w.YEAR.clear();
    w.PICTUREFILENAME.clear();
    for (kf::Byte& count : w.WINLOSE) count = 0;
    w.WINLOSEPCT = {};
    if (clearTeam == 1) w.TEAM.clear();

    if (app.session.beginTransaction({&app.wrestlers, &app.Weights, &app.Misc}) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessage(app, 34, "wrestlers", "Update");
        app.wrestlers.rec = wrestlerBefore;
        return false;
    }
    if (app.wrestlers.put() != kf::Ok) return failed("wrestlers");

    app.Weights.rec.CLASS = w.WEIGHT;
    int e = app.Weights.get(records::WT_WEIGHTKEY);
    if (e == kf::Ok && app.Weights.rec.HASSEEDED == Seeded) {
        app.Weights.rec.HASSEEDED = MustReseed;
        e = app.Weights.put();
    }
    if (e != kf::Ok && e != kf::NotFound) return failed("Weights");

    if (app.Misc.getAt(app.OpenTourneyPointer) != kf::Ok) return failed("Misc");
    app.Misc.rec.STATUS = OpenNotFullySetup;
    if (app.Misc.put() != kf::Ok) return failed("Misc");

    if (app.session.commit() != kf::Ok) return failed("wrestlers");
    return true;
}

}  // namespace

kf::Byte CheckWeightChangeAllowed(core::App& app)
{
    const kf::Byte status = app.Misc.rec.STATUS;
    if (status >= EnteringResults) {
        ShowMustRestart(app);
        return ChangeRefused;
    }
    // A restart of another class, or a reseed asked for elsewhere, lowers the status while this
    // class keeps its results: its own bouts decide.
    switch (core::WeightResultsOf(app, app.Weights.rec.CLASS.view())) {
    case core::WeightResults::Held: ShowMustRestart(app); return ChangeRefused;
    case core::WeightResults::Unreadable: return ChangeRefused;
    case core::WeightResults::None: break;
    }
    if (status == ReadyToEnterResults || app.Weights.rec.HASSEEDED == Seeded)
        return AgreesToReseed(app) ? ChangeMustReseed : ChangeRefused;
    return ChangeFree;
}

kf::Byte MakeWrestlerBye(core::App& app, kf::Byte clearTeam)
{
    app.ResponseCode = core::RequestCancelled;
    if (!LoadWrestlerWeight(app)) return ChangeRefused;
    const kf::Byte verdict = CheckWeightChangeAllowed(app);
    if (verdict == ChangeRefused || !ClearWrestlerToBye(app, clearTeam)) return ChangeRefused;
    app.ResponseCode = core::RequestCompleted;
    return verdict;
}

}  // namespace entries
