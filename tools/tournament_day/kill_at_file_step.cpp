// Loaded into krv7-script by the kill test (LD_PRELOAD), so that a kill lands at an exact file
// step of a commit over several files instead of after a guessed time. It waits for the
// KRV_KILL_COMMIT-th super-journal the program makes in a folder whose path holds KRV_STEP_MARK
// (for example "/data/"), then counts every step that changes a file there: a write, a sync, a
// truncation, a removal. With KRV_STEPS_LOG each counted step is added to that file as
// "n<TAB>step<TAB>file"; with KRV_KILL_AT_STEP=N the program kills itself with SIGKILL right
// before the Nth.
//
// With KRV_FAULT_AT_STEP=N the Nth step fails instead: the call returns -1 with KRV_FAULT_ERRNO
// (ENOSPC or EIO) as a full or failing disk would, that step alone (KRV_FAULT_MODE=once) or it and
// every step after (onward). Steps are then counted from the program's start unless
// KRV_KILL_COMMIT is given, and what makes, links, moves or removes a name in the marked folder
// counts as a step too: a file created (open, creat, mkstemp), a folder made or removed, a link,
// a rename, a removal through unlinkat or remove. On a full disk any of them can fail with
// ENOSPC (a removal too, where the file system must write to free), on a failing one with EIO.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

long superJournalsMade = 0;
long stepsCounted = 0;
bool counting = false;

bool faulting() { return std::getenv("KRV_FAULT_AT_STEP") != nullptr; }

// Counting starts at once when faults are asked for and no commit is named.
[[maybe_unused]] const bool countFromStart = [] {
    if (faulting() && !std::getenv("KRV_KILL_COMMIT")) counting = true;
    return counting;
}();

template <class F>
F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using WriteCall = ssize_t (*)(int, const void*, size_t);

bool inMarkedFolder(const char* path)
{
    const char* mark = std::getenv("KRV_STEP_MARK");
    return path && mark && std::strstr(path, mark) != nullptr;
}

std::string pathOf(int fd)
{
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

int faultErrno()
{
    const char* name = std::getenv("KRV_FAULT_ERRNO");
    return name && std::strcmp(name, "EIO") == 0 ? EIO : ENOSPC;
}

// True when this step is to fail.
bool faultHere()
{
    const char* at = std::getenv("KRV_FAULT_AT_STEP");
    if (!at) return false;
    const char* mode = std::getenv("KRV_FAULT_MODE");
    const bool onward = mode && std::strcmp(mode, "onward") == 0;
    return onward ? stepsCounted >= std::atol(at) : stepsCounted == std::atol(at);
}

// Counts the step; false when it is to fail (errno is set).
[[nodiscard]] bool step(const char* what, const std::string& path)
{
    if (!counting || !inMarkedFolder(path.c_str())) return true;
    ++stepsCounted;
    if (const char* at = std::getenv("KRV_KILL_AT_STEP"); at && std::atol(at) == stepsCounted) ::raise(SIGKILL);
    if (const char* log = std::getenv("KRV_STEPS_LOG")) {
        static const WriteCall realWrite = real<WriteCall>("write");
        using OpenCall = int (*)(const char*, int, ...);
        static const OpenCall realOpen = real<OpenCall>("open");
        const int fd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char line[4200];
            const int n = std::snprintf(line, sizeof line, "%ld\t%s\t%s\n", stepsCounted, what, path.c_str());
            if (n > 0)
                static_cast<void>(realWrite(fd, line, std::size_t(n) < sizeof line ? std::size_t(n) : sizeof line));
            ::close(fd);
        }
    }
    if (!faultHere()) return true;
    errno = faultErrno();
    return false;
}

// A super-journal is named after the commit's first file: "<file>-mj" and hex digits.
void opened(const char* path, int flags)
{
    if (!(flags & O_CREAT) || !inMarkedFolder(path) || !std::strstr(path, "-mj")) return;
    const char* which = std::getenv("KRV_KILL_COMMIT");
    if (which && std::atol(which) == ++superJournalsMade) counting = true;
}

// The path a call names, made whole against the folder it is relative to.
std::string pathAt(int dirfd, const char* path)
{
    if (!path || path[0] == '/' || dirfd == AT_FDCWD) return path ? path : "";
    return pathOf(dirfd) + "/" + path;
}

