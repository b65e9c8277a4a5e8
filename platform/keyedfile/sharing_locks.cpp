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
enum Claim : unsigned { Reads = 0, Writes = 1, DeniesRead = 2, DeniesWrite = 3 };

struct Entry {
    int fd = -1;
    int counts[4] = {0, 0, 0, 0};
    int opens = 0;
};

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

bool heldByOther(int fd, Claim c)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = lockBase + c;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

int setClaim(int fd, Claim c, bool on)
{
    struct flock fl {};
    fl.l_type = on ? F_RDLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = lockBase + c;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl);
}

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
        bool conflict = false;
        for (unsigned c = 0; c < 4 && !conflict; ++c) {
            if (!(want & (1u << c))) continue;
            Claim other = opposite(Claim(c));
            conflict = e.counts[other] > 0 || heldByOther(e.fd, other);
        }
        if (!conflict) {
            for (unsigned c = 0; c < 4; ++c) {
                if (!(want & (1u << c))) continue;
                if (e.counts[c]++ == 0 && setClaim(e.fd, Claim(c), true) != 0) {
                    int saved = errno;
                    --e.counts[c];
                    for (unsigned u = 0; u < c; ++u)
                        if ((want & (1u << u)) && --e.counts[u] == 0) setClaim(e.fd, Claim(u), false);
                    if (e.opens == 0) {
                        ::close(e.fd);
                        r.entries.erase(it);
                    }
                    return osError(err, saved);
                }
            }
            ++e.opens;
            key_ = &e;
            bytes_ = want;
            return Ok;
        }
        if (e.opens == 0) {
            ::close(e.fd);
            r.entries.erase(it);
        }
        lock.unlock();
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
    for (unsigned c = 0; c < 4; ++c)
        if ((bytes_ & (1u << c)) && --e->counts[c] == 0) setClaim(e->fd, Claim(c), false);
    if (--e->opens == 0) {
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

bool SharingClaim::inUse(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(std::make_pair(st.st_dev, st.st_ino));
    if (it != r.entries.end() && it->second->opens > 0) return true;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool used = false;
    for (unsigned c = 0; c < 4 && !used; ++c) used = heldByOther(fd, Claim(c));
    // Closing this descriptor is safe: no open of this process is on the file (checked above).
    ::close(fd);
    return used;
}

}  // namespace kf
