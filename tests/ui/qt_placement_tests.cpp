// Where windows open and how they are dressed: never larger than the screen, their title bar
// on it and their buttons in view; wide enough for their caption; the splash and the closing
// notice without minimise and maximise buttons, centred on the frame.
#include "qt_backend_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

using testing_support::QtBackend;

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A window is wholly on the screen, with room above it for a title bar.
void expectOnScreen(QWidget* shown)
{
    const QRect free = freeArea();
    const QRect frame = shown->frameGeometry();
    EXPECT_TRUE(free.contains(frame)) << "the window at " << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " leaves the screen";
    EXPECT_GE(shown->geometry().top() - free.top() + free.bottom() - shown->geometry().bottom(), 20)
        << "no room for a title bar";
}

// Centred on an area, as far as the window manager's border (across) and title bar (down)
// allow: a window is placed by its frame, which the offscreen platform does not draw.
void expectCentredOn(QWidget* shown, const QRect& area)
{
    const QPoint off = shown->geometry().center() - area.center();
    EXPECT_LE(std::abs(off.x()), 5) << "off centre by " << off.x() << " across";
    EXPECT_LE(std::abs(off.y()), 30) << "off centre by " << off.y() << " down";
}

// A button can be pressed when it shows wholly inside its window and is not scrolled away.
void expectInView(QWidget* shown, QPushButton* button)
{
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    const QRect at(button->mapTo(shown, QPoint(0, 0)), button->size());
    EXPECT_TRUE(shown->rect().contains(at)) << button->text().toStdString() << " is outside its window";
    for (QWidget* p = button->parentWidget(); p && p != shown; p = p->parentWidget())
        EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr) << button->text().toStdString() << " scrolls away";
}

TEST_F(QtBackend, AWindowTallerThanTheScreenKeepsItsTitleBarOnItAndItsButtonsInView)
{
    // The window under it stands at the top of the screen, where a window centred on it would
    // put its title bar above the screen.
    ui::Window under(*runtime, {.caption = "Korvath", .controls = {ui::button(1, "&Close")}});
    under.open();
    runtime->widgetOf(under)->move(freeArea().topLeft());

    ui::WindowSpec tall{.caption = "New Tourney ..."};
    for (int i = 1; i <= 60; ++i) tall.controls.push_back(ui::entry(i, "Field " + std::to_string(i) + ":", "s20"));
    tall.controls.push_back(ui::button(100, "&Set All"));
    tall.controls.push_back(ui::button(101, "&Ok"));
    tall.controls.push_back(ui::button(102, "Cancel"));
    ui::Window w(*runtime, tall);
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    expectOnScreen(shown);
    EXPECT_NE(shown->findChild<QScrollArea*>(), nullptr);
    for (const char* button : {"&Set All", "&Ok", "Cancel"}) expectInView(shown, find<QPushButton>(shown, button));
    screenshot(shown, "tall_window.png");

    // A window of a given size and the frame are held to the screen too.
    ui::Window sized(*runtime, {.caption = "Report Preview", .controls = {ui::button(1, "Print").at(0, 0, 40, 14)},
                                .size = ui::Size{2000, 2000}});
    sized.open();
    expectOnScreen(runtime->widgetOf(sized));
    const ui::Size model = *sized.model().size;
    EXPECT_LT(model.width, 2000) << "the procedure reads back the size the window has";
    EXPECT_LT(model.height, 2000);
}

TEST_F(QtBackend, AWindowIsWideEnoughForItsCaption)
{
    ui::Window w(*runtime, {.caption = "Update Weight Class...",
                            .controls = {ui::entry(1, "Class:", "s5"), ui::button(2, "OK")}});
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    QFont bold = shown->font();
    bold.setBold(true);
    // The caption in bold, and at least three title-bar buttons of 20 pixels.
    auto least = [&](const std::string& caption) {
        return QFontMetrics(bold).horizontalAdvance(QString::fromStdString(caption)) + 60;
    };
    EXPECT_GE(shown->width(), least("Update Weight Class..."));
    screenshot(shown, "caption_width.png");

    w.setCaption("Update Weight Class... 103 (Scholastic)");
    EXPECT_GE(shown->width(), least("Update Weight Class... 103 (Scholastic)"));
}