bool there(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A step counted only when faults are asked for (and, for what makes or removes a name, only
// where the call would change the folder: no disk fails a call that finds nothing to do), so the kill test's counts stay as they were;
// false when it is to fail (errno is set).
[[nodiscard]] bool faultStep(const char* what, const std::string& path)
{
    return !counting || !faulting() || step(what, path);
}

// An open that makes a file (a name the folder did not have) is a step of its own.
[[nodiscard]] bool creating(int dirfd, const char* path, int flags)
{
    if (!counting || !faulting() || !(flags & (O_CREAT | O_TMPFILE))) return true;
    const std::string full = pathAt(dirfd, path);
    if ((flags & O_TMPFILE) != O_TMPFILE && there(full)) return true;
    return faultStep("create", full);
}

int openWith(const char* name, int dirfd, const char* path, int flags, mode_t mode)
{
    if (!creating(dirfd, path, flags)) return -1;
    int fd;
    if (dirfd == AT_FDCWD) {
        using OpenCall = int (*)(const char*, int, ...);
        static const OpenCall realOpen = real<OpenCall>("open");
        static const OpenCall realOpen64 = real<OpenCall>("open64");
        fd = (std::strcmp(name, "open64") == 0 ? realOpen64 : realOpen)(path, flags, mode);
    } else {
        using OpenAtCall = int (*)(int, const char*, int, ...);
        static const OpenAtCall realOpenAt = real<OpenAtCall>("openat");
        static const OpenAtCall realOpenAt64 = real<OpenAtCall>("openat64");
        fd = (std::strcmp(name, "openat64") == 0 ? realOpenAt64 : realOpenAt)(dirfd, path, flags, mode);
    }
    if (fd >= 0) opened(pathAt(dirfd, path).c_str(), flags);
    return fd;
}

// mkstemp and its kin make the file through the C library's own open, which no wrapper sees.
template <class... Rest>
int madeTemporary(const char* name, char* pattern, Rest... rest)
{
    using Call = int (*)(char*, Rest...);
    const Call realCall = real<Call>(name);
    if (counting && faulting() && !faultStep("create", pattern)) return -1;
    return realCall(pattern, rest...);
}

}  // namespace

#include "open_calls.h"

extern "C" {

ssize_t write(int fd, const void* buffer, size_t n)
{
    static const WriteCall realWrite = real<WriteCall>("write");
    if (counting && !step("write", pathOf(fd))) return -1;
    return realWrite(fd, buffer, n);
}

ssize_t pwrite(int fd, const void* buffer, size_t n, off_t at)
{
    using Call = ssize_t (*)(int, const void*, size_t, off_t);
    static const Call realCall = real<Call>("pwrite");
    if (counting && !step("write", pathOf(fd))) return -1;
    return realCall(fd, buffer, n, at);
}

ssize_t pwrite64(int fd, const void* buffer, size_t n, off64_t at)
{
    using Call = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Call realCall = real<Call>("pwrite64");
    if (counting && !step("write", pathOf(fd))) return -1;
    return realCall(fd, buffer, n, at);
}

int fsync(int fd)
{
    using Call = int (*)(int);
    static const Call realCall = real<Call>("fsync");
    if (counting && !step("sync", pathOf(fd))) return -1;
    return realCall(fd);
}

int fdatasync(int fd)
{
    using Call = int (*)(int);
    static const Call realCall = real<Call>("fdatasync");
    if (counting && !step("sync", pathOf(fd))) return -1;
    return realCall(fd);
}

int ftruncate(int fd, off_t size)
{
    using Call = int (*)(int, off_t);
    static const Call realCall = real<Call>("ftruncate");
    if (counting && !step("truncate", pathOf(fd))) return -1;
    return realCall(fd, size);
}

int ftruncate64(int fd, off64_t size)
{
    using Call = int (*)(int, off64_t);
    static const Call realCall = real<Call>("ftruncate64");
    if (counting && !step("truncate", pathOf(fd))) return -1;
    return realCall(fd, size);
}

int unlink(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("unlink");
    if (counting && !step("remove", path)) return -1;
    return realCall(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    using Call = int (*)(int, const char*, int);
    static const Call realCall = real<Call>("unlinkat");
    if (const std::string full = pathAt(dirfd, path);
        there(full) && !faultStep((flags & AT_REMOVEDIR) ? "rmdir" : "remove", full))
        return -1;
    return realCall(dirfd, path, flags);
}

int remove(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("remove");
    if (there(path) && !faultStep("remove", path)) return -1;
    return realCall(path);
}

int rmdir(const char* path)
{
    using Call = int (*)(const char*);
    static const Call realCall = real<Call>("rmdir");
    if (there(path) && !faultStep("rmdir", path)) return -1;
    return realCall(path);
}

int mkdir(const char* path, mode_t mode)
{
    using Call = int (*)(const char*, mode_t);
    static const Call realCall = real<Call>("mkdir");
    if (!there(path) && !faultStep("mkdir", path)) return -1;
    return realCall(path, mode);
}

int link(const char* from, const char* to)
{
    using Call = int (*)(const char*, const char*);
    static const Call realCall = real<Call>("link");
    if (!faultStep("link", to)) return -1;
    return realCall(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags)
{
    using Call = int (*)(int, const char*, int, const char*, int);
    static const Call realCall = real<Call>("linkat");
    if (!faultStep("link", pathAt(toDir, to))) return -1;
    return realCall(fromDir, from, toDir, to, flags);
}

int rename(const char* from, const char* to)
{
    using Call = int (*)(const char*, const char*);
    static const Call realCall = real<Call>("rename");
    if (counting && faulting() && !step("rename", inMarkedFolder(to) ? to : from)) return -1;
    return realCall(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    using Call = int (*)(int, const char*, int, const char*);
    static const Call realCall = real<Call>("renameat");
    if (counting && faulting() && !step("rename", inMarkedFolder(to) ? to : from)) return -1;
    return realCall(fromDir, from, toDir, to);
}
}
