// The calls that open or make a file, for a library loaded into it (LD_PRELOAD) that watches or
// fails the files it opens: each of the four opens takes the mode an O_CREAT or O_TMPFILE open
// passes and hands the call to the including file's openWith(name, dirfd, path, flags, mode), as
// creat does; mkstemp and its kin, which make the file through the C library's own open that no
// wrapper sees, go to its madeTemporary(name, pattern, rest...). A file includes this header
// after both.
#pragma once

#include <cstdarg>
#include <fcntl.h>
#include <sys/types.h>

namespace {

mode_t modeOf(int flags, va_list& args) { return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(args, int)) : 0; }

}  // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWith("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWith("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWith("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openWith("openat64", dirfd, path, flags, mode);
}

int creat(const char* path, mode_t mode) { return openWith("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode); }

int creat64(const char* path, mode_t mode)
{
    return openWith("open64", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int mkstemp(char* pattern) { return madeTemporary("mkstemp", pattern); }
int mkstemp64(char* pattern) { return madeTemporary("mkstemp64", pattern); }
int mkostemp(char* pattern, int flags) { return madeTemporary("mkostemp", pattern, flags); }
int mkstemps(char* pattern, int suffix) { return madeTemporary("mkstemps", pattern, suffix); }
}
