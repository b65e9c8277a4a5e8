// Loaded into krv7-script by the power-cut test (LD_PRELOAD): records, in order, every call that
// changes a file or a name under the folder KRV_RECORD_ROOT (an absolute path) into the file
// KRV_RECORD_LOG, so that the test can build the states a power cut can leave. Each record is one
// line "op<TAB>inode<TAB>offset<TAB>length<TAB>path<TAB>path2" followed by `length` bytes of data:
//   create    a file made by an open (the file was missing before) or by mkstemp and its kin
//   write     bytes written at an offset
//   truncate  the file's new size in offset
//   image     the whole file at a sync, for a file whose writes went by calls not seen here
//             (the C library's stdio writes by its own internal calls)
//   sync      fsync or fdatasync of a file or, with offset 1, of a folder
//   unlink, rmdir, mkdir, link (path2 the new name), rename (path2 the new name)
// Every call of the C library that writes or names is wrapped: write, pwrite, the vectored writes,
// fallocate, copy_file_range and sendfile (their bytes read back from the target), the truncations,
// the opens, mkstemp and its kin, link, linkat, rename, renameat, renameat2, mkdir, mkdirat, the
// removals, and the syncs.
//   mark      a line written to the live transcript KRV_RECORD_MARKS, the data its text
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/sendfile.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <class F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using WriteCall = ssize_t (*)(int, const void*, size_t);
using PreadCall = ssize_t (*)(int, void*, size_t, off_t);

std::recursive_mutex& lock()
{
    static std::recursive_mutex m;
    return m;
}

thread_local int depth = 0;  // the recorder's own calls are never recorded

struct Guard {
    std::lock_guard<std::recursive_mutex> held{lock()};
    Guard() { ++depth; }
    ~Guard() { --depth; }
};

std::set<ino_t>& writtenHere()
{
    static std::set<ino_t> seen;
    return seen;
}

std::string absolute(int dirfd, const char* path)
{
    if (!path) return {};
    if (path[0] == '/') return path;
    std::string base;
    if (dirfd == AT_FDCWD) {
        char cwd[4096];
        if (!::getcwd(cwd, sizeof cwd)) return path;
        base = cwd;
    } else {
        char link[64], target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n <= 0) return path;
        base.assign(target, std::size_t(n));
    }
    return base + "/" + path;
}

