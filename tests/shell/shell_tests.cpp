// Opening addresses: the recording shell for procedures' tests, and the desktop shell
// starting its opener and checking how it ended.
#include "shell/recording_shell.h"
#include "shell/shell.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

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
    EXPECT_TRUE(s.open("https://example.org/roster").ok);
    s.open("/opt/krv/manual.pdf");
    EXPECT_EQ(rec.opened, (std::vector<std::string>{"https://example.org/roster", "/opt/krv/manual.pdf"}));
}

// Every opener and browser these tests start is a stand-in in the test's own folder: the PATH
// holds nothing else, so no real browser ever starts, whatever the machine has installed.
class DesktopShellTest : public testing_support::InTempFolder {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(bin);
        const char* path = std::getenv("PATH");
        keptPath_ = path ? path : "";
        ::setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", keptPath_.c_str(), 1); }

    const std::filesystem::path bin = temp / "bin";

private:
    std::string keptPath_;
};

// A wait long enough for any opener that ends to be seen ending, however busy the machine: what
// these openers do is tested on how they ended, never on a wait that ran out.
constexpr std::chrono::milliseconds kUntilItEnds = std::chrono::seconds(60);

// Waits for a file the opener makes when it is done; a guard against a run that never comes.
bool appears(const std::filesystem::path& p)
{
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(p)) {
        if (Clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// An opener still running at the end of the wait shows the page (a browser it keeps in the
// foreground): the open succeeds then, and the opener runs on. The opener here runs until the
// test lets it go, after the open has answered.
TEST_F(DesktopShellTest, AnOpenerStillRunningAtTheEndOfTheWaitHasOpened)
{
    auto opener = bin / "opener";
    auto release = temp / "release";
    auto marker = temp / "opened.txt";
    auto done = temp / "done";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    writeScript(opener,
                "read go < '" + release.string() + "'\necho \"$1\" > '" + marker.string() + "'\n: > '" + done.string() +
                    "'\n",
                true);

    shell::OpenResult r = shell::DesktopShell(opener.string(), {.wait = std::chrono::milliseconds(300)})
                              .open("https://example.org/roster?id=1&x=2");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(std::filesystem::exists(done)) << "the opener ended before the test let it go";

    const int go = ::open(release.c_str(), O_RDWR);  // never blocks, whether or not the opener reads yet
    ASSERT_GE(go, 0);
    ASSERT_EQ(::write(go, "go\n", 3), 3);
    const bool ended = appears(done);
    ::close(go);
    ASSERT_TRUE(ended);
    EXPECT_EQ(readAll(marker), "https://example.org/roster?id=1&x=2\n");
}

// xdg-open ends with 4 when the browser it chose refused to run (as root, most do): the
// failure is reported with what the browser said, never as success.
TEST_F(DesktopShellTest, AnOpenerThatFailsIsReportedWithWhatItSaid)
{
    auto opener = temp / "xdg-open";
    writeScript(opener, "echo 'starting' >&2\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 4\n", true);
    shell::OpenResult r =
        shell::DesktopShell(opener.string(), {.wait = kUntilItEnds, .asRoot = false}).open("/opt/krv/docs/manual.html");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, opener.string() + " ended with code 4 (Running as root without --no-sandbox is not supported.)");

    auto quick = temp / "quick";
    writeScript(quick, "exit 0\n", true);
    EXPECT_TRUE(shell::DesktopShell(quick.string(), {.wait = kUntilItEnds, .asRoot = false})
                    .open("/opt/krv/docs/manual.html")
                    .ok);
}

// Root's pages go to a browser started with what lets it run as root when the desktop's
// opener failed; with no such browser the opener's failure is reported.
TEST_F(DesktopShellTest, RootsPagesOpenInABrowserThatRunsAsRoot)
{
    writeScript(bin / "xdg-open", "exit 4\n", true);

    shell::OpenResult none =
        shell::DesktopShell("xdg-open", {.wait = kUntilItEnds, .asRoot = true}).open("/opt/krv/docs/manual.html");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "xdg-open ended with code 4");

    auto marker = temp / "browser.txt";
    writeScript(bin / "chromium", "echo \"$@\" > '" + marker.string() + "'\n", true);
    shell::OpenResult root =
        shell::DesktopShell("xdg-open", {.wait = kUntilItEnds, .asRoot = true}).open("/opt/krv/docs/manual.html");
    shell::OpenResult user =
        shell::DesktopShell("xdg-open", {.wait = kUntilItEnds, .asRoot = false}).open("/opt/krv/docs/roster.html");
    EXPECT_TRUE(root.ok) << root.error;
    EXPECT_EQ(readAll(marker), "--no-sandbox /opt/krv/docs/manual.html\n");
    EXPECT_FALSE(user.ok);
}

TEST_F(DesktopShellTest, ReportsAnOpenerThatCannotStart)
{
    shell::OpenResult missing = shell::DesktopShell("no-such-opener-krv").open("https://example.org");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no-such-opener-krv was not found"), std::string::npos);
    EXPECT_EQ(missing.missingPackage, "");

    // A machine without xdg-utils: the desktop's opener is missing, and its package is named.
    shell::OpenResult noXdgOpen = shell::DesktopShell().open("https://example.org");
    EXPECT_FALSE(noXdgOpen.ok);
    EXPECT_EQ(noXdgOpen.error, "xdg-open was not found");
    EXPECT_EQ(noXdgOpen.missingPackage, "xdg-utils");

    // An opener that cannot run, for root too: with no browser to fall back on, its failure stands.
    auto notExecutable = temp / "opener";
    writeScript(notExecutable, "exit 0\n", false);
    for (bool asRoot : {false, true}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a user");
        shell::OpenResult refused =
            shell::DesktopShell(notExecutable.string(), {.wait = kUntilItEnds, .asRoot = asRoot})
                .open("https://example.org");
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.error.find("Permission denied"), std::string::npos) << refused.error;
    }
}

}  // namespace
