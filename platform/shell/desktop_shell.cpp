#include "shell/shell.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

// How one started program ended.
struct Ending {
    enum class Outcome { Exited, NotStarted } outcome = Outcome::Exited;
    int exitCode = 0;   // -1: ended by a signal
    std::string error;  // exec's error, or the last line the program wrote to its error output
};

// Enough of an opener's error output for its last line, whatever a browser it started writes there.
constexpr size_t kErrorsKept = 65536;

void closeBoth(int fds[2])
{
    ::close(fds[0]);
    ::close(fds[1]);
}

std::string lastLine(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return "";
    size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

std::string failure(const std::string& name, const Ending& ending)
{
    if (ending.outcome == Ending::Outcome::NotStarted) return "cannot start " + name + ": " + ending.error;
    std::string text =
        ending.exitCode < 0 ? name + " was stopped" : name + " ended with code " + std::to_string(ending.exitCode);
    if (!ending.error.empty()) text += " (" + ending.error + ")";
    return text;
}

void watch(QSocketNotifier*& notifier, int fd, std::function<void()> readable)
{
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, std::move(readable));
}

}  // namespace

struct DesktopShell::Run {
    std::string name;
    Ended ended;
    int report = -1;  // the watcher's report: 'x' and exec's errno, or 'e' and the exit code
    int errors = -1;  // the program's error output
    char what[1 + sizeof(int)] = {};
    size_t got = 0;
    std::string said;  // the tail of its error output
    QSocketNotifier* reportWatch = nullptr;
    QSocketNotifier* errorsWatch = nullptr;

    ~Run() { stopWatching(); }

