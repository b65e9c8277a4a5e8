#include "shell/shell.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace shell {
namespace {

// The opener's path: as given when it names a folder, else the first match on PATH.
std::string findProgram(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        if (end == std::string::npos) return "";
        start = end + 1;
    }
}

// The packages that bring the openers, named when an opener is missing.
struct OpenerPackage {
    const char* opener;
    const char* package;
};
constexpr OpenerPackage kOpenerPackages[] = {{"xdg-open", "xdg-utils"}};

std::string packageOf(const std::string& opener)
{
    for (const OpenerPackage& p : kOpenerPackages)
        if (opener == p.opener) return p.package;
    return "";
}

}  // namespace

OpenResult DesktopShell::open(const std::string& addressOrPath)
{
    const std::string program = findProgram(opener_);
    if (program.empty()) return {false, opener_ + " was not found", packageOf(opener_)};

    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(addressOrPath.c_str()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {false, std::string("cannot start ") + opener_ + ": " + std::strerror(errno)};

    // Fork twice so the opener belongs to no one here: it is never waited for and leaves
    // no zombie. The pipe closes on a successful exec, or carries exec's errno.
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {false, std::string("cannot start ") + opener_ + ": " + std::strerror(e)};
    }
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execv(argv[0], argv.data());
            int e = errno;
            ssize_t ignored = ::write(report[1], &e, sizeof e);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = ::read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {false, "cannot start " + opener_};
    if (n == ssize_t(sizeof execError)) return {false, "cannot start " + opener_ + ": " + std::strerror(execError)};
    return {};
}

}  // namespace shell
