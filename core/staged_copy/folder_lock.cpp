/*
 * Locks a folder by holding flock on a descriptor of the folder itself, without waiting; the lock
 * lasts while fd_ stays open. Acquiring first releases what the object held, then tells a busy
 * folder from a system error, and the probe relies on that distinction.
 */
#include "core/staged_copy/folder_lock.h"

#include "keyedfile/keyedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

bool FolderLock::acquire(const std::filesystem::path& folder, Mode mode, bool& busy, int& osError)
{
    release();
    busy = false;
    osError = 0;
    // A folder removed and made again between the open and the lock is another folder: the
    // lock must be on the one the name now stands for.
    for (int tries = 0; tries < 16; ++tries) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            osError = errno;
            return false;
        }
        if (::flock(fd, (mode == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            // Saved first, because close may change errno.
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) {
                busy = true;
            } else {
                osError = e;
            }
            return false;
        }
        struct stat held;
        struct stat named;
        // Inode numbers are unique only within a device, so both must match; a failed stat also
        // leads to another try.
        if (::fstat(fd, &held) == 0 && ::stat(folder.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    osError = ESTALE;
    return false;
}

void FolderLock::release()
{
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

bool FolderLock::heldElsewhere(const std::filesystem::path& folder)
{
    FolderLock probe;
    bool busy = false;
    int osError = 0;
    // Exclusive clashes with shared holders too, and with a lock this process holds through
    // another FolderLock. A missing folder sets osError, not busy, so it counts as not held.
    if (probe.acquire(folder, Exclusive, busy, osError)) return false;
    return busy;
}

bool SyncFolder(const std::filesystem::path& folder)
{
    const int e = kf::syncFolder(folder);
    errno = e;
    return e == 0;
}

}  // namespace core
