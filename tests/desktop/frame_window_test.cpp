// krv7 started through the Qt backend as a new user meets it: the splash and the closing
// notice without minimise and maximise buttons, centred on the frame; the tip of a menu item
// stays in the status bar while the clock ticks; an OnLine page on a machine without
// xdg-open gives the notice that names the package to install. The frame answers while the
// manual's opener still runs and tells its later failure; the clock goes on under a window
// opened from the menu.
#include "qt_app_fixture.h"

#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "shell/recording_shell.h"
#include "shell/shell.h"
#include "ui/datetime_picture.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;
using namespace std::chrono_literals;

namespace {

QAction* action(QWidget& shown, const QString& text)
{
    for (QAction* a : shown.findChildren<QAction*>())
        if (a->text() == text) return a;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

std::string firstZone(QWidget& shown)
{
    for (QLabel* l : shown.findChildren<QLabel*>())
        if (l->frameShape() == QFrame::Panel) return l->text().toStdString();
    return "(no status zone)";
}

class FrameWindow : public QtAppTest {
protected:
    void SetUp() override
    {
        const std::filesystem::path shipped = temp / "shipped";
        std::filesystem::create_directories(shipped / "docs");
        std::filesystem::copy_file(std::filesystem::path(KRV7_FOLDER) / "WRS.png", shipped / "WRS.png");
        std::filesystem::copy_file(std::filesystem::path(KRV7_FOLDER) / "docs/manual.html", shipped / "docs/manual.html");
        std::filesystem::copy_file(std::filesystem::path(KRV7_FOLDER) / "formats.tps", shipped / "formats.tps");
        app.ShippedFolder = shipped;
        // A machine without xdg-utils: nothing to be found on the PATH.
        const char* path = std::getenv("PATH");
        keptPath = path ? path : "";
        std::filesystem::create_directories(temp / "bin");
        ::setenv("PATH", (temp / "bin").c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", keptPath.c_str(), 1); }

    std::string keptPath;
};

// A program on the test's PATH standing in for the desktop's opener.
void writeFrameStandIn(const std::filesystem::path& p, const std::string& body)
{
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
}

bool frameShowsText(QWidget& shown, const QString& text)
{
    for (QLabel* l : shown.findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

// Runs the event loop until `done`; the guard only stops a wait that would hang.
bool frameRunUntil(const std::function<bool()>& done)
{
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        QEventLoop loop;
        QTimer::singleShot(10ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The runtime reads the test's clock while this lives.
struct FrameTestClock {
    FrameTestClock(ui::qt::QtRuntime& runtime, long day, long time) : rt(runtime), clock(day, time)
    {
        rt.useClock(&clock);
    }
    ~FrameTestClock() { rt.useClock(nullptr); }

    ui::qt::QtRuntime& rt;
    ui::TestClock clock;
};

// The program folder is the current folder while it lives, as the program starts in it.
class FrameInFolder {
public:
    explicit FrameInFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~FrameInFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

struct Seen {
    Qt::WindowType type = Qt::Widget;
    Qt::WindowFlags flags;
    QRect at;
};

Seen seen(QWidget& shown) { return {shown.windowType(), shown.windowFlags(), shown.geometry()}; }

// Centred on an area, as far as the window manager's border (across) and title bar (down)
// allow: a window is placed by its frame, which the offscreen platform does not draw.
void expectCentredOn(const QRect& window, const QRect& area, const char* what)
{
    const QPoint off = window.center() - area.center();
    EXPECT_LE(std::abs(off.x()), 5) << what << " off centre by " << off.x() << " across";
    EXPECT_LE(std::abs(off.y()), 30) << what << " off centre by " << off.y() << " down";
}

TEST_F(FrameWindow, TheProgramAsANewUserMeetsIt)
{
    FrameTestClock test(*runtime, ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 36, 57));
    const std::string frame = krv7::FrameCaption;
    Seen splash, notice;
    QRect frameAt;
    std::string tip, tipAfterTicks, online;
    bool ticked = false;
    user.on("Korvath",
            [&](QWidget& shown, ui::Window&) {
                splash = seen(shown);
                shown.close();
            })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                frameAt = shown.geometry();
                if (QAction* printSetup = action(shown, "P&rint Setup...")) printSetup->hover();
                tip = firstZone(shown);
                // The clock ticks: the frame shows the time it reads next.
                test.clock.set(ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 38, 12));
                ticked = frameRunUntil([&] { return frameShowsText(shown, "5:38 PM"); });
            })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                tipAfterTicks = firstZone(shown);
                screenshot(shown, "frame_status_help.png");
                if (QAction* manual = action(shown, "User's Manual")) manual->trigger();
            })
        .onDialog<QMessageBox>("the notice of the missing opener",
                               [&](QMessageBox& box) {
                                   online = box.text().toStdString();
                                   screenshot(box, "online_notice.png");
                                   box.button(QMessageBox::Ok)->click();
                               })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                frameAt = shown.geometry();
                if (QAction* exit = action(shown, "E&xit")) exit->trigger();
            })
        .on("Korvath ...", [&](QWidget& shown, ui::Window&) {
            notice = seen(shown);
            screenshot(shown, "update_notice.png");
            shown.close();
        });
    shell::DesktopShell shell;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    krv7::StartProgram(app, shell);
    std::filesystem::current_path(before);
    EXPECT_EQ(user.problems(), "");

    EXPECT_EQ(splash.type, Qt::SplashScreen);
    expectCentredOn(splash.at, frameAt, "the splash");
    EXPECT_EQ(notice.type, Qt::Tool);
    EXPECT_FALSE(notice.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(notice.flags.testFlag(Qt::WindowMaximizeButtonHint));
    expectCentredOn(notice.at, frameAt, "the update notice");

    EXPECT_EQ(tip, "Setup Printer");
    EXPECT_TRUE(ticked) << "the frame's clock never ticked";
    EXPECT_EQ(tipAfterTicks, "Setup Printer") << "the clock wiped the tip";

    EXPECT_NE(online.find("xdg-open was not found"), std::string::npos) << online;
    EXPECT_NE(online.find("Install the package xdg-utils"), std::string::npos) << online;
}

// As root the desktop's opener waits on a browser that keeps running: the frame does not wait
// with it. The stand-in opener waits until the test lets it go, once the frame has answered,
// and then fails as a browser refusing root does: the notice names the page and the code.
TEST_F(FrameWindow, TheFrameAnswersAtOnceWhileTheManualsOpenerRunsAndTellsItsLaterFailure)
{
    const std::filesystem::path release = temp / "release";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    writeFrameStandIn(temp / "bin/xdg-open", "read go < '" + release.string() +
                                                 "'\necho 'Running as root without --no-sandbox is not supported.' "
                                                 ">&2\nexit 4\n");
    const std::string frame = krv7::FrameCaption;
    const std::string manual = (app.ShippedFolder / "docs/manual.html").string();
    std::chrono::steady_clock::time_point asked;
    std::chrono::milliseconds answeredIn{-1};
    std::string notice;
    int go = -1;
    user.on("Korvath", [](QWidget& shown, ui::Window&) { shown.close(); })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                if (QAction* m = action(shown, "User's Manual")) {
                    asked = std::chrono::steady_clock::now();
                    m->trigger();
                }
            })
        .on(frame,
            [&](QWidget&, ui::Window&) {
                answeredIn =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
                go = ::open(release.c_str(), O_RDWR);  // never blocks; kept open until the opener read the line
                EXPECT_EQ(::write(go, "go\n", 3), 3);
            })
        .onDialog<QMessageBox>("the notice of the opener's failure",
                               [&](QMessageBox& box) {
                                   notice = box.text().toStdString();
                                   box.button(QMessageBox::Ok)->click();
                               })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                if (QAction* exit = action(shown, "E&xit")) exit->trigger();
            })
        .on("Korvath ...", [](QWidget& shown, ui::Window&) { shown.close(); });
    shell::DesktopShell shell("xdg-open", {.asRoot = false});
    {
        FrameInFolder in(temp.path());
        krv7::StartProgram(app, shell);
    }
    if (go >= 0) ::close(go);
    EXPECT_EQ(user.problems(), "");

    EXPECT_GE(answeredIn.count(), 0) << "the frame never answered";
    // It answers in some 20 ms; the bound only has to tell that from the 5 s the opener used to be
    // waited for, with room for a loaded machine. The notice below tells it without a clock: a
    // waited-for opener that was still running counted as opened, and its failure went untold.
    EXPECT_LT(answeredIn, 2500ms) << "the frame waited for the opener";
    EXPECT_NE(notice.find("The page " + manual), std::string::npos) << notice;
    EXPECT_NE(notice.find("could not be opened: xdg-open ended with code 4 (Running as root without --no-sandbox is "
                          "not supported.)."),
              std::string::npos)
        << notice;
}

