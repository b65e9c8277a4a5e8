// Opening addresses: the recording shell for procedures' tests, and the desktop shell
// starting its opener and checking how it ended.
#include "shell/recording_shell.h"
#include "shell/shell.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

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

class DesktopShellTest : public testing_support::InTempFolder {};

// An opener still running at the end of the wait shows the page (a browser it keeps in the
// foreground): the open succeeds then, and the opener runs on.
TEST_F(DesktopShellTest, AnOpenerStillRunningAtTheEndOfTheWaitHasOpened)
{
    auto opener = temp / "opener";
    auto marker = temp / "opened.txt";
    writeScript(opener, "sleep 1\necho \"$1\" > '" + marker.string() + "'\n", true);

    auto started = Clock::now();
    shell::OpenResult r =
        shell::DesktopShell(opener.string(), {.wait = std::chrono::milliseconds(300)}).open("https://example.org/roster?id=1&x=2");
    auto took = Clock::now() - started;
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_LT(took, std::chrono::milliseconds(800));  // the opener sleeps a whole second

    while (!std::filesystem::exists(marker) && Clock::now() - started < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readAll(marker), "https://example.org/roster?id=1&x=2\n");
}

// xdg-open ends with 4 when the browser it chose refused to run (as root, most do): the
// failure is reported with what the browser said, never as success.
TEST_F(DesktopShellTest, AnOpenerThatFailsIsReportedWithWhatItSaid)
{
    auto opener = temp / "xdg-open";
    writeScript(opener, "echo 'starting' >&2\necho 'Running as root without --no-sandbox is not supported.' >&2\nexit 4\n", true);
    shell::OpenResult r = shell::DesktopShell(opener.string(), {.asRoot = false}).open("/opt/krv/docs/manual.html");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, opener.string() + " ended with code 4 (Running as root without --no-sandbox is not supported.)");

    auto quick = temp / "quick";
    writeScript(quick, "exit 0\n", true);
    EXPECT_TRUE(shell::DesktopShell(quick.string(), {.asRoot = false}).open("/opt/krv/docs/manual.html").ok);
}

// Root's pages go to a browser started with what lets it run as root when the desktop's
// opener failed; with no such browser the opener's failure is reported.
TEST_F(DesktopShellTest, RootsPagesOpenInABrowserThatRunsAsRoot)
{
    auto bin = temp / "bin";
    std::filesystem::create_directories(bin);
    writeScript(bin / "xdg-open", "exit 4\n", true);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", bin.c_str(), 1);

    shell::OpenResult none = shell::DesktopShell("xdg-open", {.asRoot = true}).open("/opt/krv/docs/manual.html");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, "xdg-open ended with code 4");

    auto marker = temp / "browser.txt";
    writeScript(bin / "chromium", "echo \"$@\" > '" + marker.string() + "'\n", true);
    shell::OpenResult root = shell::DesktopShell("xdg-open", {.asRoot = true}).open("/opt/krv/docs/manual.html");
    shell::OpenResult user = shell::DesktopShell("xdg-open", {.asRoot = false}).open("/opt/krv/docs/roster.html");
    ::setenv("PATH", path.c_str(), 1);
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
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", temp.path().c_str(), 1);
    shell::OpenResult noXdgOpen = shell::DesktopShell().open("https://example.org");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(noXdgOpen.ok);
    EXPECT_EQ(noXdgOpen.error, "xdg-open was not found");
    EXPECT_EQ(noXdgOpen.missingPackage, "xdg-utils");

    auto notExecutable = temp / "opener";
    writeScript(notExecutable, "exit 0\n", false);
    shell::OpenResult refused = shell::DesktopShell(notExecutable.string()).open("https://example.org");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("Permission denied"), std::string::npos) << refused.error;
}

}  // namespace
