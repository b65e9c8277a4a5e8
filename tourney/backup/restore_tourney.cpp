#include "tourney/backup/restore_tourney.h"

#include "tourney/backup/backup_files.h"

#include <regex>
#include <set>

namespace tourney {

namespace {

struct RestoreCopy {
    std::string text;
    std::filesystem::path from;
    std::string name;  // in the data folder
};

// "wt002.TPS, xr002.TPS"
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
    return text;
}

bool refuse(core::App& app, const std::vector<std::string>& missing)
{
    app.rt.beep();
    std::string text = "Backup files do not exist at selected location";
    if (!missing.empty()) text += "|" + joined(missing) + (missing.size() == 1 ? " is missing" : " are missing");
    app.rt.message("E R R O R", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

// Every file the backup holds, in the order they are copied; false after a refusal. A backup
// that lacks a file of a tournament its own Misc lists (a copy cut off, a file taken out) is
// refused, naming what it lacks: restored, that tournament would lose the data folder's copy of
// the file and have none. A file the backup itself records as missing from the data folder when
// it was made is absent on purpose: its tournament comes back as the folder had it, and `absent`
// names the tournament with those files.
bool listCopies(core::App& app, const core::FolderNames& backup, std::vector<RestoreCopy>& copies,
                std::vector<std::string>& absent)
{
    for (const SharedBackupFile& f : SharedBackupFiles()) {
        const std::filesystem::path from = backup.find(f.backupName);
        if (!kf::Session::exists(from)) {
            if (f.onlyWhenPresent) continue;  // the data folder keeps its own pre-entry files
            return refuse(app, {f.backupName});
        }
        copies.push_back({std::string("Restoring: ") + f.restoringText, from, f.file(app).name().filename().string()});
    }
    std::vector<short> numbers;
    std::vector<std::string> tourneys;
    const std::filesystem::path misc = backup.find("MISC.TPS");
    const bool read = ReadTourneyNumbers(app, misc, numbers, &tourneys);
    core::SetSharedFileNames(app);
    if (!read) {
        ShowCopyFailure(app, {app.session.error(), misc, {}});
        return false;
    }
    std::set<std::string> recorded;
    if (const std::filesystem::path record = backup.find(MissingFilesRecord); kf::Session::exists(record)) {
        if (kf::Error error; !ReadMissingFilesRecord(record, recorded, error)) {
            ShowCopyFailure(app, {error, record, {}});
            return false;
        }
    }
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::vector<std::string> left;
        for (const TourneyBackupFile& f : TourneyFilesInRestoreOrder()) {
            const std::string name = TourneyBackupName(app, f, numbers[i]);
            const std::filesystem::path from = backup.find(name);
            if (!kf::Session::exists(from)) {
                (recorded.contains(LowerFileName(name)) ? left : missing).push_back(name);
                continue;
            }
            copies.push_back({"Restoring: " + TourneyBackupText(f, numbers[i]), from, name});
        }
        if (!left.empty()) absent.push_back(tourneys[i] + ": " + joined(left));
    }
    return missing.empty() || refuse(app, missing);
}

// The data folder's tournament files that the restored data does not hold: those of tournaments
// the restored Misc does not list. They go with the commit, so the
// folder holds what the backup held and nothing that belongs to no tournament.
std::vector<std::string> filesLeftOut(const core::App& app, const std::vector<RestoreCopy>& copies)
{
    static const std::regex tourneyFile(R"((wt|tm|xr|rtl|wrs)[0-9]{3}\.tps)", std::regex::icase);
    std::set<std::string> restored;
    for (const RestoreCopy& c : copies) restored.insert(c.name);
    std::vector<std::string> left;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(app.dataFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (std::regex_match(name, tourneyFile) && !restored.contains(name)) left.push_back(name);
    }
    return left;
}

bool restoreFrom(core::App& app, const std::filesystem::path& folder, BackupWindow& window,
                 std::vector<std::string>& absent)
{
    // A backup whose commit was cut off holds some files of the new backup and some of none:
    // read as it lies, it would restore neither backup.
    if (!FinishInterruptedBackup(app, folder)) return false;
    const core::FolderNames backup(folder);
    if (!backup.has("FORMATS.TPS")) return refuse(app, {});
    std::vector<RestoreCopy> copies;
    if (!listCopies(app, backup, copies, absent)) return false;
    // Staged inside the data folder: the data files are replaced together or not at all.
    core::StagedCopy staged(app.session, app.dataFolder(), "restore");
    bool done = staged.begin();
    for (const std::string& name : filesLeftOut(app, copies)) staged.leaveOut(name);
    for (std::size_t i = 0; done && i < copies.size(); ++i) {
        window.show(copies[i].text);
        done = staged.copy(copies[i].from, copies[i].name);
    }
    if (done && staged.commit()) return true;
    ShowCopyFailure(app, staged.failure());
    return false;
}

}  // namespace

void RestoreTourney(core::App& app)
{
    app.rt.beep();
    const std::string warning =
        "Restore will replace all current data|With data from a previous backup!|Do you wish to continue?";
    if (app.rt.message("W A R N I N G", warning, ui::Icon::Exclamation, ui::Ok | ui::Cancel, ui::Cancel) != ui::Ok)
        return;
    const std::filesystem::path folder = ChooseBackupFolder(app, "Location of Backup Data");
    bool restored = false;
    std::vector<std::string> absent;
    if (!folder.empty()) {
        BackupWindow window(app.rt);
        CloseBackedUpFiles(app);
        core::SetSharedFileNames(app);
        core::FolderLock data, backup;
        restored = HoldBackupFolders(app, folder, true, data, backup) && restoreFrom(app, folder, window, absent);
    }
    EndWithNoTourneyOpen(app);
    if (!restored) return;
    std::string text = "Tourney Restored from " + folder.string();
    if (!absent.empty())
        text += "|These tournaments were backed up without files that were missing from the data folder:";
    for (const std::string& line : absent) text += "|" + line;
    app.rt.message("Restored", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

}  // namespace tourney
