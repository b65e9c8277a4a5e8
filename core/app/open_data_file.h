// Opening data files: the one routine that opens, creates or repairs a data file, and the
// scoped holder through which procedures share an open file by its use counter.
#pragma once

#include "core/app/app.h"

namespace core {

// Stops the program, saying what happened and what to do, when `folder` holds a move of files
// into place that another station has under way or was cut off in: no action goes on with
// files as they lie then (the next start finishes the move). Installed in every App's session
// before its writes, and run by OpenDataFile.
void StopOnCutOffCommit(App& app, const std::filesystem::path& folder);

// Opens the file for reading and writing with writing denied to others. Returns only when the
// file is open: a locked file is tried again after "Recover=10", then, while still held, the
// director is told which file another station or program holds and tries again on Retry (Cancel
// ends the program); a missing one is created, a damaged key file is rebuilt after asking; every
// other failure it cannot mend ends the program.
void OpenDataFile(App& app, kf::FileBase& file);

// Creates a missing data file (and its folder) and opens it; a failure ends the program.
void CreateDataFile(App& app, kf::FileBase& file);

// Takes a data file through its use counter for as long as it lives: the first user opens
// the file, the last one closes it, on every road out of the procedure.
class FileUse {
public:
    enum How {
        Opened,    // through OpenDataFile
        Directly,  // a small lookup: opened in the standard mode, a failure left to the reads
    };

    template <class R>
    FileUse(App& app, DataFile<R>& file, How how = Opened) : FileUse(app, file, file.useCount, how)
    {
    }
    ~FileUse() { release(); }
    FileUse(const FileUse&) = delete;
    FileUse& operator=(const FileUse&) = delete;

    // Gives the file back before the holder ends.
    void release();

private:
    FileUse(App& app, kf::FileBase& file, long& useCount, How how);

    kf::FileBase* file_;
    long* useCount_;
};

}  // namespace core