    // Before its end is told: what hears it may run the event loop again (a message box), and the
    // pipes' ends would be seen there once more.
    void stopWatching()
    {
        // The run ends while its report's notifier is handled: Qt deletes that once it is over.
        for (QSocketNotifier** n : {&reportWatch, &errorsWatch}) {
            if (!*n) continue;
            (*n)->setEnabled(false);
            QObject::disconnect(*n, nullptr, nullptr, nullptr);
            (*n)->deleteLater();
            *n = nullptr;
        }
        for (int* fd : {&report, &errors}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
};

DesktopShell::Options DesktopShell::Options::ofThisProcess() { return {.asRoot = ::geteuid() == 0}; }

DesktopShell::DesktopShell(std::string opener, Options options) : opener_(std::move(opener)), options_(options) {}

// Programs still running are left to run on their own; nothing hears of their end any more.
DesktopShell::~DesktopShell() = default;

OpenResult DesktopShell::open(const std::string& addressOrPath, Ended ended)
{
    const std::string program = findProgram(opener_);
    if (program.empty()) return {false, opener_ + " was not found", packageOf(opener_)};
    if (!options_.asRoot) return start({program, addressOrPath}, opener_, std::move(ended));
    return start({program, addressOrPath}, opener_, [this, addressOrPath, ended](const OpenResult& r) {
        if (!r.ok) return openAsRoot(addressOrPath, r, ended);
        if (ended) ended(r);
    });
}

void DesktopShell::openAsRoot(const std::string& addressOrPath, OpenResult failed, const Ended& ended)
{
    for (const RootBrowser& b : kRootBrowsers) {
        const std::string browser = findProgram(b.program);
        if (browser.empty()) continue;
        std::vector<std::string> args{browser};
        if (b.option) args.emplace_back(b.option);
        args.push_back(addressOrPath);
        const OpenResult started = start(args, b.program, [failed, ended](const OpenResult& r) {
            if (!ended) return;
            ended(r.ok ? r : OpenResult{false, failed.error + "; " + r.error});
        });
        if (!started.ok && ended) ended({false, failed.error + "; " + started.error});
        return;
    }
    if (ended) ended(failed);
}

// Starts argv in a process of its own session that nothing here waits for: a watcher between
// them waits for it and writes how it ended into a pipe, which the event loop watches. The
// program and its watcher outlive this program when the program keeps running (a browser it
// started in the foreground).
OpenResult DesktopShell::start(const std::vector<std::string>& args, const std::string& name, Ended ended)
{
    const auto cannotStart = [&name](const std::string& why) {
        return OpenResult{false, "cannot start " + name + ": " + why};
    };
    // Everything the children need is made before fork: after it only async-signal-safe calls.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2], errors[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return cannotStart(std::strerror(errno));
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        int e = errno;
        closeBoth(report);
        return cannotStart(std::strerror(e));
    }
    pid_t child = ::fork();
    if (child < 0) {
        int e = errno;
        closeBoth(report);
        closeBoth(errors);
        return cannotStart(std::strerror(e));
    }
    if (child == 0) {
        ::setsid();
        // Inherited through exec: a browser writing to an error output nobody reads any more
        // gets an error, not the end.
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
        // Report: 'e' and the exit code (-1: ended by a signal). One write of a few bytes: the
        // reader finds it whole.
        int code = opener < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        char what[1 + sizeof code] = {'e'};
        std::memcpy(what + 1, &code, sizeof code);
        ssize_t ignored = ::write(report[1], what, sizeof what);
        (void)ignored;
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(errors[1]);
    // The first child only starts the watcher and ends at once.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    auto run = std::make_unique<Run>();
    run->name = name;
    run->ended = std::move(ended);
    run->report = report[0];
    run->errors = errors[0];
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return cannotStart("it could not be started");
    // Without an event loop nothing could hear of the end: the program runs on its own.
    if (!QCoreApplication::instance()) return {};
    ::fcntl(run->report, F_SETFL, O_NONBLOCK);
    ::fcntl(run->errors, F_SETFL, O_NONBLOCK);
    Run& r = *run;
    watch(r.reportWatch, r.report, [this, &r] { readReport(r); });
    watch(r.errorsWatch, r.errors, [this, &r] { readErrors(r); });
    running_.push_back(std::move(run));
    return {};
}

// The error output is read as it comes, so that a program writing much never waits on a full pipe.
void DesktopShell::readErrors(Run& run)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(run.errors, buffer, sizeof buffer);
        if (n > 0) {
            run.said.append(buffer, size_t(n));
            if (run.said.size() > kErrorsKept) run.said.erase(0, run.said.size() - kErrorsKept);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Its end (every writer gone) stays readable: watching it on would never rest.
        if (n == 0 || errno != EAGAIN) run.errorsWatch->setEnabled(false);
        return;
    }
}

void DesktopShell::readReport(Run& run)
{
    for (;;) {
        const ssize_t n = ::read(run.report, run.what + run.got, sizeof run.what - run.got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;  // the rest is on its way
        if (n > 0) run.got += size_t(n);
        if (n > 0 && run.got < sizeof run.what) continue;
        break;  // the whole report, or the pipe's end without one (the watcher was killed)
    }
    OpenResult result;
    if (run.got == sizeof run.what) {
        Ending ending;
        int number = 0;
        std::memcpy(&number, run.what + 1, sizeof number);
        if (run.what[0] == 'x') {
            ending = {Ending::Outcome::NotStarted, 0, std::strerror(number)};
        } else {
            ending.exitCode = number;
            if (number != 0) {
                // What it said on its way out, without waiting for a browser it may have left running.
                readErrors(run);
                ending.error = lastLine(run.said);
            }
        }
        if (ending.outcome == Ending::Outcome::NotStarted || ending.exitCode != 0)
            result = {false, failure(run.name, ending)};
    }
    // Taken out before it is told: what hears it may start another (root's browser).
    auto at = std::find_if(running_.begin(), running_.end(), [&run](const auto& r) { return r.get() == &run; });
    if (at == running_.end()) return;
    const std::unique_ptr<Run> done = std::move(*at);
    running_.erase(at);
    done->stopWatching();
    if (done->ended) done->ended(result);
}

}  // namespace shell
