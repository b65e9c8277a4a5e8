#include "shell/shell.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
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

// Browsers refuse to run as root unless told to; the desktop's opener cannot tell them. Root's
// pages go to the first of these that is installed when the desktop's opener failed.
struct RootBrowser {
    const char* program;
    const char* option;
};
constexpr RootBrowser kRootBrowsers[] = {
    {"chromium", "--no-sandbox"}, {"chromium-browser", "--no-sandbox"}, {"google-chrome", "--no-sandbox"},
    {"firefox", nullptr}, {"firefox-esr", nullptr},
};

// What one started program came to within the wait.
struct Run {
    enum class Outcome { Running, Exited, NotStarted } outcome = Outcome::Running;
    int exitCode = 0;
    std::string error;  // exec's error, or the last line the program wrote to its error output
};

void closeBoth(int fds[2])
{
    ::close(fds[0]);
    ::close(fds[1]);
}

bool readable(int fd, std::chrono::steady_clock::time_point until)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, int(std::max<long long>(0, left.count())));
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

std::string lastLine(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return "";
    size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// Starts argv in a process of its own session that nothing here waits for: a watcher between
// them waits for it and reports how it ended, and the opener and its watcher outlive this wait
// when the opener keeps running (a browser it started in the foreground).
Run start(const std::vector<std::string>& args, std::chrono::milliseconds wait)
{
    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2], errors[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return {Run::Outcome::NotStarted, 0, std::strerror(errno)};
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        int e = errno;
        closeBoth(report);
        return {Run::Outcome::NotStarted, 0, std::strerror(e)};
    }
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        closeBoth(report);
        closeBoth(errors);
        return {Run::Outcome::NotStarted, 0, std::strerror(e)};
    }
    if (child == 0) {
        ::setsid();
        ::signal(SIGPIPE, SIG_IGN);
        pid_t watcher = ::fork();
        if (watcher != 0) ::_exit(watcher < 0 ? 1 : 0);
        ::close(report[0]);
        ::close(errors[0]);
        pid_t opener = ::fork();
        if (opener == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
            }
            ::dup2(errors[1], 2);
            ::execv(argv[0], argv.data());
            int e = errno;
            // Report: 'x' and exec's errno.
            char what[1 + sizeof e] = {'x'};
            std::memcpy(what + 1, &e, sizeof e);
            ssize_t ignored = ::write(report[1], what, sizeof what);
            (void)ignored;
            ::_exit(127);
        }
        ::close(errors[1]);
        int status = 0;
        while (opener > 0 && ::waitpid(opener, &status, 0) < 0 && errno == EINTR) {
        }
        // Report: 'e' and the exit code (-1: ended by a signal).
        int code = opener < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        char what[1 + sizeof code] = {'e'};
        std::memcpy(what + 1, &code, sizeof code);
        ssize_t ignored = ::write(report[1], what, sizeof what);
        (void)ignored;
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(errors[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    Run run;
    const auto until = std::chrono::steady_clock::now() + wait;
    char what[1 + sizeof(int)] = {};
    size_t got = 0;
    while (got < sizeof what && readable(report[0], until)) {
        ssize_t n = ::read(report[0], what + got, sizeof what - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    if (got == sizeof what) {
        int number = 0;
        std::memcpy(&number, what + 1, sizeof number);
        if (what[0] == 'x') {
            run = {Run::Outcome::NotStarted, 0, std::strerror(number)};
        } else {
            run.outcome = Run::Outcome::Exited;
            run.exitCode = number;
        }
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run = {Run::Outcome::NotStarted, 0, "it could not be started"};
    }
    if (run.outcome == Run::Outcome::Exited && run.exitCode != 0) {
        // What it said on its way out, without waiting for a browser it may have left running.
        ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
        std::string said;
        char buffer[4096];
        for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0 && said.size() < 65536;)
            said.append(buffer, size_t(n));
        run.error = lastLine(said);
    }
    ::close(report[0]);
    ::close(errors[0]);
    return run;
}

std::string failure(const std::string& opener, const Run& run)
{
    if (run.outcome == Run::Outcome::NotStarted) return "cannot start " + opener + ": " + run.error;
    std::string text = run.exitCode < 0 ? opener + " was stopped" : opener + " ended with code " + std::to_string(run.exitCode);
    if (!run.error.empty()) text += " (" + run.error + ")";
    return text;
}

}  // namespace

DesktopShell::Options DesktopShell::Options::ofThisProcess() { return {.asRoot = ::geteuid() == 0}; }

DesktopShell::DesktopShell(std::string opener, Options options) : opener_(std::move(opener)), options_(options) {}

OpenResult DesktopShell::open(const std::string& addressOrPath)
{
    const std::string program = findProgram(opener_);
    if (program.empty()) return {false, opener_ + " was not found", packageOf(opener_)};
    const Run run = start({program, addressOrPath}, options_.wait);
    if (run.outcome == Run::Outcome::Running || (run.outcome == Run::Outcome::Exited && run.exitCode == 0)) return {};
    OpenResult failed{false, failure(opener_, run)};
    if (!options_.asRoot) return failed;

    for (const RootBrowser& b : kRootBrowsers) {
        const std::string browser = findProgram(b.program);
        if (browser.empty()) continue;
        std::vector<std::string> args{browser};
        if (b.option) args.emplace_back(b.option);
        args.push_back(addressOrPath);
        const Run tried = start(args, options_.wait);
        if (tried.outcome == Run::Outcome::Running || (tried.outcome == Run::Outcome::Exited && tried.exitCode == 0))
            return {};
        failed.error += "; " + failure(b.program, tried);
        return failed;
    }
    return failed;
}

}  // namespace shell
