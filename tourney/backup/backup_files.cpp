/*
 * Supports backing up and restoring a tournament's files: it names the files to copy, records
 * which were missing, locks the folders and words the messages. Constant tables give the shared
 * files and the per-tournament files, the latter in one order for backup and another for restore.
 * An interrupted copy is finished through the core copy layer, and its outcome is turned into text
 * here, with "|" between message lines. Functions that close or rename the App's file objects
 * change state the whole program shares, so EndWithNoTourneyOpen is there to bring that state back
 * to "no tournament open".
 */
#include "tourney/backup/backup_files.h"

#include "core/app/standard_messages.h"
#include "textfile/textfile.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace tourney {

namespace {

// Each lambda picks the file object out of the App it is handed, so the table can be constant and
// hold no pointer to a particular App.
const std::array kSharedFiles = std::to_array<SharedBackupFile>({
    {[](core::App& a) -> kf::FileBase& { return a.Formats; }, "formats.TPS", "Formats", "Formats", false},
    {[](core::App& a) -> kf::FileBase& { return a.Imp_Team; }, "ImpTeam.TPS", "Import Teams", "Import Team", true},
    {[](core::App& a) -> kf::FileBase& { return a.Imp_Wrs; }, "ImpWrs.TPS", "Import Wrestlers", "Import Wrestlers", true},
    {[](core::App& a) -> kf::FileBase& { return a.BoutCard; }, "boutcard.TPS", "BoutCard", "BoutCard", false},
    {[](core::App& a) -> kf::FileBase& { return a.Misc; }, "misc.TPS", "MISC", "MISC", false},
});

const std::array kTourneyFilesBackupOrder = std::to_array<TourneyBackupFile>({
    {"wt", "Weights"},
    {"tm", "Team"},
    {"xr", "xRef"},
    {"rtl", "Results"},
    {"wrs", "Wrestlers"},
});

// Holds the same five stems as the backup order, arranged differently. A stem added to one table
// must be added to the other, or it would be backed up and not restored, or the reverse.
const std::array kTourneyFilesRestoreOrder = std::to_array<TourneyBackupFile>({
    {"rtl", "Results"},
    {"wrs", "Wrestlers"},
    {"wt", "Weights"},
    {"tm", "Team"},
    {"xr", "xRef"},
});

// Written as the first line of the record and skipped on reading by exact comparison. If the
// wording changes, the heading of a record written earlier is read as a file name.
const char* const kMissingFilesHeading = "Files missing from the data folder when it was backed up:";

// The text layer's codes are the keyed-file layer's, so its failures are shown as a copy's are.
kf::Error keyedFileError(const tf::Error& e) { return kf::Error{e.code, e.text, e.fileCode, e.fileText, {}}; }

}  // namespace

// The spans view constant tables that last as long as the program, so callers may keep them.
std::span<const SharedBackupFile> SharedBackupFiles() { return kSharedFiles; }
std::span<const TourneyBackupFile> TourneyFilesInBackupOrder() { return kTourneyFilesBackupOrder; }
std::span<const TourneyBackupFile> TourneyFilesInRestoreOrder() { return kTourneyFilesRestoreOrder; }

std::string TourneyBackupName(const core::App& app, const TourneyBackupFile& f, short number)
{
    return core::TourneyFilePath(app, f.stem, number).filename().string();
}

std::string TourneyBackupText(const TourneyBackupFile& f, short number)
{
    char nnn[16];
    // Pads to at least three digits: stem "rtl" with number 7 gives "Results-007", and 1234 stays
    // "1234". The longest short, "-32768", fits the buffer easily.
    std::snprintf(nnn, sizeof nnn, "%03d", number);
    return std::string(f.text) + "-" + nnn;
}

