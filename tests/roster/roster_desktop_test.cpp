// The roster program's windows on the desktop (the Qt backend, offscreen, on the laptop
// screen): the About box shows every line whole, clear of the icons, and points to what the
// program has; on a team's empty wrestler list Enter presses the focused "&Insert", and a second
// Enter typed while the wrestler form is being built never presses its Ok.
#include "qt_user.h"
#include "roster_fixture.h"
#include "screenshot.h"
#include "typed_ahead.h"

#include "roster/frame/roster_identity_windows.h"
#include "roster/teams/team_browse.h"
#include "roster/wrestlers/team_wrestler_browse.h"
#include "ui/qt/qt_runtime.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace testing_support;

namespace {

class RosterDesktop : public RosterTest {
protected:
    static void SetUpTestSuite()
    {
        if (qtRuntime) return;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "roster_desktop_tests";
        static char* argv[] = {name, nullptr};
        qtRuntime = new ui::qt::QtRuntime(argc, argv, "Mirrowell");  // lives until the process ends
        // These tests act the moment a window shows, where a person would first read it. What a
        // window takes in its first moments is tested on a real X server (tests/xdesktop) and by
        // the typed-ahead tests, which turn the guard back on.
        qtRuntime->guardFirstMoments(false);
    }

    RosterDesktop()
    {
        roster::RosterAppInitGlobals(onDesktop);
        onDesktop.app.ProgramFolder = program;
        onDesktop.Misc.setName(program / "roster.tps");
        roster::UnbindTourneyPair(onDesktop);
    }

    // The pair "Central" bound, with the team Academy, chosen, and no wrestlers.
    void chooseAcademy()
    {
        makePair("Central", {{"ACADEMY", "Academy"}}, {});
        roster::BindTourneyPair(onDesktop, "Central");
        onDesktop.Misc.rec.NAME = "Central";
        onDesktop.Team.rec.ABBRV = "ACADEMY";
        onDesktop.Team.rec.NAME = "Academy";
    }

    // Saves a picture of the window in the test's folder, and in $KRV_SCREENSHOTS when set.
    void screenshot(QWidget& shown, const std::string& name)
    {
        EXPECT_TRUE(SaveScreenshot(shown, temp / name));
    }

    static inline ui::qt::QtRuntime* qtRuntime = nullptr;
    roster::RosterState onDesktop{*qtRuntime};
    QtUser user{*qtRuntime};
};

// Where a widget lies in its window.
QRect rosterDesktopPlace(QWidget& shown, QWidget& w) { return QRect(w.mapTo(&shown, QPoint(0, 0)), w.size()); }

TEST_F(RosterDesktop, AnEnterTypedWhileTheWrestlerFormIsBuiltNeverPressesItsOk)
{
    chooseAcademy();

    bool formUp = false;
    user.on("Select Wrestler ...",
            [&](QWidget& shown, ui::Window&) {
                shown.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
                QTest::keyClick(shown.windowHandle(), Qt::Key_Return);  // Insert
                TypeAhead(Qt::Key_Return);                              // typed while "Update Wrestler" is built
            })
        .on("Update Wrestler",
            [&](QWidget& shown, ui::Window&) {
                formUp = true;
                click(shown, "Cancel");
            })
        .on("Select Wrestler ...", [](QWidget& shown, ui::Window&) { click(shown, "Close"); });
    roster::RosterAppTeamWrestlerBrowse(onDesktop);

    EXPECT_EQ(user.problems(), "");
    EXPECT_TRUE(formUp);
    core::FileUse wrestlers(onDesktop.app, onDesktop.wrestlers);
    static_cast<void>(onDesktop.wrestlers.set());  // next() reports a file it cannot walk
    EXPECT_EQ(onDesktop.wrestlers.next(), kf::NoRecord) << "a wrestler nobody entered was stored";
}

// A coach's series of new wrestlers: each name typed into the form is stored whole, also when Ok
// is pressed without the focus leaving the name (as a mnemonic presses a button), and Esc on
// the next, empty form ends the series.
TEST_F(RosterDesktop, EachNameOfASeriesIsStoredWholeAndEscOnTheNextFormEndsIt)
{
    chooseAcademy();

    auto typeName = [](QWidget& shown, const char* name) {
        auto* field = qobject_cast<QLineEdit*>(shown.focusWidget());
        ASSERT_NE(field, nullptr) << "the form opens with the focus elsewhere than in Name";
        QTest::keyClicks(field, name);
    };
    user.on("Select Wrestler ...", [](QWidget& shown, ui::Window&) { click(shown, "&Insert"); })
        .on("Update Wrestler",
            [&](QWidget& shown, ui::Window&) {
                typeName(shown, "Ames");
                click(shown, "Add another wrestler?");
                click(shown, "Ok");
            })
        .on("Update Wrestler",
            [&](QWidget& shown, ui::Window&) {
                typeName(shown, "Baker");
                click(shown, "Ok");
            })
        .on("Update Wrestler",
            [](QWidget& shown, ui::Window&) { QTest::keyClick(shown.focusWidget(), Qt::Key_Escape); })
        .on("Select Wrestler ...", [](QWidget& shown, ui::Window&) { click(shown, "Close"); });
    roster::RosterAppTeamWrestlerBrowse(onDesktop);

    EXPECT_EQ(user.problems(), "");
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "ACADEMY:Ames ACADEMY:Baker");
    EXPECT_EQ(onDesktop.AddAnotherWrestler, 0);
}

