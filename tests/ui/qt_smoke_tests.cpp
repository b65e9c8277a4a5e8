// The Qt backend under QT_QPA_PLATFORM=offscreen: a window shows its controls, user input
// goes through the same picture checks as under the scripted runtime, message boxes return
// the button pressed, and a screenshot of the window is saved.
// Set KRV_SCREENSHOTS to a folder to keep a copy of the screenshots.
#include "qt_backend_fixture.h"
#include "ui/datetime_picture.h"
#include "print/document.h"
#include "ui/qt/qt_runtime.h"
#include "ui/window.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using testing::ElementsAre;
using testing_support::QtBackend;

enum {
    kName = 1, kStart, kKind, kTeam, kOpen, kWarned, kSheet, kGeneral, kDeduct, kPoints, kList, kRound,
    kOk, kCancel, kFile, kExit,
};

const ui::WindowSpec kWindow{
    .caption = "New Tourney ...",
    .controls = {
        ui::entry(kName, "Name:", "s30").tip("tournament name"),
        ui::entry(kStart, "Starting Match Number:", "n_6").value(1),
        ui::option(kKind, "Tourney format", {ui::radio(kTeam, "Team", 0), ui::radio(kOpen, "Open", 1)}).value(1),
        ui::sheet(kSheet, {ui::tab(kGeneral, "&General", {ui::check(kWarned, "Warned"),
                                                           ui::dropList(kRound, "Round:", {"Quarters", "Semis", "Finals"})}),
                           ui::tab(kDeduct, "Ded&uct", {ui::spin(kPoints, "Points", "n4.2", 0, 9.5, 0.5)})}),
        ui::list(kList, {ui::column("Match", 30, "n6", ui::Align::Center), ui::column("Wt", 24, "s5", ui::Align::Center),
                         ui::column("1st Time", 40, "t3b", ui::Align::Center, ui::colors::Red)})
            .lines(4),
        ui::button(kOk, "&Ok").defaultButton(),
        ui::button(kCancel, "Cancel"),
    },
    .menus = {ui::menu(kFile, "&File", {ui::item(kExit, "E&xit").tip("Exit Korvath")})},
    .statusZones = {-1, 60},
};

TEST_F(QtBackend, ShowsAWindowAndSavesAScreenshot)
{
    ui::Window w(*runtime, kWindow);
    w.open();
    w.setValue(kName, "Spring Open");
    w.setRows(kList, {{{1, "103", ui::timeOfDay(14, 30)}}, {{2, "112", 0}}, {{1234, "285", 0}}});
    w.setSelection(kList, 2);
    w.setStatus(2, "Saturday");
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);

    QTimer::singleShot(0, [&] { find<QPushButton>(shown, "&Ok")->click(); });
    std::vector<std::string> events = loop(w, kOk);
    EXPECT_EQ(events.front(), "OpenWindow");
    EXPECT_EQ(events.back(), "Accepted #13");

    auto* tree = find<QTreeWidget>(shown);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(2).toStdString(), "2:30PM");
    EXPECT_EQ(tree->topLevelItem(2)->text(0).toStdString(), "1,234");
    EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 1);

    QPixmap shot = shown->grab();
    auto file = temp / "new_tourney.png";
    ASSERT_TRUE(testing_support::SaveScreenshot(shot, file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_GT(shot.width(), 200);
}

TEST_F(QtBackend, TypingGoesThroughTheSamePictureChecks)
{
    ui::Window w(*runtime, kWindow);
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    QLineEdit* start = nullptr;
    for (QLineEdit* e : shown->findChildren<QLineEdit*>())
        if (e->text() == "1") start = e;
    ASSERT_NE(start, nullptr);

    QTimer::singleShot(0, [&] {
        start->setText("1234567");  // seven digits into n_6
        Q_EMIT start->editingFinished();
        QTimer::singleShot(0, [&] {
            start->setText("42");
            Q_EMIT start->editingFinished();
            find<QPushButton>(shown, "Cancel")->click();
        });
    });
    std::vector<std::string> events = loop(w, kCancel);
    EXPECT_THAT(events, ElementsAre("OpenWindow", "Accepted #2", "Selected #14", "Accepted #14"));
    EXPECT_EQ(w.number(kStart), 42);
    EXPECT_EQ(start->text().toStdString(), "42");
}

TEST_F(QtBackend, MenusAndListKeysReachTheProcedure)
{
    ui::WindowSpec windowSpec = kWindow;
    windowSpec.controls[4].pageLoaded();
    ui::Window w(*runtime, windowSpec);
    w.open();
    w.setRows(kList, {{{1, "103", 0}}, {{2, "112", 0}}});
    w.setSelection(kList, 2);
    QWidget* shown = runtime->widgetOf(w);
    auto* tree = find<QTreeWidget>(shown);
    QAction* exit = nullptr;
    for (QAction* a : shown->findChildren<QAction*>())
        if (a->text() == "E&xit") exit = a;
    ASSERT_NE(exit, nullptr);

    QTimer::singleShot(0, [&] {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(tree, &down);  // past the last row of the page
        exit->trigger();
    });
    std::vector<std::string> events;
    for (ui::Event e = w.waitEvent();; e = w.waitEvent()) {
        events.push_back(ui::describe(e));
        if (e.is(ui::EventKind::MenuChosen)) break;
    }
    EXPECT_THAT(events, ElementsAre("OpenWindow", "ScrollDown #11", "MenuChosen #16"));

    w.hide(kFile);
    EXPECT_FALSE(exit->isVisible() && shown->findChild<QMenuBar*>()->actions().front()->isVisible());
}

// Home and End on a page-loaded list ask for the first and the last page, as Ctrl+PgUp and
// Ctrl+PgDn do; Qt's own would stop at the ends of the page shown.
TEST_F(QtBackend, HomeAndEndOnAListGoToTheFirstAndLastRecord)
{
    ui::WindowSpec windowSpec = kWindow;
    windowSpec.controls[4].pageLoaded();
    ui::Window w(*runtime, windowSpec);
    w.open();
    w.setRows(kList, {{{1, "103", 0}}, {{2, "112", 0}}, {{3, "119", 0}}});
    w.setSelection(kList, 2);
    auto* tree = find<QTreeWidget>(runtime->widgetOf(w));
    QTimer::singleShot(0, [&] {
        for (Qt::Key k : {Qt::Key_Home, Qt::Key_End}) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(tree, &press);
        }
        find<QPushButton>(runtime->widgetOf(w), "Cancel")->click();
    });
    std::vector<std::string> events;
    for (ui::Event e = w.waitEvent(); !e.accepted(kCancel); e = w.waitEvent()) events.push_back(ui::describe(e));
    EXPECT_THAT(events, ElementsAre("OpenWindow", "ScrollTop #11", "ScrollBottom #11", "Selected #14"));
}

