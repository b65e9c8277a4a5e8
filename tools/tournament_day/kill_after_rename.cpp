// Loaded into krv7-script by the kill test of the actions (LD_PRELOAD), so that a kill lands
// at an exact step of a staged copy's commit instead of after a guessed time. It counts the
// renames that move a file across the border of a folder: one of its two paths holds
// KRV_RENAME_MARK (for example "backup/.krv7-staging/") and the other does not. With
// KRV_RENAMES_LOG each counted rename is added to that file as "from<TAB>to"; with
// KRV_KILL_AFTER_RENAME=N the program kills itself with SIGKILL right after the Nth; with
// KRV_STOP_AFTER_RENAME=N it stops itself there (SIGSTOP), alive and holding what it holds, for
// a second station to meet it mid-commit.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using RenameCall = int (*)(const char*, const char*);

long renamesCounted = 0;

bool holdsMark(const char* path, const char* mark) { return std::strstr(path, mark) != nullptr; }

void logRename(const char* from, const char* to)
{
    const char* log = std::getenv("KRV_RENAMES_LOG");
    if (!log) return;
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::dprintf(fd, "%s\t%s\n", from, to);
    ::close(fd);
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    static const RenameCall real = reinterpret_cast<RenameCall>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    const char* mark = std::getenv("KRV_RENAME_MARK");
    if (result != 0 || !mark || holdsMark(from, mark) == holdsMark(to, mark)) return result;
    ++renamesCounted;
    logRename(from, to);
    if (const char* after = std::getenv("KRV_KILL_AFTER_RENAME"); after && std::atol(after) == renamesCounted)
        ::raise(SIGKILL);
    if (const char* after = std::getenv("KRV_STOP_AFTER_RENAME"); after && std::atol(after) == renamesCounted)
        ::raise(SIGSTOP);
    return result;
}
