// What backup and restore share: the files a backup holds with their names and texts, the
// small window that names the file being copied, and the state both leave behind.
#pragma once

#include "core/app/app.h"
#include "core/staged_copy/staged_copy.h"
#include "ui/progress_window.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace tourney {

// A shared data file of a backup. Its data-folder name is the one SetSharedFileNames gives.
struct SharedBackupFile {
    kf::FileBase& (*file)(core::App&);
    const char* backupName;     // as a backup writes it; looked up without regard to case
    const char* savingText;     // after "Saving: "
    const char* restoringText;  // after "Restoring: "
    bool onlyWhenPresent;       // the pre-entry files: a data folder or a backup may have none
};
std::span<const SharedBackupFile> SharedBackupFiles();

// One of the five files of every tournament: stem & NNN & ".TPS" in both folders.
struct TourneyBackupFile {
    const char* stem;
    const char* text;  // followed by "-" & NNN
};
std::span<const TourneyBackupFile> TourneyFilesInBackupOrder();
std::span<const TourneyBackupFile> TourneyFilesInRestoreOrder();

// "wt001.TPS"; "Weights-001".
std::string TourneyBackupName(const core::App& app, const TourneyBackupFile& f, short number);
std::string TourneyBackupText(const TourneyBackupFile& f, short number);

// The tournament numbers of a Misc file in file order (and, when asked, their names), read
// through the Misc file (left closed). False when it cannot be read; the session holds the error.
bool ReadTourneyNumbers(core::App& app, const std::filesystem::path& miscFile, std::vector<short>& numbers,
                        std::vector<std::string>* names = nullptr);

// The file in which a backup records the tournament files it left out because the data folder
// lacked them. A backup with nothing left out has none. Restore takes only these as missing on
// purpose: any other file the backup lacks means a backup that is not whole.
inline constexpr const char* MissingFilesRecord = "krv7-missing.txt";

// Writes the record of `missing` (the files' names) to `file`; false with the text layer's error.
bool WriteMissingFilesRecord(const std::filesystem::path& file, const std::vector<std::string>& missing,
                             kf::Error& error);
// The names a record holds, in lower case; false with the text layer's error.
bool ReadMissingFilesRecord(const std::filesystem::path& file, std::set<std::string>& lowerNames, kf::Error& error);
// A file name in lower case, as records are compared.
std::string LowerFileName(const std::string& name);

// The folder of a backup, from a folder dialog that starts in the program folder's "backup"
// subfolder; blank when the user cancelled.
std::filesystem::path ChooseBackupFolder(core::App& app, const std::string& title);

// Closes every data file a backup holds and sets their use counters to 0.
void CloseBackedUpFiles(core::App& app);

// How backup and restore end: no tournament open (status 0, "Untitled", pointer 0, the frame
// told to retitle itself) and the shared files under their standard names.
void EndWithNoTourneyOpen(core::App& app);

// What a closing message adds for the files a backup or a restore had to leave out: "|", the
// heading, "|" and the names; nothing when none was.
std::string MissingFilesText(const std::string& heading, const std::vector<std::string>& missing);

// The layer's error, "|" and the file it concerns (and where what could not be put back is kept).
std::string CopyFailureText(core::App& app, const core::CopyFailure& failure);

// "E R R O R": the layer's error, "|" and the file it concerns.
void ShowCopyFailure(core::App& app, const core::CopyFailure& failure);

// What a folder holds when a copy into it was interrupted and cannot be finished: `copy` (a
// backup, a restore), the folder, and why.
std::string UnfinishedCopyText(core::App& app, const std::string& copy, const std::filesystem::path& folder,
                               const core::CopyFailure& failure);

// A backup killed while it moved its files into place is finished before anything reads the
// folder, as the next backup into it would finish it. False after telling why it cannot be:
// nothing else is read from the folder or written anywhere.
bool FinishInterruptedBackup(core::App& app, const std::filesystem::path& folder);

// Run before anything reads the data folder while the program runs (the frame, before each
// action; Backup, before it copies). A commit another station was cut off in (a restore killed
// while it moved its files) is finished when no program has its files open: this station's are
// closed first, and with them its tournament, whose files may have changed. Otherwise nothing is
// read: the user is told that the restore was interrupted and what to do. True only when there
// was nothing to finish; after finishing it the user is told, and chooses again.
bool FinishInterruptedRestore(core::App& app);

// Holds the data folder and the backup folder for the whole of a backup (which reads the data
// and writes the backup) or a restore (the other way round), so another station's backup or
// restore never reads a folder half written. False after telling that another station is at it.
bool HoldBackupFolders(core::App& app, const std::filesystem::path& backupFolder, bool restoring,
                       core::FolderLock& data, core::FolderLock& backup);

// What a start or an action tells after finishing a commit that was cut off in `folder`.
std::string FinishedCommitText(const core::InterruptedCommit& found, const std::filesystem::path& folder);

// "Backing up files ...", naming the file being copied.
class BackupWindow {
public:
    explicit BackupWindow(ui::Runtime& rt);
    void show(const std::string& text);

private:
    ui::ProgressWindow window_;
};

}  // namespace tourney