std::string pathOf(int fd)
{
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

bool underRoot(const std::string& path)
{
    const char* root = std::getenv("KRV_RECORD_ROOT");
    if (!root || !*root) return false;
    const std::size_t n = std::strlen(root);
    return path.compare(0, n, root) == 0 && (path.size() == n || path[n] == '/');
}

bool isMarks(const std::string& path)
{
    const char* marks = std::getenv("KRV_RECORD_MARKS");
    return marks && path == marks;
}

void record(const char* op, ino_t ino, long long offset, const std::string& path, const std::string& path2,
            const void* data = nullptr, std::size_t length = 0)
{
    const char* log = std::getenv("KRV_RECORD_LOG");
    if (!log) return;
    static const WriteCall realWrite = real<WriteCall>("write");
    using OpenCall = int (*)(const char*, int, ...);
    static const OpenCall realOpen = real<OpenCall>("open");
    static int fd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::string head = std::string(op) + "\t" + std::to_string(ino) + "\t" + std::to_string(offset) + "\t" +
                       std::to_string(length) + "\t" + path + "\t" + path2 + "\n";
    head.append(static_cast<const char*>(data ? data : ""), length);
    for (std::size_t done = 0; done < head.size();) {
        const ssize_t n = realWrite(fd, head.data() + done, head.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
}

ino_t inodeOf(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
}

ino_t inodeAt(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Where a write at the file's position lands: its end for a file opened to append.
long long positionOf(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat st {};
    if ((flags & O_APPEND) && ::fstat(fd, &st) == 0) return st.st_size;
    return ::lseek(fd, 0, SEEK_CUR);
}

// A write of `n` bytes that reached the file at `at` (-1: the file's position, read before the
// write); only what the call reports written is recorded, so a short write is replayed short.
void wrote(int fd, const void* data, std::size_t n, long long at)
{
    const std::string path = pathOf(fd);
    if (isMarks(path)) {
        record("mark", 0, 0, path, "", data, n);
        return;
    }
    if (!underRoot(path)) return;
    const ino_t ino = inodeOf(fd);
    writtenHere().insert(ino);
    record("write", ino, at, path, "", data, n);
}

// The bytes `n` bytes of `fd` hold from `at` (-1: its position), read without moving it.
std::string bytesOf(int fd, std::size_t n, long long at)
{
    static const PreadCall realPread = real<PreadCall>("pread");
    if (at < 0) at = ::lseek(fd, 0, SEEK_CUR);
    std::string bytes(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = realPread(fd, bytes.data() + got, n - got, off_t(at) + off_t(got));
        if (r <= 0) break;
        got += std::size_t(r);
    }
    bytes.resize(got);
    return bytes;
}

// A call that writes through the kernel alone (copy_file_range, sendfile): the bytes it moved,
// read back from the target, recorded as a write there.
void copiedInto(int out, long long at, ssize_t moved)
{
    if (moved <= 0 || !underRoot(pathOf(out))) return;
    const std::string bytes = bytesOf(out, std::size_t(moved), at);
    wrote(out, bytes.data(), bytes.size(), at);
}

void synced(int fd)
{
    const std::string path = pathOf(fd);
    if (!underRoot(path)) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        record("sync", st.st_ino, 1, path, "");
        return;
    }
    if (!writtenHere().count(st.st_ino)) {
        // Written by calls not seen: its whole content as it stands goes down with the sync.
        static const PreadCall realPread = real<PreadCall>("pread");
        std::string content(std::size_t(st.st_size), '\0');
        std::size_t got = 0;
        while (got < content.size()) {
            const ssize_t n = realPread(fd, content.data() + got, content.size() - got, off_t(got));
            if (n <= 0) break;
            got += std::size_t(n);
        }
        content.resize(got);
        record("image", st.st_ino, 0, path, "", content.data(), content.size());
    }
    record("sync", st.st_ino, 0, path, "");
}

int openWith(const char* name, int dirfd, const char* path, int flags, mode_t mode)
{
    Guard g;
    const std::string full = absolute(dirfd, path);
    const bool watched = depth == 1 && (flags & O_CREAT) && underRoot(full);
    const bool existed = watched && exists(full);
    const bool emptied = watched && existed && (flags & O_TRUNC);
    int fd;
    if (dirfd == AT_FDCWD && std::strcmp(name, "open") == 0) {
        using Call = int (*)(const char*, int, ...);
        static const Call realCall = real<Call>("open");
        fd = realCall(path, flags, mode);
    } else if (dirfd == AT_FDCWD) {
        using Call = int (*)(const char*, int, ...);
        static const Call realCall = real<Call>("open64");
        fd = realCall(path, flags, mode);
    } else {
        using Call = int (*)(int, const char*, int, ...);
        static const Call realCall = real<Call>(std::strcmp(name, "openat") == 0 ? "openat" : "openat64");
        fd = realCall(dirfd, path, flags, mode);
    }
    if (fd >= 0 && watched && !existed) {
        writtenHere().erase(inodeOf(fd));  // a number a removed file had is a new file's now
        record("create", inodeOf(fd), 0, full, "");
    }
    if (fd >= 0 && emptied) record("truncate", inodeOf(fd), 0, full, "");
    return fd;
}

// mkstemp and its kin make the file through the C library's own open, which no wrapper sees. A
// made file unrecorded would take, by its inode number, the content of a removed file that had it.
template <class... Rest>
int madeTemporary(const char* name, char* pattern, Rest... rest)
{
    using Call = int (*)(char*, Rest...);
    const Call realCall = real<Call>(name);
    Guard g;
    const int fd = realCall(pattern, rest...);
    if (fd >= 0 && depth == 1) {
        const std::string full = absolute(AT_FDCWD, pattern);
        if (underRoot(full)) {
            writtenHere().erase(inodeOf(fd));
            record("create", inodeOf(fd), 0, full, "");
        }
    }
    return fd;
}

void removed(const std::string& full, bool folder)
{
    if (underRoot(full)) record(folder ? "rmdir" : "unlink", 0, 0, full, "");
}

}  // namespace

#include "open_calls.h"

extern "C" {

ssize_t write(int fd, const void* buffer, size_t n)
{
    static const WriteCall realCall = real<WriteCall>("write");
    Guard g;
    const long long at = depth == 1 ? positionOf(fd) : -1;
    const ssize_t r = realCall(fd, buffer, n);
    if (depth == 1 && r > 0) wrote(fd, buffer, std::size_t(r), at);
    return r;
}

ssize_t pwrite(int fd, const void* buffer, size_t n, off_t at)
{
    using Call = ssize_t (*)(int, const void*, size_t, off_t);
    static const Call realCall = real<Call>("pwrite");
    Guard g;
    const ssize_t r = realCall(fd, buffer, n, at);
    if (depth == 1 && r > 0) wrote(fd, buffer, std::size_t(r), at);
    return r;
}

ssize_t pwrite64(int fd, const void* buffer, size_t n, off64_t at)
{
    using Call = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Call realCall = real<Call>("pwrite64");
    Guard g;
    const ssize_t r = realCall(fd, buffer, n, at);
    if (depth == 1 && r > 0) wrote(fd, buffer, std::size_t(r), at);
    return r;
}

// The parts of a vectored write, joined, as far as `written` bytes.
std::string joined(const struct iovec* parts, int count, ssize_t written)
{
    std::string all;
    for (int i = 0; i < count && ssize_t(all.size()) < written; ++i)
        all.append(static_cast<const char*>(parts[i].iov_base), parts[i].iov_len);
    all.resize(std::size_t(written));
    return all;
}

ssize_t writev(int fd, const struct iovec* parts, int count)
{
    using Call = ssize_t (*)(int, const struct iovec*, int);
    static const Call realCall = real<Call>("writev");
    Guard g;
    const long long at = depth == 1 ? positionOf(fd) : -1;
    const ssize_t r = realCall(fd, parts, count);
    if (depth == 1 && r > 0) {
        const std::string all = joined(parts, count, r);
        wrote(fd, all.data(), all.size(), at);
    }
    return r;
}

ssize_t pwritev(int fd, const struct iovec* parts, int count, off_t at)
{
    using Call = ssize_t (*)(int, const struct iovec*, int, off_t);
    static const Call realCall = real<Call>("pwritev");
    Guard g;
    const ssize_t r = realCall(fd, parts, count, at);
    if (depth == 1 && r > 0) {
        const std::string all = joined(parts, count, r);
        wrote(fd, all.data(), all.size(), at);
    }
    return r;
}

ssize_t pwritev64(int fd, const struct iovec* parts, int count, off64_t at)
{
    using Call = ssize_t (*)(int, const struct iovec*, int, off64_t);
    static const Call realCall = real<Call>("pwritev64");
    Guard g;
    const ssize_t r = realCall(fd, parts, count, at);
    if (depth == 1 && r > 0) {
        const std::string all = joined(parts, count, r);
        wrote(fd, all.data(), all.size(), at);
    }
    return r;
}

ssize_t pwritev2(int fd, const struct iovec* parts, int count, off_t at, int flags)
{
    using Call = ssize_t (*)(int, const struct iovec*, int, off_t, int);
    static const Call realCall = real<Call>("pwritev2");
    Guard g;
    const long long where = depth == 1 ? (at < 0 ? positionOf(fd) : at) : -1;
    const ssize_t r = realCall(fd, parts, count, at, flags);
    if (depth == 1 && r > 0) {
        const std::string all = joined(parts, count, r);
        wrote(fd, all.data(), all.size(), where);
    }
    return r;
}

// fallocate changes what the file holds: a larger size (zeros beyond the old end) unless asked
// to keep the size, or zeros over a range punched or zeroed.
int fallocate(int fd, int mode, off_t at, off_t length)
{
    using Call = int (*)(int, int, off_t, off_t);
    static const Call realCall = real<Call>("fallocate");
    Guard g;
    struct stat before {};
    const bool watched = depth == 1 && underRoot(pathOf(fd)) && ::fstat(fd, &before) == 0;
    const int r = realCall(fd, mode, at, length);
    if (!watched || r != 0) return r;
    if (mode & (FALLOC_FL_PUNCH_HOLE | FALLOC_FL_ZERO_RANGE)) {
        const off_t end = std::min<off_t>(at + length, before.st_size);
        if (end > at) {
            const std::string zeros(std::size_t(end - at), '\0');
            wrote(fd, zeros.data(), zeros.size(), at);
        }
    }
    if (!(mode & FALLOC_FL_KEEP_SIZE) && at + length > before.st_size)
        record("truncate", inodeOf(fd), at + length, pathOf(fd), "");
    return r;
}

int fallocate64(int fd, int mode, off64_t at, off64_t length) { return fallocate(fd, mode, off_t(at), off_t(length)); }

ssize_t copy_file_range(int in, off64_t* inAt, int out, off64_t* outAt, size_t n, unsigned flags)
{
    using Call = ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned);
    static const Call realCall = real<Call>("copy_file_range");
    Guard g;
    const long long at = depth == 1 ? (outAt ? *outAt : positionOf(out)) : -1;
    const ssize_t r = realCall(in, inAt, out, outAt, n, flags);
    if (depth == 1) copiedInto(out, at, r);
    return r;
}

ssize_t sendfile(int out, int in, off_t* inAt, size_t n)
{
    using Call = ssize_t (*)(int, int, off_t*, size_t);
    static const Call realCall = real<Call>("sendfile");
    Guard g;
    const long long at = depth == 1 ? positionOf(out) : -1;
    const ssize_t r = realCall(out, in, inAt, n);
    if (depth == 1) copiedInto(out, at, r);
    return r;
}

ssize_t sendfile64(int out, int in, off64_t* inAt, size_t n)
{
    using Call = ssize_t (*)(int, int, off64_t*, size_t);
    static const Call realCall = real<Call>("sendfile64");
    Guard g;
    const long long at = depth == 1 ? positionOf(out) : -1;
    const ssize_t r = realCall(out, in, inAt, n);
    if (depth == 1) copiedInto(out, at, r);
    return r;
}

int fsync(int fd)
{
    using Call = int (*)(int);
    static const Call realCall = real<Call>("fsync");
    Guard g;
    const int r = realCall(fd);
    if (depth == 1 && r == 0) synced(fd);
    return r;
}

int fdatasync(int fd)
{
    using Call = int (*)(int);
    static const Call realCall = real<Call>("fdatasync");
    Guard g;
    const int r = realCall(fd);
    if (depth == 1 && r == 0) synced(fd);
    return r;
}

int ftruncate(int fd, off_t size)
{
    using Call = int (*)(int, off_t);
    static const Call realCall = real<Call>("ftruncate");
    Guard g;
    if (depth == 1 && underRoot(pathOf(fd))) record("truncate", inodeOf(fd), size, pathOf(fd), "");
    return realCall(fd, size);
}

int ftruncate64(int fd, off64_t size)
{
    using Call = int (*)(int, off64_t);
    static const Call realCall = real<Call>("ftruncate64");
    Guard g;
    if (depth == 1 && underRoot(pathOf(fd))) record("truncate", inodeOf(fd), size, pathOf(fd), "");
    return realCall(fd, size);
}

int unlink(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("unlink");
    Guard g;
    const int r = realCall(path);
    if (depth == 1 && r == 0) removed(absolute(AT_FDCWD, path), false);
    return r;
}

int unlinkat(int dirfd, const char* path, int flags)
{
    using Call = int (*)(int, const char*, int);
    static const Call realCall = real<Call>("unlinkat");
    Guard g;
    const std::string full = absolute(dirfd, path);
    const int r = realCall(dirfd, path, flags);
    if (depth == 1 && r == 0) removed(full, flags & AT_REMOVEDIR);
    return r;
}

int rmdir(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("rmdir");
    Guard g;
    const int r = realCall(path);
    if (depth == 1 && r == 0) removed(absolute(AT_FDCWD, path), true);
    return r;
}

// The C library's remove() unlinks by its own internal calls.
int remove(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("remove");
    Guard g;
    struct stat st {};
    const bool folder = ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
    const int r = realCall(path);
    if (depth == 1 && r == 0) removed(absolute(AT_FDCWD, path), folder);
    return r;
}

int mkdir(const char* path, mode_t mode)
{
    using Call = int (*)(const char*, mode_t);
    static const Call realCall = real<Call>("mkdir");
    Guard g;
    const int r = realCall(path, mode);
    const std::string full = absolute(AT_FDCWD, path);
    if (depth == 1 && r == 0 && underRoot(full)) record("mkdir", inodeAt(full), 0, full, "");
    return r;
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    using Call = int (*)(int, const char*, mode_t);
    static const Call realCall = real<Call>("mkdirat");
    Guard g;
    const std::string full = absolute(dirfd, path);
    const int r = realCall(dirfd, path, mode);
    if (depth == 1 && r == 0 && underRoot(full)) record("mkdir", inodeAt(full), 0, full, "");
    return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    using Call = int (*)(int, const char*, int, const char*, int);
    static const Call realCall = real<Call>("linkat");
    Guard g;
    const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
    const int r = realCall(fromDir, from, toDir, to, flags);
    if (depth == 1 && r == 0 && underRoot(b)) record("link", inodeAt(b), 0, a, b);
    return r;
}

int link(const char* from, const char* to)
{
    using Call = int (*)(const char*, const char*);
    static const Call realCall = real<Call>("link");
    Guard g;
    const int r = realCall(from, to);
    const std::string a = absolute(AT_FDCWD, from), b = absolute(AT_FDCWD, to);
    if (depth == 1 && r == 0 && underRoot(b)) record("link", inodeAt(b), 0, a, b);
    return r;
}

int rename(const char* from, const char* to)
{
    using Call = int (*)(const char*, const char*);
    static const Call realCall = real<Call>("rename");
    Guard g;
    const std::string a = absolute(AT_FDCWD, from), b = absolute(AT_FDCWD, to);
    const ino_t ino = inodeAt(a);
    const int r = realCall(from, to);
    if (depth == 1 && r == 0 && (underRoot(a) || underRoot(b))) record("rename", ino, 0, a, b);
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    using Call = int (*)(int, const char*, int, const char*);
    static const Call realCall = real<Call>("renameat");
    Guard g;
    const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
    const ino_t ino = inodeAt(a);
    const int r = realCall(fromDir, from, toDir, to);
    if (depth == 1 && r == 0 && (underRoot(a) || underRoot(b))) record("rename", ino, 0, a, b);
    return r;
}

// RENAME_EXCHANGE swaps two names, which no event of the recording can say: the run stops, so a
// program that comes to use it is seen at once rather than judged by a wrong model.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    using Call = int (*)(int, const char*, int, const char*, unsigned);
    static const Call realCall = real<Call>("renameat2");
    Guard g;
    const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
    if (depth == 1 && (flags & RENAME_EXCHANGE) && (underRoot(a) || underRoot(b))) {
        std::fprintf(stderr, "record_file_calls: renameat2 with RENAME_EXCHANGE under the recorded folder\n");
        std::abort();
    }
    const ino_t ino = inodeAt(a);
    const int r = realCall(fromDir, from, toDir, to, flags);
    if (depth == 1 && r == 0 && (underRoot(a) || underRoot(b))) record("rename", ino, 0, a, b);
    return r;
}
}
