#include "core/saves/record_saves.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/saves/framed_transaction.h"

#include <functional>

namespace core {
namespace {

constexpr std::chrono::seconds transactionWait{2};

// The positions of the records whose `field` equals value without regard to case, found
// through `key`. false (after message 35) when the walk fails.
template <class R, class Field>
bool collectMatching(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& value,
                     const char* label, std::vector<kf::FileBase::Position>& found)
{
    file.clearBuffer();
    file.rec.*field = value;
    int e = file.setFrom(key);
    while (e == kf::Ok) {
        e = file.next();
        if (e != kf::Ok) break;
        if (!kf::equalsNoCase((file.rec.*field).view(), value)) return true;
        found.push_back(file.position());
    }
    if (e == kf::NoRecord) return true;
    SaveFileError(app);
    ShowStandardMessageFor(app, 35, label);
    return false;
}

// Rewrites `field` of every record whose value is `from` (a rename cascade).
template <class R, class Field>
kf::Byte renameIn(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& from,
                  const std::string& to, const char* label)
{
    std::vector<kf::FileBase::Position> found;
    if (!collectMatching(app, file, key, field, from, label, found)) return 1;
    for (kf::FileBase::Position p : found) {
        if (file.getAt(p) != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 35, label);
            return 1;
        }
        file.rec.*field = to;
        if (file.put() != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 15, label);
            return 1;
        }
    }
    return 0;
}

// Deletes every record whose `field` is `value` (a delete cascade).
template <class R, class Field>
kf::Byte deleteIn(App& app, DataFile<R>& file, const kf::KeyDecl& key, Field field, const std::string& value,
                  const char* label)
{
    std::vector<kf::FileBase::Position> found;
    if (!collectMatching(app, file, key, field, value, label, found)) return 1;
    for (kf::FileBase::Position p : found) {
        if (file.getAt(p) != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 35, label);
            return 1;
        }
        if (file.erase() != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessageFor(app, 17, label);
            return 1;
        }
    }
    return 0;
}

// Puts the buffer of `file`. With transaction files, the put and `carry` (a cascade) run in
// one transaction, so a failure leaves every file as it was.
template <class R>
kf::Byte saveCurrent(App& app, DataFile<R>& file, const char* label, kf::Byte showRecall,
                     const std::vector<kf::FileBase*>& transaction, const std::function<kf::Byte()>& carry = {})
{
    FramedTransaction framed(app);
    if (!transaction.empty() && framed.begin(transaction, transactionWait) != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessage(app, 34, label, "Update");
        return SaveFailed;
    }
    const kf::FileBase::Position position = file.position();
    if (file.put() != kf::Ok) {
        SaveFileError(app);
        framed.abandon();  // the reread below must see the stored record, outside any transaction
        if (app.keptError.code == kf::Changed) {
            if (showRecall == 1)
                ShowStandardMessagePlain(app, 38);
            else
                ShowStandardMessageFor(app, 15, "Record Changed by Another Station");
            file.watch();
            if (file.getAt(position) != kf::Ok) {
                SaveFileError(app);
                ShowStandardMessageFor(app, 35, label);
                return SaveFailed;
            }
            return SaveConflict;
        }
        ShowStandardMessageFor(app, 15, label);
        return SaveFailed;
    }
    if (carry && carry() != 0) return SaveFailed;
    if (framed.commit() != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessageFor(app, 15, label);
        return SaveFailed;
    }
    return RecordSaved;
}

// Deletes the current record, rereading it by its record position first, with its cascade,
// all in one transaction.
template <class R>
kf::Byte deleteCurrent(App& app, DataFile<R>& file, const char* label, const std::vector<kf::FileBase*>& transaction,
                       const std::function<kf::Byte()>& cascade = {})
{
    const kf::FileBase::Position position = file.position();
    FramedTransaction framed(app);
    if (framed.begin(transaction, transactionWait) != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessage(app, 34, label, "Delete");
        return DeleteFailed;
    }
    if (file.getAt(position) != kf::Ok) {
        SaveFileError(app);
        framed.abandon();
        ShowStandardMessageFor(app, 35, label);
        return DeleteFailed;
    }
    if (cascade && cascade() != 0) return DeleteFailed;
    if (file.erase() != kf::Ok) {
        SaveFileError(app);
        framed.abandon();
        ShowStandardMessageFor(app, 17, label);
        return DeleteFailed;
    }
    if (framed.commit() != kf::Ok) {
        SaveFileError(app);
        ShowStandardMessageFor(app, 17, label);
        return DeleteFailed;
    }
    return RecordDeleted;
}

}  // namespace

// ---- snapshots ---------------------------------------------------------------------------

void SnapWeightKey(App& app) { app.WeightKeySnapshot = app.Weights.rec.CLASS.str(); }
void SnapTeamKey(App& app) { app.TeamKeySnapshot = app.Team.rec.ABBRV.str(); }
void SnapImportTeamKey(App& app) { app.ImportTeamKeySnapshot = app.Imp_Team.rec.ABBRV.str(); }

// ---- cascades ----------------------------------------------------------------------------

kf::Byte DeleteWrestlersOfWeight(App& app)
{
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
    return saveCurrent(app, app.wrestlers, "wrestlers", showRecall, {});
}

kf::Byte UpdateWeightRecord(App& app, kf::Byte showRecall)
{
    FileUse wrestlers(app, app.wrestlers);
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

kf::Byte UpdateResultRecord(App& app, kf::Byte showRecall)
{
    return saveCurrent(app, app.Results, "Results", showRecall, {});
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
    return saveCurrent(app, app.Team, "Team", showRecall, files, carry);
}

kf::Byte UpdateWrestlerRecordWith(App& app, kf::Byte showRecall, const std::vector<kf::FileBase*>& files,
                                  const std::function<kf::Byte()>& carry)
{
    return saveCurrent(app, app.wrestlers, "wrestlers", showRecall, files, carry);
}

}  // namespace core