// Borrows app.Misc to read another file, so on return it is closed and still named miscFile; a
// caller must set its name again before using the program's own file. After a failed read, false
// is returned and the lists keep what was read up to then.
bool ReadTourneyNumbers(core::App& app, const std::filesystem::path& miscFile, std::vector<short>& numbers,
                        std::vector<std::string>* names)
{
    numbers.clear();
    if (names) names->clear();
    // The object may be open on the program's own file, so it is closed and its use count cleared
    // before it gets another name.
    app.Misc.close();
    app.Misc.useCount = 0;
    app.Misc.setName(miscFile);
    // Read only: the file may be a backup on read-only media, or in use by another program.
    if (app.Misc.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return false;
    // The code from set() or the latest next() ends the loop. NoRecord is the normal end, so an
    // empty file gives true and empty lists, and any other code is a failure.
    int code = app.Misc.set();
    while (code == kf::Ok && (code = app.Misc.next()) == kf::Ok) {
        numbers.push_back(app.Misc.rec.TOURNEYNUM);
        if (names) names->push_back(app.Misc.rec.NAME.str());
    }
    // Taken before close(), which could replace the session's error, and put back with fail() so
    // the caller sees why the read stopped.
    const kf::Error error = app.session.error();
    app.Misc.close();
    if (code == kf::NoRecord) return true;
    app.session.fail(error);
    return false;
}

// The record is a heading followed by one file name per line, the form ReadMissingFilesRecord
// expects. The error is set only when false is returned.
bool WriteMissingFilesRecord(const std::filesystem::path& file, const std::vector<std::string>& missing,
                             kf::Error& error)
{
    tf::TextFile record;
    record.setName(file);
    // Written whole and durable or not at all (the text layer's create and close), so the
    // commit moves it in with the copies.
    if (record.create() == tf::Ok) {
        // A failed line is reported again by close().
        static_cast<void>(record.add(kMissingFilesHeading));  // for whoever opens the folder
        for (const std::string& name : missing) static_cast<void>(record.add(name));
        if (record.close() == tf::Ok) return true;
    }
    error = keyedFileError(record.error());
    return false;
}

// Names are returned in lower case, so a lookup must pass its name through LowerFileName first.
// Only reaching the end of the file counts as success; after a failure the set may hold part of
// the list.
bool ReadMissingFilesRecord(const std::filesystem::path& file, std::set<std::string>& lowerNames, kf::Error& error)
{
    lowerNames.clear();
    tf::TextFile record;
    record.setName(file);
    int code = record.open();
    while (code == tf::Ok && (code = record.next()) == tf::Ok)
        if (record.line != kMissingFilesHeading) lowerNames.insert(LowerFileName(record.line));
    if (code != tf::NoRecord) error = keyedFileError(record.error());
    static_cast<void>(record.close());  // closing after reading cannot fail
    return code == tf::NoRecord;
}

std::string LowerFileName(const std::string& name)
{
    std::string lower = name;
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    // Bytes are converted one at a time, so multi-byte letters are not folded as letters.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::filesystem::path ChooseBackupFolder(core::App& app, const std::string& title)
{
    // Made when missing, so the dialog opens where backups belong; if it cannot be made the
    // dialog starts elsewhere and the user picks the folder all the same.
    const std::filesystem::path start = app.ProgramFolder / "backup";
    static_cast<void>(kf::makeFolders(start));
    // An empty path means that no folder was chosen.
    return app.rt.chooseFolder(ui::FolderDialog{title, start}).value_or(std::filesystem::path());
}

void CloseBackedUpFiles(core::App& app)
{
    // Generic because the files have different types. Clearing the count drops every outstanding
    // use at once, so code that had a file open must open it again.
    auto close = [](auto& file) {
        file.close();
        file.useCount = 0;
    };
    close(app.Results);
    close(app.wrestlers);
    close(app.Weights);
    close(app.Team);
    close(app.xRef);
    close(app.BoutCard);
    close(app.Misc);
    close(app.Formats);
    close(app.Imp_Team);
    close(app.Imp_Wrs);
}

// The cleared record and the zero OpenTourneyPointer go together; FinishInterruptedRestore reads
// that pointer to tell whether a tournament was open.
void EndWithNoTourneyOpen(core::App& app)
{
    app.Misc.close();
    app.Misc.useCount = 0;
    app.Misc.clearBuffer();  // MIS:STATUS 0: no tournament open
    app.Misc.rec.NAME = "Untitled";
    app.OpenTourneyPointer = 0;
    app.ShownTourneyName = "x";  // the frame's title check then shows "[Untitled]"
    core::SetSharedFileNames(app);
}

// Builds a block to append to a message: heading "Lost:" with a.TPS and b.TPS gives "|Lost:|a.TPS,
// b.TPS". An empty list gives an empty string, so callers can append it without a test.
std::string MissingFilesText(const std::string& heading, const std::vector<std::string>& missing)
{
    if (missing.empty()) return {};
    std::string text = "|" + heading + "|";
    for (std::size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? "" : ", ") + missing[i];
    return text;
}

std::string CopyFailureText(core::App& app, const core::CopyFailure& failure)
{
    const kf::Error& e = failure.error;
    // The text is made through the App's kept error, so whatever was kept there before is
    // overwritten.
    app.keptError = core::KeptError{e.code, e.text, e.fileCode, e.fileText};
    std::string text = core::TakeErrorText(app) + "|" + std::string(kf::clip(failure.file.string()));
    if (!failure.keptIn.empty()) text += "|" + core::KeptFilesText(failure);
    return text;
}

void ShowCopyFailure(core::App& app, const core::CopyFailure& failure)
{
    app.rt.message("E R R O R", CopyFailureText(app, failure), ui::Icon::Exclamation, ui::Ok, ui::Ok);
}

std::string UnfinishedCopyText(core::App& app, const std::string& copy, const std::filesystem::path& folder,
                               const core::CopyFailure& failure)
{
    return "A " + copy + " into " + folder.string() + " was interrupted and cannot be finished:|" +
           CopyFailureText(app, failure);
}

bool FinishInterruptedBackup(core::App& app, const std::filesystem::path& folder)
{
    core::CopyFailure failure;
    if (core::FinishInterruptedCopy(app.session, folder, failure)) return true;
    app.rt.beep();
    app.rt.message("E R R O R", UnfinishedCopyText(app, "backup", folder, failure), ui::Icon::Exclamation, ui::Ok,
                   ui::Ok);
    return false;
}

// True only when the data folder had no commit pending. Even a successful finish returns false,
// because the files were closed and the tournament with them, so the caller must not carry on with
// what it was doing.
bool FinishInterruptedRestore(core::App& app)
{
    const std::filesystem::path data = app.dataFolder();
    const core::CommitState state = core::CommitStateOf(data);
    if (state == core::CommitState::None) return true;
    // Read before the finish, as a fallback for the case where the finish reports no task name.
    const std::string task = core::CommitTaskOf(data);
    const std::string what = task == "restore" ? "A restore into " : "A " + task + " in ";
    app.rt.beep();
    // Returns before any file is closed, so a tournament open on this station stays open while
    // another station works.
    if (state == core::CommitState::UnderWay) {
        app.rt.message("N O T I C E",
                       what + data.string() + " is under way on another station.|Try again when it has finished.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    // Must be read before EndWithNoTourneyOpen sets the pointer to zero.
    const bool wasOpen = app.OpenTourneyPointer != 0;
    // This station's own handles are let go first, since the finish may replace or put back these
    // very files.
    CloseBackedUpFiles(app);
    core::InterruptedCommit found;
    core::CopyFailure failure;
    const bool finished = core::FinishInterruptedCopy(app.session, data, failure, &found);
    // Runs whether or not the finish succeeded, because the files are closed in both cases.
    EndWithNoTourneyOpen(app);
    if (found.task.empty()) found.task = task;
    if (!finished) {
        app.rt.message("E R R O R",
                       what + data.string() + " was interrupted and cannot be finished now:|" +
                           CopyFailureText(app, failure) +
                           "|Close the program on every station, then start it again: the start finishes it.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    }
    std::string text = FinishedCommitText(found, data);
    if (wasOpen) text += "|The tournament was closed: open it again.";
    app.rt.message("N O T I C E", text, ui::Icon::Exclamation, ui::Ok, ui::Ok);
    return false;
}

// A backup holds the data folder shared and the backup folder exclusively; a restore does the
// reverse. When false is returned after the first lock was taken, that lock stays in the caller's
// object.
bool HoldBackupFolders(core::App& app, const std::filesystem::path& backupFolder, bool restoring,
                       core::FolderLock& data, core::FolderLock& backup)
{
    // The reader shares its folder with other readers; the writer has its own alone. A folder
    // that cannot be opened is left to the steps that read or write it, which tell why.
    auto hold = [&](core::FolderLock& lock, const std::filesystem::path& folder, bool writing) {
        bool busy = false;
        int osError = 0;
        if (lock.acquire(folder, writing ? core::FolderLock::Exclusive : core::FolderLock::Shared, busy, osError) ||
            !busy)
            return true;
        app.rt.beep();
        app.rt.message("E R R O R",
                       "Another station is backing up or restoring with " + folder.string() +
                           ".|Try again when it has finished.",
                       ui::Icon::Exclamation, ui::Ok, ui::Ok);
        return false;
    };
    // The backup's folder is durable before anything is copied into it, so "Backed Up" never
    // stands for files whose folder a power cut can take.
    if (int e = restoring ? 0 : kf::makeFolders(backupFolder); e != 0) {
        ShowCopyFailure(
            app, {kf::Error{kf::FileSystem, kf::codeText(kf::FileSystem), e, std::strerror(e), {}}, backupFolder, {}});
        return false;
    }
    if (!hold(data, app.dataFolder(), restoring)) return false;
    // One folder for both (a backup into the data folder itself) is held once.
    std::error_code ec;
    // A second, exclusive request on the same folder could clash with the shared one just taken.
    // If the comparison itself fails it yields false, and the folders are treated as different.
    if (std::filesystem::equivalent(backupFolder, app.dataFolder(), ec)) return true;
    return hold(backup, backupFolder, !restoring);
}

// Lost files are tested first, as that message names them and also says the copy was undone. With
// neither lost files nor an undo, the copy was completed.
std::string FinishedCommitText(const core::InterruptedCommit& found, const std::filesystem::path& folder)
{
    const std::string what = found.task == "restore" ? "A restore into " : "A " + found.task + " in ";
    if (!found.lost.empty())
        return what + folder.string() + " was interrupted and could not be finished:" +
               MissingFilesText("These files it was putting in place were lost:", found.lost) +
               "|It was undone: the folder holds what it held before.";
    if (found.undone)
        return what + folder.string() + " was interrupted while it put back the files it had replaced.|" +
               "They are all back: the folder holds what it held before.";
    return what + folder.string() + " was interrupted.|It has now been finished" +
           (found.task == "restore" ? ": every file it was putting in place is there." : ".");
}

// The window is shown as soon as it is constructed, with no cancel button and no bar, so show()
// only has to change its text.
BackupWindow::BackupWindow(ui::Runtime& rt)
    : window_(rt, "Backing up files ...", "",
              ui::ProgressWindow::Options{.cancel = false, .bar = false, .textWidth = 30})
{
    window_.open();
    window_.display();
}

void BackupWindow::show(const std::string& text)
{
    window_.setText(text);
    window_.display();
}

}  // namespace tourney
