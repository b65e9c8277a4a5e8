// The program started through the Qt backend, headless (QT_QPA_PLATFORM=offscreen): the
// splash, the frame with its menu bar, title, icon, date and time, and the update notice; a
// picture of the frame is saved. Set KRV_SCREENSHOTS to a folder to keep a copy of it.
#include "shell/recording_shell.h"
#include "screenshot.h"
#include "temp_folder.h"
#include "core/app/status_clock.h"
#include "frame/main_frame.h"
#include "frame/start_program.h"
#include "ui/qt/qt_runtime.h"
#include "ui/window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(FrameScreenshot, TheProgramOpensItsFrameThroughTheQtBackend)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "frame_screenshot_tests";
    static char* argv[] = {name, nullptr};
    ui::qt::QtRuntime rt(argc, argv);

    testing_support::TempFolder temp;
    const std::filesystem::path shipped = temp / "shipped", program = temp / "program";
    std::filesystem::create_directories(shipped / "docs");
    std::filesystem::create_directories(program);
    std::filesystem::copy_file(std::filesystem::path(KRV7_FOLDER) / "WRS.png", shipped / "WRS.png");

    core::App app(rt);
    {
        core::DataFile<records::FormatLayout> delivered(app.session, records::FormatsFile);
        delivered.setName(shipped / "formats.tps");
        ASSERT_EQ(delivered.create(), kf::Ok);
    }
    app.ShippedFolder = shipped;
    shell::RecordingShell shell;

    // Plays the user: closes the splash, photographs the frame and chooses File > Exit, closes
    // the update notice. Anything else that comes up is a failure.
    std::vector<std::string> captions;
    std::string unexpected;
    QPixmap shot;
    QStringList bar, zones;
    bool iconSet = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            unexpected = box->text().toStdString();
            box->close();
            return;
        }
        ui::Window* top = rt.topWindow();
        QWidget* shown = top ? rt.widgetOf(*top) : nullptr;
        if (!shown) return;
        const std::string caption = top->caption();
        if (captions.empty() || captions.back() != caption) captions.push_back(caption);
        if (caption == krv7::FrameCaption) {
            for (QAction* a : shown->findChild<QMenuBar*>()->actions())
                if (a->isVisible()) bar << a->text();
            for (QLabel* zone : shown->findChildren<QLabel*>()) zones << zone->text();
            iconSet = !shown->windowIcon().isNull();
            shot = shown->grab();
            for (QAction* a : shown->findChildren<QAction*>())
                if (a->text() == "E&xit") a->trigger();
        } else {
            shown->close();  // the splash and the update notice close on their close box
        }
    });
    user.start(50);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(program);  // the program folder is the current folder
    const int code = krv7::StartProgram(app, shell);
    std::filesystem::current_path(before);
    user.stop();

    EXPECT_EQ(code, 0);
    EXPECT_EQ(unexpected, "");
    EXPECT_EQ(captions, (std::vector<std::string>{"Korvath", "Korvath [Untitled]", "Korvath ..."}));
    EXPECT_EQ(bar, (QStringList{"&File", "&Setup", "OnLine"}));  // status 0 hides the others
    EXPECT_TRUE(zones.contains(QString::fromStdString(core::FrameDateText(rt.clock().today()))));
    EXPECT_TRUE(iconSet);

    ASSERT_FALSE(shot.isNull());
    const std::filesystem::path file = temp / "main_frame.png";
    ASSERT_TRUE(testing_support::SaveScreenshot(shot, file));
    EXPECT_GT(shot.width(), 400);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
