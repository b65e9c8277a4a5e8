#include "tourney/backup/backup_tourney.h"

#include "tourney/backup/backup_files.h"

namespace tourney {

namespace {

// Stages every file of the backup and puts them in place together; false after the failure
// was shown. An earlier backup in the folder stays whole when anything fails. A tournament's
// file missing from the data folder is left out (named in `missing`), and so is an earlier
// backup's copy of it, which would not match the rest; the backup records what it left out,
// in the same commit, so Restore tells it from a backup that is not whole.
bool copyBackup(core::App& app, const std::filesystem::path& folder, BackupWindow& window,
                std::vector<std::string>& missing)
{
    // The data are read whole, never half restored; the names are read from the earlier backup
    // whole, never from one whose commit was cut off.
    if (!FinishInterruptedRestore(app) || !FinishInterruptedBackup(app, folder)) return false;
    // An earlier backup may have been written with other letter cases: its files are replaced
    // under their own names, so the folder never holds two spellings of one file.
    const core::FolderNames names(folder);
    core::StagedCopy staged(app.session, folder, "backup");
    if (!staged.begin()) {
        ShowCopyFailure(app, staged.failure());
        return false;
    }
    auto copy = [&](const std::string& text, const std::filesystem::path& from, const std::string& backupName) {
        window.show("Saving: " + text);
        const std::string name = names.find(backupName).filename().string();
        if (staged.copy(from, name)) return true;
        ShowCopyFailure(app, staged.failure());
        return false;
    };
    // A data folder where no tournament was ever opened has no Misc yet: an empty one stands in.
    const std::filesystem::path dataMisc = app.Misc.name();
    if (!kf::Session::exists(dataMisc) && app.Misc.create() != kf::Ok) {
        ShowCopyFailure(app, {app.session.error(), dataMisc, {}});
        return false;
    }
    std::string miscName;
    for (const SharedBackupFile& f : SharedBackupFiles()) {
        const std::filesystem::path from = f.file(app).name();
        if (f.onlyWhenPresent && !kf::Session::exists(from)) continue;
        if (!copy(f.savingText, from, f.backupName)) return false;
        if (&f.file(app) == &app.Misc) miscName = names.find(f.backupName).filename().string();
    }
    // The tournaments are those of the Misc just copied: the backup is one picture of the data.
    std::vector<short> numbers;
    if (!ReadTourneyNumbers(app, staged.staged(miscName), numbers)) {
        ShowCopyFailure(app, {app.session.error(), dataMisc, {}});
        return false;
    }
    for (short n : numbers)
        for (const TourneyBackupFile& f : TourneyFilesInBackupOrder()) {
            const std::filesystem::path from = core::TourneyFilePath(app, f.stem, n);
            if (!kf::Session::exists(from)) {
                const std::string name = names.find(TourneyBackupName(app, f, n)).filename().string();
                missing.push_back(from.filename().string());
                staged.leaveOut(name);
                continue;
            }
            if (!copy(TourneyBackupText(f, n), from, TourneyBackupName(app, f, n))) return false;
        }
    // An earlier backup's record goes when nothing is left out: it would vouch for files this
    // backup should hold.
    const std::string recordName = names.find(MissingFilesRecord).filename().string();
    if (missing.empty()) {
        staged.leaveOut(recordName);
    } else if (kf::Error error; WriteMissingFilesRecord(staged.staged(recordName), missing, error)) {
        staged.adopt(recordName);
    } else {
        ShowCopyFailure(app, {error, folder / recordName, {}});
        return false;
    }
    if (staged.commit()) return true;
    ShowCopyFailure(app, staged.failure());
    return false;
}

}  // namespace

void BackupTourney(core::App& app)
{
    const std::filesystem::path folder = ChooseBackupFolder(app, "Select Backup Location");
    if (folder.empty()) return;
    bool backedUp = false;
    std::vector<std::string> missing;
    {
        BackupWindow window(app.rt);
        CloseBackedUpFiles(app);
        core::SetSharedFileNames(app);
        core::FolderLock data, backup;
        backedUp = HoldBackupFolders(app, folder, false, data, backup) && copyBackup(app, folder, window, missing);
        EndWithNoTourneyOpen(app);
    }
    if (!backedUp) return;
    const std::string text =
        "Tourney Backed up to " + folder.string() +
        MissingFilesText("These files are missing from the data folder and are not in the backup:", missing);
    app.rt.message("Backed Up", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace tourney
