// A folder held by one program while it copies into it, restores from it or backs it up, seen
// by every other station on the same folder: an advisory lock on the folder itself, dropped by
// the system when the program ends, however it ends, so a killed program never leaves one.
#pragma once

#include <filesystem>

namespace core {

class FolderLock {
public:
    enum Mode { Shared, Exclusive };

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder without waiting. False when another holder's lock conflicts (`busy`)
    // or the folder cannot be opened (`osError`). Every open of the folder is a holder of its
    // own, so two stations in one process exclude each other as two programs do.
    bool acquire(const std::filesystem::path& folder, Mode mode, bool& busy, int& osError);
    void release();
    bool held() const { return fd_ >= 0; }

    // Whether some holder has the folder now (false when it does not exist).
    static bool heldElsewhere(const std::filesystem::path& folder);

private:
    int fd_ = -1;
};

// Makes the renames and removals inside a folder durable: after it, a power cut cannot bring
// back a name the folder no longer holds. False with errno when the folder cannot be synced.
bool SyncFolder(const std::filesystem::path& folder);

}  // namespace core
