/*
 * Turns a sharing mode into claims on four lock bytes per file and keeps them in two places.
 * Counts in a process-wide registry settle conflicts between opens of this process, and
 * open-file-description locks on one shared descriptor show the claims to other processes. An
 * acquire checks the opposite claims in both places before it takes its own, and a release gives a
 * lock back when the last open using it goes. The registry's mutex guards the counts, the
 * descriptors and the lock calls.
 */
#include "sharing_locks.h"

#include "keyedfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kf {
namespace {

// Lock bytes, far beyond SQLite's own lock range (0x40000000 .. 0x400001FF).
constexpr off_t lockBase = 0x60000000;
// Each value serves as a bit position in a mask, an index into Entry::counts and an offset from
// lockBase.
enum Claim : unsigned { Reads = 0, Writes = 1, DeniesRead = 2, DeniesWrite = 3 };

// counts[c] is how many opens of this process hold claim c; its byte stays locked while that is
// above zero. The entry and its descriptor last until opens falls to zero.
struct Entry {
    int fd = -1;
    int counts[4] = {0, 0, 0, 0};
    int opens = 0;
};

// Keyed by device and inode, so different paths to one file share an entry and its descriptor.
struct Registry {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, std::unique_ptr<Entry>> entries;
};

Registry& registry()
{
    // Process-wide by nature: POSIX locks belong to the process, not to a program object.
    static Registry r;
    return r;
}

// Whether another open holds any of the claims in `mask`: one query a run of adjacent bytes.
bool heldByOther(int fd, unsigned mask)
{
    for (unsigned c = 0; c < 4;) {
        if (!(mask & (1u << c))) {
            ++c;
            continue;
        }
        unsigned end = c;
        while (end < 4 && (mask & (1u << end))) ++end;
        struct flock fl {};
        // Claims are held as read locks, which only a write-lock probe conflicts with. Locks taken
        // through fd itself are not reported, so callers check the counts too.
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = lockBase + c;
        // Mask 0b0110 gives c = 1 and end = 3: two bytes from lockBase + 1.
        fl.l_len = end - c;
        if (::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) return true;
        c = end;
    }
    return false;
}

// Takes or gives back the claims in `mask`: one call a run of adjacent bytes.
int setClaims(int fd, unsigned mask, bool on)
{
    for (unsigned c = 0; c < 4;) {
        if (!(mask & (1u << c))) {
            ++c;
            continue;
        }
        unsigned end = c;
        while (end < 4 && (mask & (1u << end))) ++end;
        struct flock fl {};
        // A read lock lets several programs hold the same claim at once, and is allowed on a
        // descriptor opened read-only.
        fl.l_type = on ? F_RDLCK : F_UNLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = lockBase + c;
        fl.l_len = end - c;
        // Runs locked before the failure stay locked; the caller has to undo them.
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) return -1;
        c = end;
    }
    return 0;
}

// Access sits in the low four bits of the mode and denial in the next four. ReadOnly with
// DenyWrite gives Reads and DeniesWrite, 0b1001.
unsigned claimsOf(int mode)
{
    unsigned want = 0;
    int access = mode & 0x0F;
    int deny = mode & 0xF0;
    if (access == ReadOnly || access == ReadWrite) want |= 1u << Reads;
    if (access == WriteOnly || access == ReadWrite) want |= 1u << Writes;
    if (deny == DenyAll || deny == DenyRead) want |= 1u << DeniesRead;
    if (deny == DenyAll || deny == DenyWrite) want |= 1u << DeniesWrite;
    return want;
}

// The claim that conflicts with claim c when someone else holds it.
Claim opposite(Claim c)
{
    switch (c) {
    case Reads: return DeniesRead;
    case Writes: return DeniesWrite;
    case DeniesRead: return Reads;
    case DeniesWrite: return Writes;
    }
    return Reads;
}

int osError(Error& err, int e)
{
    err = Error{FileSystem, codeText(FileSystem), e, std::strerror(e), {}};
    return FileSystem;
}

}  // namespace

SharingClaim& SharingClaim::operator=(SharingClaim&& o) noexcept
{
    if (this != &o) {
        // The claim held so far is given back first, and the source is emptied below so that its
        // destructor doesn't release the same claim again.
        release();
        key_ = o.key_;
        bytes_ = o.bytes_;
        o.key_ = nullptr;
        o.bytes_ = 0;
    }
    return *this;
}