// The last box of a tournament day, with a short text under a longer caption: the window manager
// cut its caption to "Tourne... pleted" in a box 212 pixels wide, as wide as its text. A title bar
// shows the caption in bold beside the window's icon and three buttons, each a square as high as
// the bar, which is at least two lines of the caption's font (openbox's, with its margins).
TEST_F(QtBackend, AMessageBoxIsWideEnoughForItsCaption)
{
    int width = 0;
    int least = 0;
    testing_support::OnceUp<QMessageBox>([&](QMessageBox& box) {
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const int bar =
            std::max(box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box), 2 * metrics.height());
        least = metrics.horizontalAdvance(box.windowTitle()) + 4 * bar;
        width = box.width();
        box.button(QMessageBox::Ok)->click();
    });
    ui::MessageBox box;
    box.caption = "Tourney Completed";
    box.text = "All Matches Completed";
    box.icon = ui::Icon::Information;
    box.buttons = ui::Ok;
    box.defaultButton = ui::Ok;
    EXPECT_EQ(runtime->message(box), ui::Ok);
    EXPECT_GT(least, 60);
    EXPECT_GE(width, least) << "the caption is cut";
}

TEST_F(QtBackend, TheSplashAndTheNoticeHaveNoMinimiseOrMaximiseButtonAndCentreOnTheFrame)
{
    const ui::WindowSpec frameSpec{.caption = "Korvath [Untitled]", .statusZones = {-1}, .frame = true};
    const std::vector<ui::ControlSpec> line{ui::prompt(1, "Korvath").at(8, 8, 120, 10)};

    ui::Window splash(*runtime, {.caption = "Korvath", .controls = line, .look = ui::WindowLook::Splash});
    splash.open();
    QWidget* splashShown = runtime->widgetOf(splash);
    ASSERT_NE(splashShown, nullptr);
    EXPECT_EQ(splashShown->windowType(), Qt::SplashScreen);
    const QRect splashAt = splashShown->geometry();
    splash.close();

    QRect frameAt;
    {
        ui::Window frame(*runtime, frameSpec);
        frame.open();
        QWidget* shown = runtime->widgetOf(frame);
        EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        expectOnScreen(shown);
        expectCentredOn(shown, splashAt);  // the splash showed where the frame opens
        shown->move(shown->pos() + QPoint(-20, 10));  // the user moves it
        frameAt = shown->geometry();
    }

    ui::Window notice(*runtime, {.caption = "Korvath ...", .controls = line, .look = ui::WindowLook::Notice});
    notice.open();
    QWidget* noticeShown = runtime->widgetOf(notice);
    ASSERT_NE(noticeShown, nullptr);
    EXPECT_EQ(noticeShown->windowType(), Qt::Tool);
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(noticeShown->windowFlags().testFlag(hint));
    EXPECT_TRUE(noticeShown->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    expectCentredOn(noticeShown, frameAt);  // over where the frame was
    screenshot(noticeShown, "update_notice.png");
}

// Only the frame can be minimised and maximised: a window over it and a message box have a
// title bar with a close box only, whatever buttons the window manager would add by itself.
TEST_F(QtBackend, DialogsAndMessageBoxesHaveACloseBoxOnly)
{
    auto closeBoxOnly = [](QWidget* w, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::CustomizeWindowHint));
        for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            EXPECT_FALSE(w->windowFlags().testFlag(hint));
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    };
    ui::Window dialog(*runtime, {.caption = "Select Weight ...", .controls = {ui::button(1, "Exit")}});
    dialog.open();
    closeBoxOnly(runtime->widgetOf(dialog), "a window");

    testing_support::OnceUp<QMessageBox>([&](QMessageBox& box) {
        closeBoxOnly(&box, "a message box");
        box.button(QMessageBox::Ok)->click();
    });
    runtime->message("N O T I C E", "Tournament Seeded", ui::Icon::Information, ui::Ok, ui::Ok);
}

}  // namespace
