// krv7 started through the Qt backend as a new user meets it: the splash and the closing
// notice without minimise and maximise buttons, centred on the frame; the tip of a menu item
// stays in the status bar while the clock ticks; an OnLine page on a machine without
// xdg-open gives the notice that names the package to install.
#include "qt_app_fixture.h"

#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "shell/shell.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>

#include <chrono>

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
    const std::string frame = krv7::FrameCaption;
    Seen splash, notice;
    QRect frameAt;
    std::string tip, tipAfterTicks, online;
    user.on("Korvath", [&](QWidget& shown, ui::Window&) {
            splash = seen(shown);
            shown.close();
        })
        .on(frame, [&](QWidget& shown, ui::Window&) {
            frameAt = shown.geometry();
            if (QAction* printSetup = action(shown, "P&rint Setup...")) printSetup->hover();
            tip = firstZone(shown);
        })
        .pause(1500ms)  // the clock ticks
        .on(frame, [&](QWidget& shown, ui::Window&) {
            tipAfterTicks = firstZone(shown);
            screenshot(shown, "frame_status_help.png");
            if (QAction* manual = action(shown, "User's Manual")) manual->trigger();
        })
        .onDialog<QMessageBox>("the notice of the missing opener", [&](QMessageBox& box) {
            online = box.text().toStdString();
            screenshot(box, "online_notice.png");
            box.button(QMessageBox::Ok)->click();
        })
        .on(frame, [&](QWidget& shown, ui::Window&) {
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
    EXPECT_EQ(tipAfterTicks, "Setup Printer") << "the clock wiped the tip";

    EXPECT_NE(online.find("xdg-open was not found"), std::string::npos) << online;
    EXPECT_NE(online.find("Install the package xdg-utils"), std::string::npos) << online;
}

}  // namespace
