// The four opens a program calls, for a library loaded into it (LD_PRELOAD) that watches or
// fails the files it opens: each takes the mode an O_CREAT or O_TMPFILE open passes and hands the
// call to the including file's openWith(name, dirfd, path, flags, mode), which a file includes
// this header after.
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
}
