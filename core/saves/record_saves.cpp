/*
 * Binds the generic put, delete and cascade templates to the application's own data files. A save
 * puts the file's buffer and, where a weight class or team key no longer equals its snapshot,
 * rewrites the old key in the dependent wrestlers; a delete removes the dependents first and the
 * record last. The buffers and snapshots in App are the shared state: a snapshot must be taken
 * before the key is edited, and nothing here refreshes it after a save.
 */
#include "core/saves/record_saves.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/record_routines.h"

#include <functional>

namespace core {

// ---- snapshots ---------------------------------------------------------------------------

void SnapWeightKey(App& app) { app.WeightKeySnapshot = app.Weights.rec.CLASS.str(); }
void SnapTeamKey(App& app) { app.TeamKeySnapshot = app.Team.rec.ABBRV.str(); }
void SnapImportTeamKey(App& app) { app.ImportTeamKeySnapshot = app.Imp_Team.rec.ABBRV.str(); }

// ---- cascades ----------------------------------------------------------------------------

kf::Byte DeleteWrestlersOfWeight(App& app)
{
    // CLASS comes from the Weights buffer, not the snapshot: under DeleteWeightRecord the record
    // has just been reread, so an unsaved edit of the class cannot turn the delete on other
    // wrestlers. The walk overwrites whatever the wrestlers buffer held.
    return deleteIn(app, app.wrestlers, records::WRS_WEIGHTKEY, &records::WrestlerLayout::WEIGHT,
                    app.Weights.rec.CLASS.str(), "wrestlers");
}

kf::Byte DeleteWrestlersOfTeam(App& app)
{
    return deleteIn(app, app.wrestlers, records::WRS_TEAMKEY, &records::WrestlerLayout::TEAM, app.Team.rec.ABBRV.str(),
                    "wrestlers");
}

kf::Byte DeleteImportWrestlersOfTeam(App& app)
{
    // The member pointer names the base record; it fits Imp_Wrs because ImpWrestlerLayout derives
    // from WrestlerLayout.
    return deleteIn(app, app.Imp_Wrs, records::I_WRS_TEAMKEY, &records::WrestlerLayout::TEAM, app.Imp_Team.rec.ABBRV.str(),
                    "Imp_Wrs");
}

kf::Byte RenameWeightInWrestlers(App& app)
{
    return renameIn(app, app.wrestlers, records::WRS_WEIGHTKEY, &records::WrestlerLayout::WEIGHT, app.WeightKeySnapshot,
                    app.Weights.rec.CLASS.str(), "wrestlers");
}

kf::Byte RenameTeamInWrestlers(App& app)
{
    // Matching ignores case: with snapshot "ABC" and buffer "XYZ", wrestlers stored under "abc"
    // become "XYZ" too. The key is optional, so wrestlers with a blank team are not in it and a
    // blank snapshot renames none.
    return renameIn(app, app.wrestlers, records::WRS_TEAMKEY, &records::WrestlerLayout::TEAM, app.TeamKeySnapshot,
                    app.Team.rec.ABBRV.str(), "wrestlers");
}

kf::Byte RenameImportTeamInImportWrestlers(App& app)
{
    return renameIn(app, app.Imp_Wrs, records::I_WRS_TEAMKEY, &records::WrestlerLayout::TEAM, app.ImportTeamKeySnapshot,
                    app.Imp_Team.rec.ABBRV.str(), "Imp_Wrs");
}

// ---- saves -------------------------------------------------------------------------------

kf::Byte UpdateWrestlerRecord(App& app, kf::Byte showRecall)
{
    // The empty list means that no transaction is framed here: the single put stands by itself.
    return saveCurrent(app, app.wrestlers, "wrestlers", showRecall, {});
}

kf::Byte UpdateWeightRecord(App& app, kf::Byte showRecall)
{
    // Declared before the call, so wrestlers stays in use until the transaction inside saveCurrent
    // has ended.
    FileUse wrestlers(app, app.wrestlers);
    // With the class unchanged there is nothing to carry, so a plain put is enough.
    if (app.Weights.rec.CLASS == app.WeightKeySnapshot) return saveCurrent(app, app.Weights, "Weights", showRecall, {});
    return saveCurrent(app, app.Weights, "Weights", showRecall, {&app.Weights, &app.wrestlers},
                       [&] { return RenameWeightInWrestlers(app); });
}

kf::Byte UpdateTeamRecord(App& app, kf::Byte showRecall)
{
    FileUse wrestlers(app, app.wrestlers);
    if (app.Team.rec.ABBRV == app.TeamKeySnapshot) return saveCurrent(app, app.Team, "Team", showRecall, {});
    return saveCurrent(app, app.Team, "Team", showRecall, {&app.Team, &app.wrestlers},
                       [&] { return RenameTeamInWrestlers(app); });
}

kf::Byte UpdateMiscRecord(App& app, kf::Byte showRecall)
{
    return saveCurrent(app, app.Misc, "Misc", showRecall, {});
}

kf::Byte UpdatePhotoRecord(App& app, kf::Byte showRecall)
{
    return saveCurrent(app, app.Photos, "Photos", showRecall, {&app.Photos});
}

kf::Byte UpdateImportWrestlerRecord(App& app, kf::Byte showRecall)
{
    return saveCurrent(app, app.Imp_Wrs, "Imp_Wrs", showRecall, {&app.Imp_Wrs});
}

kf::Byte UpdateImportTeamRecord(App& app, kf::Byte showRecall)
{
    FileUse importWrestlers(app, app.Imp_Wrs);
    // The key test sits inside the carry, so both files are in the transaction even when the
    // abbreviation is unchanged; returning 0 lets the commit go ahead.
    return saveCurrent(app, app.Imp_Team, "Imp_Team", showRecall, {&app.Imp_Team, &app.Imp_Wrs}, [&]() -> kf::Byte {
        if (app.Imp_Team.rec.ABBRV == app.ImportTeamKeySnapshot) return 0;
        return RenameImportTeamInImportWrestlers(app);
    });
}

kf::Byte UpdateBoutCardRecord(App& app, kf::Byte showRecall)
{
    return saveCurrent(app, app.BoutCard, "BoutCard", showRecall, {&app.BoutCard});
}

// ---- deletes -----------------------------------------------------------------------------

kf::Byte DeleteWeightRecord(App& app)
{
    FileUse wrestlers(app, app.wrestlers);
    // The wrestlers go first; if the erase of the weight class then fails, the rollback brings
    // them back.
    return deleteCurrent(app, app.Weights, "Weights", {&app.Weights, &app.wrestlers}, [&] { return DeleteWrestlersOfWeight(app); });
}

kf::Byte DeleteTeamRecord(App& app)
{
    FileUse wrestlers(app, app.wrestlers);
    return deleteCurrent(app, app.Team, "Team", {&app.Team, &app.wrestlers}, [&] { return DeleteWrestlersOfTeam(app); });
}

kf::Byte DeleteMiscRecord(App& app)
{
    return deleteCurrent(app, app.Misc, "Misc", {&app.Misc});
}

kf::Byte DeletePhotoRecord(App& app)
{
    return deleteCurrent(app, app.Photos, "Photos", {&app.Photos});
}

kf::Byte DeleteImportWrestlerRecord(App& app)
{
    return deleteCurrent(app, app.Imp_Wrs, "Imp_Wrs", {&app.Imp_Wrs});
}

kf::Byte DeleteImportTeamRecord(App& app)
{
    FileUse importWrestlers(app, app.Imp_Wrs);
    return deleteCurrent(app, app.Imp_Team, "Imp_Team", {&app.Imp_Team, &app.Imp_Wrs},
                         [&] { return DeleteImportWrestlersOfTeam(app); });
}

// ---- saves that carry further -------------------------------------------------------------

kf::Byte UpdateTeamRecordWith(App& app, kf::Byte showRecall, const std::vector<kf::FileBase*>& files,
                              const std::function<kf::Byte()>& carry)
{
    // There is no snapshot test here: carry runs after every successful put, so a changed
    // abbreviation reaches the wrestlers only if carry takes it there.
    return saveCurrent(app, app.Team, "Team", showRecall, files, carry);
}

kf::Byte UpdateWrestlerRecordWith(App& app, kf::Byte showRecall, const std::vector<kf::FileBase*>& files,
                                  const std::function<kf::Byte()>& carry)
{
    return saveCurrent(app, app.wrestlers, "wrestlers", showRecall, files, carry);
}

}  // namespace core