TEST_F(QtBackend, MessageBoxesReturnTheButtonPressed)
{
    testing_support::OnceUp<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "Do you want to save\nthe changes?");
        box.button(QMessageBox::Cancel)->click();
    });
    ui::Button b = runtime->message("Update Cancelled", "Do you want to save|the changes?", ui::Icon::Question,
                                    ui::Yes | ui::No | ui::Cancel, ui::No);
    EXPECT_EQ(b, ui::Cancel);
}

TEST_F(QtBackend, TimersTickWhileTheWindowWaits)
{
    ui::Window w(*runtime, {.caption = "Korvath", .controls = {ui::prompt(0, "Korvath")}, .timer = 2});
    w.open();
    EXPECT_EQ(w.waitEvent().kind, ui::EventKind::OpenWindow);
    EXPECT_EQ(w.waitEvent().kind, ui::EventKind::Timer);
}

// A page shown by an image control is drawn to fit the control, or at its zoom with scroll
// bars; the window's size is the area its controls are placed in, below the menu bar and
// above the status zones.
TEST_F(QtBackend, PagesAreDrawnFittedOrZoomedInsideTheWindowsArea)
{
    enum { kPage = 1, kClose, kFile, kExitItem };
    print::Document doc;
    doc.addPage().add(print::TextItem{{1000, 1000, 6000, 400}, "Bout List", print::bold(print::serif(24))});
    auto page = std::make_shared<const print::Page>(doc.pages[0]);

    ui::Window w(*runtime, {.caption = "Preview",
                            .controls = {ui::image(kPage).at(0, 0, 1, 1), ui::button(kClose, "Close").at(0, 0, 40, 14)},
                            .menus = {ui::menu(kFile, "&File", {ui::item(kExitItem, "E&xit")})},
                            .statusZones = {-1},
                            .size = ui::Size{200, 166}});
    w.open();
    // Placed at the foot of the window's area only now, as a preview places its controls.
    w.setPosition(kPage, {0, 0, 200, 150});
    w.setPosition(kClose, {0, 152, 40, 14});
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    auto* close = find<QPushButton>(shown, "Close");
    ASSERT_NE(close, nullptr);
    EXPECT_LE(close->mapTo(shown, QPoint(0, close->height())).y(), shown->height());

    auto* area = find<QScrollArea>(shown);
    ASSERT_NE(area, nullptr);
    auto* label = qobject_cast<QLabel*>(area->widget());
    ASSERT_NE(label, nullptr);

    w.setPage(kPage, {page, ui::PageFit::Whole, 1});
    QPixmap fitted = label->pixmap();
    ASSERT_FALSE(fitted.isNull());
    EXPECT_LE(fitted.height(), area->height());
    EXPECT_GE(fitted.height(), area->height() - 2);  // the page's height limits it
    EXPECT_NEAR(double(fitted.width()) / fitted.height(), 8.5 / 11, 0.02);

    w.setPage(kPage, {page, ui::PageFit::Zoom, 1});
    const int dpi = shown->logicalDpiX();
    EXPECT_NEAR(label->pixmap().width(), 8.5 * dpi, 1);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    w.setPage(kPage, {page, ui::PageFit::Width, 0});
    EXPECT_LE(label->pixmap().width(), area->width());
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

}  // namespace

namespace {

// A window laid out taller than the screen scrolls its controls, so its last button can
// still be reached; one that fits keeps its controls in place.
TEST_F(QtBackend, AWindowTallerThanTheScreenScrollsItsControls)
{
    auto windowOf = [](int entries) {
        ui::WindowSpec tall{.caption = "Tall"};
        for (int i = 1; i <= entries; ++i) tall.controls.push_back(ui::entry(i, "Field " + std::to_string(i) + ":", "s20"));
        tall.controls.push_back(ui::button(100, "&Ok"));
        return tall;
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int entries : {3, 80}) {
        SCOPED_TRACE(entries);
        ui::WindowSpec declared = windowOf(entries);
        ui::Window w(*runtime, declared);
        w.open();
        QWidget* shown = runtime->widgetOf(w);
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(shown->height(), screen.height());
        EXPECT_EQ(shown->findChild<QScrollArea*>() != nullptr, entries == 80);
        EXPECT_NE(find<QPushButton>(shown, "&Ok"), nullptr);
    }
}

}  // namespace