// A window opened from the menu runs its own loop while the frame's waits (Select Match is open
// most of a tournament day): the frame's clock goes on meanwhile.
TEST_F(FrameWindow, TheClockMovesWhileAWindowOpenedFromTheMenuIsOpen)
{
    FrameTestClock test(*runtime, ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 36, 57));
    const std::string frame = krv7::FrameCaption;
    bool shownAtFirst = false, moved = false;
    user.on("Korvath", [](QWidget& shown, ui::Window&) { shown.close(); })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                shownAtFirst = frameShowsText(shown, "5:36 PM");
                if (QAction* about = action(shown, "&About")) about->trigger();
            })
        .on("About",
            [&](QWidget& shown, ui::Window&) {
                test.clock.set(ui::dayNumber(2024, 2, 10), ui::timeOfDay(17, 38, 12));
                QWidget* frameShown = runtime->widgetOf(*runtime->openWindows().front());
                moved = frameShown && frameRunUntil([&] { return frameShowsText(*frameShown, "5:38 PM"); });
                click(shown, "&Close");
            })
        .on(frame,
            [&](QWidget& shown, ui::Window&) {
                if (QAction* exit = action(shown, "E&xit")) exit->trigger();
            })
        .on("Korvath ...", [](QWidget& shown, ui::Window&) { shown.close(); });
    shell::RecordingShell shell;
    {
        FrameInFolder in(temp.path());
        krv7::StartProgram(app, shell);
    }
    EXPECT_EQ(user.problems(), "");
    EXPECT_TRUE(shownAtFirst);
    EXPECT_TRUE(moved) << "the frame's clock stood still under the About box";
}

}  // namespace
