// Copying a set of data files into a folder all at once or not at all, and finding files in a
// folder the user chose without regard to letter case. Backup and restore both go through it,
// so neither a backup folder nor the data folder is ever left holding old and new files mixed.
#pragma once

#include "core/staged_copy/folder_lock.h"
#include "keyedfile/keyedfile.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace core {

// The names of the files in a folder, looked up without regard to case (a backup may have been
// written where names are not case-sensitive).
class FolderNames {
public:
    explicit FolderNames(const std::filesystem::path& folder);
    // The file of that name: the exact spelling when it is there, else any spelling, else the
    // name as given (which then does not exist).
    std::filesystem::path find(const std::string& name) const;
    bool has(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::multimap<std::string, std::string> byLowerName_;
};

// A failed step: the keyed-file layer's error and the file it concerns.
struct CopyFailure {
    kf::Error error;
    std::filesystem::path file;
    // Not empty when the folder could not be put back as it was: what was set aside is kept here.
    std::filesystem::path keptIn;
    // Every file was moved into place and only the folder's sync after the moves failed: the
    // files are there, and the old ones they replaced wait in keptIn for the next start.
    bool inPlace = false;
};

// The line a message adds below a failure to tell what is kept: where the files that could not
// be put back wait, or that every file is in place though the folder could not be synced.
// Empty when nothing is kept.
std::string KeptFilesText(const CopyFailure& failure);

// What a cut-off commit was and what finishing it did.
struct InterruptedCommit {
    bool found = false;   // a commit had been cut off and is now finished
    bool undone = false;  // it had been given up: the files it set aside are back in place
    std::string task;     // what was committing: "restore", "backup", "Clear Data", ...
    // Files it was putting in place that were found neither staged nor in place (a move the disk
    // lost): it was undone instead, every old file back.
    std::vector<std::string> lost;
};

// Whether a folder that staged copies write holds a commit that is not finished: none, one a
// live program is making now (its staging folder is held), or one cut off by a kill or a power
// cut that must be finished before anything reads the folder.
enum class CommitState { None, UnderWay, CutOff };
CommitState CommitStateOf(const std::filesystem::path& folder);
// The task its commit list names ("restore"; an older program's list names none and was a restore's).
std::string CommitTaskOf(const std::filesystem::path& folder);

// Each copy goes through the keyed-file layer (SQLite's backup, so a file another program has
// open copies consistently) into a staging folder inside the target folder, or is written there
// by its maker. commit() moves the old files aside, the copies into place, and only then drops
// the old files; when a move fails it puts everything back. Until commit() succeeds the target
// folder keeps its old files; the staging folder goes with the object. The staging folder is
// held (FolderLock) while the object lives, so another station sees a commit under way.
class StagedCopy {
public:
    StagedCopy(kf::Session& session, std::filesystem::path folder, std::string task = "copy");
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Makes and holds the staging folder, once FinishInterruptedCopy has made the folder whole;
    // what an interrupted copy staged and never committed goes. Refused while another station
    // copies into the folder.
    bool begin();
    // Copies `from` to become the file `name` of the target folder.
    bool copy(const std::filesystem::path& from, const std::string& name);
    // Where a copy waits until the commit.
    std::filesystem::path staged(const std::string& name) const;
    // The file `name` was written at staged(name) by the caller and goes into place with the rest.
    void adopt(const std::string& name);
    // The file `name` has no copy this time: an old one of that name in the target folder goes
    // at the commit, with the other old files, so the folder never mixes an old file with new.
    void leaveOut(const std::string& name);
    bool commit();

    const CopyFailure& failure() const { return failure_; }
    const std::filesystem::path& stagingFolder() const { return staging_; }

private:
    bool failed(const std::filesystem::path& file);
    bool failedFileSystem(const std::error_code& ec, const std::filesystem::path& file);
    void giveUp(std::size_t installed, const std::vector<std::string>& aside, std::size_t setAside,
                const std::vector<bool>& hadOld);

    kf::Session& session_;
    std::filesystem::path folder_;
    std::filesystem::path staging_;
    std::filesystem::path setAside_;
    std::string task_;
    std::vector<std::string> names_;
    std::vector<std::string> leftOut_;
    CopyFailure failure_;
    FolderLock held_;
    bool begun_ = false;
};

// Run before anything reads a folder that staged copies write, since until then the folder may
// hold some files of a copy and not others. A commit into `folder` that was interrupted (the
// program killed while it moved the files) is finished, as its list of moves says: the copies it
// had not moved yet go into place, and the old files go; one that was being given up has its old
// files put back. A staging folder that no program holds and no commit list names goes. Nothing
// to do when no commit was under way. False, with `failure`, while another station commits into
// the folder or has open a file the commit moves, and when a file cannot be moved (the list
// stays, so a later try goes on from there). `found` tells what was finished.
bool FinishInterruptedCopy(kf::Session& session, const std::filesystem::path& folder, CopyFailure& failure,
                           InterruptedCommit* found = nullptr);

}  // namespace core
