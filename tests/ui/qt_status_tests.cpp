// The first status zone shows the tip of the menu item under the mouse; the frame's clock
// rewrites its own zones every second and must leave that tip alone.
#include "qt_backend_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

using testing_support::QtBackend;

enum { kStatusFile = 1, kStatusPrintSetup, kStatusExit };

TEST_F(QtBackend, TheTipOfAMenuItemStaysWhileTheClockRewritesItsZones)
{
    ui::Window w(*runtime, {.caption = "Korvath [Untitled]",
                            .menus = {ui::menu(kStatusFile, "&File",
                                               {ui::item(kStatusPrintSetup, "P&rint Setup...").tip("Choose the printer"),
                                                ui::item(kStatusExit, "E&xit").tip("Exit Korvath")})},
                            .statusZones = {-1, 40, 150, 48},
                            .frame = true});
    w.open();
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    QAction* printSetup = nullptr;
    for (QAction* a : shown->findChildren<QAction*>())
        if (a->text() == "P&rint Setup...") printSetup = a;
    ASSERT_NE(printSetup, nullptr);
    auto zoneText = [&](int zone) {
        std::vector<QLabel*> zones;
        for (QLabel* l : shown->findChildren<QLabel*>())
            if (l->frameShape() == QFrame::Panel) zones.push_back(l);
        return zones.size() == 4 ? zones[size_t(zone - 1)]->text().toStdString() : "(no four zones)";
    };

    printSetup->hover();
    EXPECT_EQ(zoneText(1), "Choose the printer");
    for (const char* time : {"9:05 AM", "9:06 AM"}) {  // two ticks of the clock
        w.setStatus(3, "Saturday, February 10, 2024");
        w.setStatus(4, time);
    }
    EXPECT_EQ(zoneText(1), "Choose the printer");
    EXPECT_EQ(zoneText(4), "9:06 AM");
    screenshot(shown, "status_help.png");

    w.setStatus(1, "Ready");  // a procedure's own text in the zone replaces the tip
    EXPECT_EQ(zoneText(1), "Ready");
}

TEST_F(QtBackend, TheTipOfAMenuItemGoesWhenItsMenuCloses)
{
    ui::Window w(*runtime, {.caption = "Korvath [Untitled]",
                            .menus = {ui::menu(kStatusFile, "&File", {ui::item(kStatusPrintSetup, "&Seed Tourney").tip("Fill Brackets")})},
                            .statusZones = {-1, 40},
                            .frame = true});
    w.open();
    w.setStatus(2, "Open");
    QWidget* shown = runtime->widgetOf(w);
    ASSERT_NE(shown, nullptr);
    QMenu* file = shown->findChild<QMenu*>();
    ASSERT_NE(file, nullptr);
    QLabel* first = nullptr;
    for (QLabel* l : shown->findChildren<QLabel*>())
        if (l->frameShape() == QFrame::Panel && !first) first = l;
    ASSERT_NE(first, nullptr);

    file->popup(shown->mapToGlobal(QPoint(10, 10)));
    file->actions().front()->hover();
    EXPECT_EQ(first->text().toStdString(), "Fill Brackets");
    file->hide();  // the item was chosen, or the menu closed
    EXPECT_EQ(first->text().toStdString(), "");
}

}  // namespace