int SharingClaim::acquire(const std::filesystem::path& file, int mode, std::chrono::milliseconds wait, Error& err)
{
    release();
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const unsigned want = claimsOf(mode);
    for (;;) {
        // Looked up again on each try, since the path may lead to another file, or none, after a
        // wait.
        struct stat st {};
        if (::stat(file.c_str(), &st) != 0) {
            if (errno == ENOENT) {
                err = Error{NoFile, codeText(NoFile), 0, {}, {}};
                return NoFile;
            }
            return osError(err, errno);
        }
        Registry& r = registry();
        std::unique_lock lock(r.mutex);
        auto id = std::make_pair(st.st_dev, st.st_ino);
        auto it = r.entries.find(id);
        if (it == r.entries.end()) {
            int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return osError(err, errno);
            it = r.entries.emplace(id, std::make_unique<Entry>()).first;
            it->second->fd = fd;
        }
        Entry& e = *it->second;
        unsigned opposites = 0;
        bool conflict = false;
        // For want 0b1001 the opposites are DeniesRead and Writes, 0b0110.
        for (unsigned c = 0; c < 4; ++c) {
            if (!(want & (1u << c))) continue;
            const Claim other = opposite(Claim(c));
            opposites |= 1u << other;
            conflict = conflict || e.counts[other] > 0;
        }
        conflict = conflict || heldByOther(e.fd, opposites);
        if (!conflict) {
            // The claims no open of this program holds yet are taken on the shared descriptor.
            unsigned fresh = 0;
            // Leaving out claims already counted means that undoing a failed call can't unlock a
            // byte another open relies on.
            for (unsigned c = 0; c < 4; ++c)
                if ((want & (1u << c)) && e.counts[c] == 0) fresh |= 1u << c;
            if (setClaims(e.fd, fresh, true) != 0) {
                // Saved first, because the clean-up calls may overwrite errno.
                int saved = errno;
                setClaims(e.fd, fresh, false);
                if (e.opens == 0) {
                    ::close(e.fd);
                    r.entries.erase(it);
                }
                return osError(err, saved);
            }
            for (unsigned c = 0; c < 4; ++c)
                if (want & (1u << c)) ++e.counts[c];
            ++e.opens;
            key_ = &e;
            bytes_ = want;
            return Ok;
        }
        // With no opens, the entry was made by this try and is dropped before the wait.
        if (e.opens == 0) {
            ::close(e.fd);
            r.entries.erase(it);
        }
        // Unlocked before sleeping, so other threads can release the claim being waited for.
        lock.unlock();
        // Tested after a try, so a zero wait still tries once. A wait of 120 ms tries at about 0,
        // 50, 100 and 150 ms.
        if (std::chrono::steady_clock::now() >= deadline) {
            err = Error{Locked, codeText(Locked), 0, {}, {}};
            return Locked;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void SharingClaim::release()
{
    if (!key_) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    Entry* e = static_cast<Entry*>(key_);
    unsigned last = 0;
    // With two readers, the first release takes counts[Reads] from 2 to 1 and the byte stays
    // locked.
    for (unsigned c = 0; c < 4; ++c)
        if ((bytes_ & (1u << c)) && --e->counts[c] == 0) last |= 1u << c;
    // Given back even when the descriptor closes next: a forked child may share it.
    setClaims(e->fd, last, false);
    if (--e->opens == 0) {
        // Found by address, since a claim keeps only the entry's pointer and not its device and
        // inode.
        for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
            if (it->second.get() == e) {
                ::close(e->fd);
                r.entries.erase(it);
                break;
            }
        }
    }
    key_ = nullptr;
    bytes_ = 0;
}

bool SharingClaim::heldHere(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(std::make_pair(st.st_dev, st.st_ino));
    return it != r.entries.end() && it->second->opens > 0;
}

bool SharingClaim::inUse(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    Registry& r = registry();
    // Held until the descriptor below is closed, so no acquire can add an open between the check
    // and the close.
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(std::make_pair(st.st_dev, st.st_ino));
    if (it != r.entries.end() && it->second->opens > 0) return true;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool used = heldByOther(fd, 0xFu);
    // Closing this descriptor is safe: no open of this process is on the file (checked above).
    ::close(fd);
    return used;
}

}  // namespace kf
