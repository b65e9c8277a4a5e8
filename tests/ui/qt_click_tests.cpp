// Clicks as the window system delivers them: a touchpad tap brings the press and the release
// together, before the procedure has seen either, and a double-click's second press comes
// with a double-click event of its own. Each click acts once, however fast it is.
#include "qt_backend_fixture.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::QtBackend;

enum { kClickList = 1, kClickSet, kClickDone };

// Like the seeding windows: a button acts on the focus its click gives it and sends the
// focus back to the list; a double-click on the list acts too.
ui::WindowSpec clickWindow(bool windowWideAlerts)
{
    ui::WindowSpec spec{
        .caption = "Automatic Seeding ...",
        .controls = {
            ui::list(kClickList, {ui::column("", 80, "s20")}).noHeadings().lines(4).alert({ui::Key::MouseLeft2}),
            ui::button(kClickSet, "&SetSeed >"),
            ui::button(kClickDone, "&Done"),
        }};
    if (windowWideAlerts) spec.alerts = {ui::Key::Insert, ui::Key::MouseLeft};
    return spec;
}

struct Counts {
    int focusActs = 0;    // Selected on the button
    int pressActs = 0;    // Accepted on the button
    int doubleClicks = 0;
};

// Runs the window until Done; `user` is played once the window waits.
Counts run(ui::qt::QtRuntime& rt, bool windowWideAlerts, const std::function<void(QWidget& shown)>& user)
{
    ui::Window w(rt, clickWindow(windowWideAlerts));
    w.open();
    w.setRows(kClickList, {ui::Row{{"ASH  Al Smith"}}, ui::Row{{"BRK  Bo Brook"}}, ui::Row{{"CEN  Cy Jones"}}});
    w.select(kClickList);
    QWidget* shown = rt.widgetOf(w);
    // The window a user clicks in is the active one: the press moves the focus at once.
    shown->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
    QTimer::singleShot(0, shown, [shown, &user] {
        user(*shown);
        // Done comes well after the click, as a second, slower click would.
        QTimer::singleShot(50, shown, [shown] {
            for (QPushButton* b : shown->findChildren<QPushButton*>())
                if (b->text() == "&Done") b->click();
        });
    });
    Counts n;
    for (int guard = 0; guard < 100; ++guard) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kClickDone) || e.is(ui::EventKind::CloseWindow)) break;
        if (e.alert(ui::Key::MouseLeft2) && e.control == kClickList) ++n.doubleClicks;
        if (e.is(ui::EventKind::Selected, kClickSet)) {
            ++n.focusActs;
            w.select(kClickList);
        }
        if (e.accepted(kClickSet)) ++n.pressActs;
    }
    return n;
}

QPoint centreIn(QWidget& shown, QWidget& w) { return w.mapTo(&shown, w.rect().center()); }

QPushButton& setButton(QWidget& shown)
{
    for (QPushButton* b : shown.findChildren<QPushButton*>())
        if (b->text() == "&SetSeed >") return *b;
    throw std::logic_error("no SetSeed button");
}

QPoint secondRow(QWidget& shown)
{
    auto* tree = shown.findChild<QTreeWidget*>();
    QRect row = tree->visualItemRect(tree->topLevelItem(1));
    return tree->viewport()->mapTo(&shown, row.center());
}

TEST_F(QtBackend, AQuickClickOnAButtonActsOnce)
{
    for (bool windowWide : {false, true}) {
        SCOPED_TRACE(windowWide ? "with window-wide alerts" : "without window-wide alerts");
        // Press and release reach the button before the procedure sees the press's focus.
        Counts tap = run(*runtime, windowWide, [](QWidget& shown) {
            QTest::mouseClick(shown.windowHandle(), Qt::LeftButton, {}, centreIn(shown, setButton(shown)));
        });
        EXPECT_EQ(tap.focusActs, 1);
        EXPECT_LE(tap.pressActs, 1);

        // A slow click: the procedure has moved the focus before the release, which then
        // completes no click.
        Counts slow = run(*runtime, windowWide, [](QWidget& shown) {
            QTest::mousePress(shown.windowHandle(), Qt::LeftButton, {}, centreIn(shown, setButton(shown)));
            QTimer::singleShot(20, &shown, [&shown] {
                QTest::mouseRelease(shown.windowHandle(), Qt::LeftButton, {}, centreIn(shown, setButton(shown)));
            });
        });
        EXPECT_EQ(slow.focusActs, 1);
        EXPECT_EQ(slow.pressActs, 0);
    }
}

TEST_F(QtBackend, ADoubleClickActsOncePerClickAndAListsDoubleClickOnce)
{
    for (bool windowWide : {false, true}) {
        SCOPED_TRACE(windowWide ? "with window-wide alerts" : "without window-wide alerts");
        Counts button = run(*runtime, windowWide, [](QWidget& shown) {
            QTest::mouseDClick(shown.windowHandle(), Qt::LeftButton, {}, centreIn(shown, setButton(shown)));
        });
        // Both clicks reach the button before the procedure sees the first: the focus they
        // gave comes once, each click's press once.
        EXPECT_EQ(button.focusActs, 1);
        EXPECT_EQ(button.pressActs, 2);
        EXPECT_EQ(button.doubleClicks, 0);

        Counts list = run(*runtime, windowWide, [](QWidget& shown) {
            QTest::mouseDClick(shown.windowHandle(), Qt::LeftButton, {}, secondRow(shown));
        });
        EXPECT_EQ(list.doubleClicks, 1);
        EXPECT_EQ(list.focusActs, 0);
    }
}

}  // namespace
