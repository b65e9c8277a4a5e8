/*
 * Carries a changed team abbreviation, or a wrestler's new team, into the bracket slots as part of
 * saving the record itself. Both saves first compare new with old and hand over to the plain
 * record save when nothing else has to change; otherwise they pass core a list of files and a
 * callback, whose nonzero result means the extra writes failed. The slot rewrites share one walker
 * that starts from whatever key value its caller has put in the xRef buffer. Everything travels
 * through the app's record buffers, so those must still hold the record being saved.
 */
#include "entries/saves/entry_saves.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/record_saves.h"

#include <vector>

namespace entries {
namespace {

using Position = kf::FileBase::Position;

// Rewrites X:TEAM of the slots found by walking `key` from the value `from` while `matches`
// holds; the positions are collected first, since the rewrite may move a slot in that key.
template <class Matches>
kf::Byte RetagSlots(core::App& app, const kf::KeyDecl& key, Matches matches, const std::string& team)
{
    std::vector<Position> found;
    // The walk starts at the key value in the xRef buffer and stops at the first slot that fails
    // `matches`, which relies on slots with the same key value standing next to each other.
    int e = app.xRef.setFrom(key);
    while (e == kf::Ok && (e = app.xRef.next()) == kf::Ok && matches(app.xRef.rec)) found.push_back(app.xRef.position());
    // NoRecord is the normal end of the key, and a failed match leaves e at Ok, so any other code
    // is a real read error.
    if (e != kf::Ok && e != kf::NoRecord) {
        core::ShowRetrievalError(app, "xRef");
        return 1;
    }
    // Each slot is read again in full, so the put changes nothing but TEAM. A failure halfway
    // leaves earlier slots already rewritten; undoing them is up to the transaction around the
    // call.
    for (Position p : found) {
        if (app.xRef.getAt(p) != kf::Ok) {
            core::ShowRetrievalError(app, "xRef");
            return 1;
        }
        app.xRef.rec.TEAM = team;
        if (app.xRef.put() != kf::Ok) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 15, "xRef");
            return 1;
        }
    }
    return 0;
}

kf::Byte MarkForReseed(core::App& app, ReseedMark mark)
{
    // This lookup replaces the Weights buffer, which is why SaveWrestlerEntry copies it
    // beforehand.
    app.Weights.rec.CLASS = app.wrestlers.rec.WEIGHT;
    int e = app.Weights.get(records::WT_WEIGHTKEY);
    if (e == kf::Ok) {
        app.Weights.rec.HASSEEDED = records::SeedState::MustReseed;
        e = app.Weights.put();
    }
    // NotFound passes: a weight without a class record has nothing to reseed, and the status is
    // still handled below.
    if (e != kf::Ok && e != kf::NotFound) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, "Weights");
        return 1;
    }
    // With the Above1 mark, a status of 1 or less returns here without a write, while 3 goes on
    // and becomes 1.
    if (mark == ReseedMark::WeightAndStatusAbove1 && app.Misc.rec.STATUS <= records::TourneyStatus::OpenNotFullySetup)
        return 0;
    if (app.Misc.getAt(app.OpenTourneyPointer) != kf::Ok) {
        core::ShowRetrievalError(app, "Misc");
        return 1;
    }
    app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
    if (app.Misc.put() != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 15, "Misc");
        return 1;
    }
    return 0;
}

}  // namespace

kf::Byte RenameTeamInSlots(core::App& app)
{
    const std::string from = app.TeamKeySnapshot;
    if (kf::clip(from).empty()) return 0;  // blank teams are not in the slots' team key
    app.xRef.clearBuffer();
    app.xRef.rec.TEAM = from;
    return RetagSlots(
        app, records::X_XTEAMKEY, [&](const records::XRef& x) { return kf::equalsNoCase(x.TEAM.view(), from); },
        app.Team.rec.ABBRV.str());
}

kf::Byte RetagWrestlerSlots(core::App& app)
{
    // Slots refer to a wrestler by his record position, so wrestlers must be positioned on the
    // record being saved.
    const kf::Long wrestler = kf::Long(app.wrestlers.position());
    app.xRef.clearBuffer();
    app.xRef.rec.WRSNUM = wrestler;
    return RetagSlots(
        app, records::X_XWRS, [&](const records::XRef& x) { return x.WRSNUM == wrestler; }, app.wrestlers.rec.TEAM.str());
}

kf::Byte SaveTeamEntry(core::App& app, kf::Byte showRecall)
{
    if (app.Team.rec.ABBRV == app.TeamKeySnapshot) return core::UpdateTeamRecord(app, showRecall);
    core::FileUse wrestlers(app, app.wrestlers);
    core::FileUse slots(app, app.xRef);
    return core::UpdateTeamRecordWith(app, showRecall, {&app.Team, &app.wrestlers, &app.xRef}, [&]() -> kf::Byte {
        // A failure among the wrestlers skips the slots and fails the whole save.
        if (core::RenameTeamInWrestlers(app) != 0) return 1;
        return RenameTeamInSlots(app);
    });
}

kf::Byte SaveWrestlerEntry(core::App& app, kf::Byte showRecall, const std::string& keptTeam, bool retagSlots,
                           ReseedMark mark)
{
    const bool retag = retagSlots && !(app.wrestlers.rec.TEAM == keptTeam);
    if (!retag && mark == ReseedMark::None) return core::UpdateWrestlerRecord(app, showRecall);

    const records::Weights weightBefore = app.Weights.rec;
    const records::Misc miscBefore = app.Misc.rec;
    core::FileUse slots(app, app.xRef);
    core::FileUse weights(app, app.Weights);
    core::FileUse misc(app, app.Misc);
    // Only files the callback will write join the transaction, so these conditions must stay in
    // step with those in the callback.
    std::vector<kf::FileBase*> files{&app.wrestlers};
    if (retag) files.push_back(&app.xRef);
    if (mark != ReseedMark::None) {
        files.push_back(&app.Weights);
        files.push_back(&app.Misc);
    }
    const kf::Byte result = core::UpdateWrestlerRecordWith(app, showRecall, files, [&]() -> kf::Byte {
        if (retag && RetagWrestlerSlots(app) != 0) return 1;
        if (mark != ReseedMark::None) return MarkForReseed(app, mark);
        return 0;
    });
    // After success the buffers keep the marked records, so the caller sees the new status at
    // once.
    if (result != core::RecordSaved) {
        app.Weights.rec = weightBefore;
        app.Misc.rec = miscBefore;
    }
    return result;
}

}  // namespace entries
