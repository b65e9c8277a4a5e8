// Opening addresses: the recording shell for procedures' tests, and the desktop shell
// starting its opener without waiting for it and hearing through the event loop how it ended.
#include "shell/recording_shell.h"
#include "shell/shell.h"
#include "temp_folder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeScript(const std::filesystem::path& p, const std::string& body, bool executable)
{
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), executable ? 0755 : 0644);
}

TEST(RecordingShell, RemembersEveryAddressInOrder)
{
    shell::RecordingShell rec;
    shell::Shell& s = rec;
    EXPECT_TRUE(s.open("https://example.org/roster", {}).ok);
    s.open("/opt/krv/manual.pdf", {});
    EXPECT_EQ(rec.opened, (std::vector<std::string>{"https://example.org/roster", "/opt/krv/manual.pdf"}));
    EXPECT_EQ(rec.endings.size(), 2u);
}

// How one opener ended, as the shell tells it from the event loop.
class ShellOpenerEnd {
public:
    shell::Shell::Ended hear()
    {
        return [this](const shell::OpenResult& r) {
            heard_ = r;
            ++times_;
            loop_.quit();
        };
    }
    bool heard() const { return heard_.has_value(); }
    int times() const { return times_; }

    // Runs the event loop until the end is heard; the guard only stops a run that would hang.
    std::optional<shell::OpenResult> wait()
    {
        if (!heard_) {
            QTimer::singleShot(std::chrono::seconds(60), &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        return heard_;
    }

private:
    QEventLoop loop_;
    std::optional<shell::OpenResult> heard_;
    int times_ = 0;
};

// Every opener and browser these tests start is a stand-in in the test's own folder: the PATH
// holds nothing else, so no real browser ever starts, whatever the machine has installed.
class DesktopShellTest : public testing_support::InTempFolder {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char name[] = "krv_shell_tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);  // the event loop the shell hears through; lives until the end
    }
    void SetUp() override
    {
        std::filesystem::create_directories(bin);
        const char* path = std::getenv("PATH");
        keptPath_ = path ? path : "";
        ::setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override
    {
        if (go_ >= 0) ::close(go_);
        ::setenv("PATH", keptPath_.c_str(), 1);
    }

    // An opener that waits until the test lets it go, notes the address it was given, then
    // runs `ending`.
    std::filesystem::path heldOpener(const std::string& ending)
    {
        if (go_ >= 0) ::close(go_);
        go_ = -1;
        ::unlink(release.c_str());
        EXPECT_EQ(::mkfifo(release.c_str(), 0600), 0);
        const std::filesystem::path opener = bin / "held-opener";
        writeScript(opener, "read go < '" + release.string() + "'\necho \"$1\" > '" + marker.string() + "'\n" + ending,
                    true);
        return opener;
    }
    // Lets the held opener go on; never blocks, whether or not it reads yet. The pipe stays
    // open until the test ends, so that the line waits there for an opener not yet reading.
    void letGo()
    {
        if (go_ < 0) go_ = ::open(release.c_str(), O_RDWR);
        ASSERT_GE(go_, 0);
        ASSERT_EQ(::write(go_, "go\n", 3), 3);
    }

    const std::filesystem::path bin = temp / "bin";
    const std::filesystem::path release = temp / "release";
    const std::filesystem::path marker = temp / "opened.txt";

private:
    std::string keptPath_;
    int go_ = -1;
};

// The opener runs on its own: open() answers while it still runs, and how it ended is heard
// later, a failure with the last line it said (xdg-open ends with 4 when the browser it chose
// refused to run, as most do for root).
TEST_F(DesktopShellTest, OpenAnswersAtOnceAndTheOpenersEndIsHeardWhenItComes)
{
    struct Case {
        const char* what;
        std::string ending;
        bool ok;
        std::string error;
    };
    const Case cases[] = {
        {"it opened", "exit 0\n", true, ""},
        {"its browser refused",
         "echo 'starting' >&2\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 4\n", false,
         "held-opener ended with code 4 (Running as root without --no-sandbox is not supported.)"},
        {"it said nothing", "exit 3\n", false, "held-opener ended with code 3"},
        {"it was stopped", "kill -9 $$\n", false, "held-opener was stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(marker);
        heldOpener(c.ending);
        shell::DesktopShell desktop("held-opener", {.asRoot = false});
        ShellOpenerEnd end;
        const shell::OpenResult started = desktop.open("/opt/krv/docs/manual.html?x=1&y=2", end.hear());
        ASSERT_TRUE(started.ok) << started.error;
        EXPECT_FALSE(end.heard()) << "heard of an end before the opener was let go";

        letGo();
        const std::optional<shell::OpenResult> ended = end.wait();
        ASSERT_TRUE(ended) << "the opener's end was never heard";
        EXPECT_EQ(ended->ok, c.ok);
        EXPECT_EQ(ended->error, c.error);
        EXPECT_EQ(end.times(), 1);
        EXPECT_EQ(readAll(marker), "/opt/krv/docs/manual.html?x=1&y=2\n");
    }
}

// A browser the opener started may keep writing to the error output: the shell reads it as it
// comes, so the opener never waits on a full pipe, and the last line is what is told.
TEST_F(DesktopShellTest, AnOpenerThatSaysMuchIsNeverHeldUp)
{
    writeScript(
        bin / "talker",
        "i=0\nwhile [ $i -lt 3000 ]; do\n"
        "  echo 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' >&2\n"
        "  i=$((i+1))\ndone\necho 'the end' >&2\nexit 5\n",
        true);
    shell::DesktopShell desktop("talker", {.asRoot = false});
    ShellOpenerEnd end;
    ASSERT_TRUE(desktop.open("https://example.org", end.hear()).ok);
    const std::optional<shell::OpenResult> ended = end.wait();
    ASSERT_TRUE(ended) << "the opener's end was never heard";
    EXPECT_EQ(ended->error, "talker ended with code 5 (the end)");
}

// Root's pages go to a browser started with what lets it run as root when the desktop's
// opener failed; with no such browser the opener's failure is told, and a browser's own
// failure is told after it.
TEST_F(DesktopShellTest, RootsPagesOpenInABrowserThatRunsAsRoot)
{
    writeScript(bin / "xdg-open", "exit 4\n", true);
    auto openAs = [](bool asRoot, const std::string& page) {
        shell::DesktopShell desktop("xdg-open", {.asRoot = asRoot});
        ShellOpenerEnd end;
        const shell::OpenResult started = desktop.open(page, end.hear());
        EXPECT_TRUE(started.ok) << started.error;
        std::optional<shell::OpenResult> ended = end.wait();
        EXPECT_TRUE(ended) << "the end was never heard";
        return ended.value_or(shell::OpenResult{false, "never heard"});
    };

    shell::OpenResult none = openAs(true, "/opt/krv/docs/manual.html");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "xdg-open ended with code 4");

    auto browser = temp / "browser.txt";
    writeScript(bin / "chromium", "echo \"$@\" > '" + browser.string() + "'\n", true);
    shell::OpenResult root = openAs(true, "/opt/krv/docs/manual.html");
    EXPECT_TRUE(root.ok) << root.error;
    EXPECT_EQ(readAll(browser), "--no-sandbox /opt/krv/docs/manual.html\n");
    shell::OpenResult user = openAs(false, "/opt/krv/docs/roster.html");
    EXPECT_FALSE(user.ok);
    EXPECT_EQ(user.error, "xdg-open ended with code 4");

    writeScript(bin / "chromium", "echo 'no display' >&2\nexit 1\n", true);
    shell::OpenResult refused = openAs(true, "/opt/krv/docs/manual.html");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "xdg-open ended with code 4; chromium ended with code 1 (no display)");
}

TEST_F(DesktopShellTest, ReportsAnOpenerThatCannotStart)
{
    // Missing: told at once, and no end is ever heard.
    ShellOpenerEnd never;
    shell::OpenResult missing = shell::DesktopShell("no-such-opener-krv").open("https://example.org", never.hear());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "no-such-opener-krv was not found");
    EXPECT_EQ(missing.missingPackage, "");

    // A machine without xdg-utils: the desktop's opener is missing, and its package is named.
    shell::OpenResult noXdgOpen = shell::DesktopShell().open("https://example.org", never.hear());
    EXPECT_FALSE(noXdgOpen.ok);
    EXPECT_EQ(noXdgOpen.error, "xdg-open was not found");
    EXPECT_EQ(noXdgOpen.missingPackage, "xdg-utils");
    EXPECT_FALSE(never.heard());

    // An opener that cannot run, for root too: with no browser to fall back on, its failure stands.
    auto notExecutable = temp / "opener";
    writeScript(notExecutable, "exit 0\n", false);
    for (bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a user");
        shell::DesktopShell desktop(notExecutable.string(), {.asRoot = asRoot});
        ShellOpenerEnd end;
        ASSERT_TRUE(desktop.open("https://example.org", end.hear()).ok);
        const std::optional<shell::OpenResult> refused = end.wait();
        ASSERT_TRUE(refused) << "the end was never heard";
        EXPECT_FALSE(refused->ok);
        EXPECT_EQ(refused->error, "cannot start " + notExecutable.string() + ": Permission denied");
    }
}

}  // namespace