// Escape in the roster's forms.
class RosterKeys : public RosterDesktop {
protected:
    // The key, pressed in the control that has the focus.
    static void press(QWidget& shown, Qt::Key key)
    {
        QWidget* focus = shown.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
};

// A change still in the field with the cursor in it is a change: Escape asks "Update
// Cancelled", as it does once the field is left.
TEST_F(RosterKeys, EscapeWithAChangeStillInTheFieldAsksUpdateCancelled)
{
    makePair("Central", {{"ACADEMY", "Academy"}}, {});
    roster::BindTourneyPair(onDesktop, "Central");
    onDesktop.Misc.rec.NAME = "Central";
    std::string asked;
    user.on("Team to Edit ...", [](QWidget& shown, ui::Window&) { click(shown, "&Change"); })
        .on("Update Team....",
            [](QWidget& shown, ui::Window&) {
                auto* field = qobject_cast<QLineEdit*>(shown.focusWidget());
                ASSERT_NE(field, nullptr);
                QTest::keyClicks(field, "Lincoln");
                press(shown, Qt::Key_Escape);
            })
        .onDialog<QMessageBox>("Update Cancelled",
                               [&](QMessageBox& box) {
                                   asked = box.windowTitle().toStdString();
                                   box.button(QMessageBox::No)->click();
                               })
        .on("Team to Edit ...", [](QWidget& shown, ui::Window&) { click(shown, "Close"); });
    roster::RosterAppTeamBrowse(onDesktop);

    EXPECT_EQ(user.problems(), "");
    EXPECT_EQ(asked, "Update Cancelled");
}

}  // namespace

TEST_F(RosterDesktop, TheAboutBoxShowsEveryLineWholeAndNamesTheProgramsOwnManual)
{
    std::vector<std::string> lines;
    user.on("About", [this, &lines](QWidget& shown, ui::Window&) {
        screenshot(shown, "roster_about.png");
        std::vector<QRect> icons;
        for (QScrollArea* icon : shown.findChildren<QScrollArea*>()) icons.push_back(rosterDesktopPlace(shown, *icon));
        EXPECT_EQ(icons.size(), 2u);
        for (QLabel* label : shown.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible()) continue;
            const std::string text = label->text().toStdString();
            lines.push_back(text);
            const QRect place = rosterDesktopPlace(shown, *label);
            // The text's own width, not the label's: a label may be wider than what it shows.
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            const QRect inked(place.topLeft(), QSize(std::min(place.width(), textWidth), place.height()));
            EXPECT_GE(place.width(), textWidth) << text;
            EXPECT_TRUE(shown.rect().contains(inked)) << text;
            for (const QRect& icon : icons) EXPECT_FALSE(icon.intersects(inked)) << text << " runs under an icon";
        }
        click(shown, "&Close");
    });
    roster::RosterAppAbout(onDesktop);
    EXPECT_EQ(user.problems(), "");

    auto shows = [&lines](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(shows("Roster entry for the teams' coaches"));
    EXPECT_TRUE(shows("docs/roster.html"));
    EXPECT_FALSE(shows("OnLine")) << "the roster program has no OnLine menu";
}

TEST_F(RosterDesktop, OnAnEmptyWrestlerListEnterPressesTheFocusedInsert)
{
    chooseAcademy();

    std::string focused;
    bool focusMarked = false;
    user.on("Select Wrestler ...",
            [&](QWidget& shown, ui::Window&) {
                shown.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
                auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
                ASSERT_NE(b, nullptr) << "the focus is not on a button";
                focused = b->text().toStdString();
                QStyleOptionButton option;
                option.initFrom(b);
                focusMarked =
                    (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
                screenshot(shown, "empty_wrestler_list.png");
                QTest::keyClick(shown.windowHandle(), Qt::Key_Return);
            })
        .on("Update Wrestler", [](QWidget& shown, ui::Window&) { click(shown, "Cancel"); })
        .on("Select Wrestler ...", [](QWidget& shown, ui::Window&) { click(shown, "Close"); });
    roster::RosterAppTeamWrestlerBrowse(onDesktop);

    EXPECT_EQ(user.problems(), "");
    EXPECT_EQ(focused, "&Insert");
    EXPECT_TRUE(focusMarked) << "the focused button is drawn without its focus mark";
}
