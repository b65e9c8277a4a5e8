// New Tourney through the Qt backend: its two page-loaded lists stay full after every
// action that reloads them, and the window, taller than the screen, keeps its title bar on
// the screen and Ok and Cancel in view.
#include "qt_app_fixture.h"

#include "formats/catalogue.h"
#include "tourney/new_tourney/new_tourney.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

using namespace testing_support;

namespace {

// The delivered catalogue and copies of its first format under other names: 40 formats.
void writeFortyFormats(core::App& app)
{
    formats::BuiltCatalogue built = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    ASSERT_TRUE(built.errors.empty());
    // The size of the list ends the loop and n only numbers the copies: a catalogue of 30 formats
    // would gain Copy 1 to Copy 10. The total of 40 is the number expectFull counts on.
    for (int n = 1; built.formats.size() < 40; ++n) {
        records::FormatLayout copy = built.formats.front();
        copy.NAME = "99:Copy " + std::to_string(n);
        built.formats.push_back(copy);
    }
    // An ASSERT that fails leaves only this function, but gtest skips the test body once SetUp has
    // had a fatal failure.
    ASSERT_EQ(formats::WriteCatalogue(app.session, built.formats, app.Formats.name()), kf::Ok);
}

void clickRadio(QWidget& shown, const QString& text)
{
    for (QRadioButton* r : shown.findChildren<QRadioButton*>()) {
        if (r->text() == text) {
            r->click();
            return;
        }
    }
    ADD_FAILURE() << "no radio " << text.toStdString();
}

class NewTourneyWindow : public QtAppTest {
protected:
    void SetUp() override { writeFortyFormats(app); }

    // Both lists full, with `weights` weight classes in the tournament; `after` names the
    // action that reloaded them.
    void expectFull(QWidget& shown, int weights, const std::string& after)
    {
        // unfilled returns an empty string for a full list and otherwise a description, which
        // gtest prints. A list with room to spare passes only if its row count equals the number
        // given here, so a wrong count can fail a list that looks right.
        EXPECT_EQ(unfilled(listTitled(shown, "Weight"), weights), "") << "the weights after " << after;
        EXPECT_EQ(unfilled(listTitled(shown, "Format"), 40), "") << "the formats after " << after;
    }
};

TEST_F(NewTourneyWindow, ListsStayFullAfterEveryReloadAndTheWindowFitsTheScreen)
{
    const char* form = tourney::NewTourneyCaption;
    // The steps are only queued here. They run from QtUser's timer while NewTourney below is at
    // work, at most one per tick, so the reload caused by one action is checked at the start of a
    // later step.
    user.on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 14, "opening");
            const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
            EXPECT_TRUE(free.contains(shown.frameGeometry())) << "the window leaves the screen";
            EXPECT_GE(free.height() - shown.height(), 20) << "no room for the title bar";
            for (const QString button : {"Ok", "Cancel"}) {
                for (QAbstractButton* b : shown.findChildren<QAbstractButton*>()) {
                    if (b->text() != button) continue;
                    EXPECT_TRUE(shown.rect().contains(QRect(b->mapTo(&shown, QPoint(0, 0)), b->size())));
                    // Climbs from the button to the window: a scroll area on the way could move
                    // the button out of view even though it lies inside the window now.
                    for (QWidget* p = b->parentWidget(); p != &shown; p = p->parentWidget())
                        EXPECT_EQ(qobject_cast<QScrollArea*>(p), nullptr) << button.toStdString() << " scrolls away";
                }
            }
            screenshot(shown, "new_tourney_window.png");
            clickRadio(shown, "Jr High (19)");
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 19, "choosing a weight classification");
            clickRadio(shown, "Team");
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 19, "choosing Team");
            clickRadio(shown, "Open");
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 19, "choosing Open");
            QTreeWidget* formats = listTitled(shown, "Format");
            formats->setCurrentItem(formats->topLevelItem(0));
            click(shown, "Set &All");
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 19, "Set All");
            // Insert brings up a second window, so the next step waits for that caption. The form
            // is checked again after its Ok, with 19 + 1 = 20 weights.
            click(shown, "&Insert");
        })
        .on("Update Weight Class...", [](QWidget& shown, ui::Window&) {
            shown.findChild<QLineEdit*>()->setText("300");
            click(shown, "Ok");
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 20, "Insert");
            QTreeWidget* weights = listTitled(shown, "Weight");
            const QPointF at = weights->viewport()->rect().center();
            // One notch of the wheel towards the user: angle deltas are in eighths of a degree, so
            // -120 is 15 degrees. The viewport gets the event, as it would from a real mouse over
            // the rows.
            QWheelEvent down(at, weights->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(weights->viewport(), &down);
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 20, "the mouse wheel");
            // The list's own scroll bar stands beside its rows.
            QWidget* list = listTitled(shown, "Weight")->parentWidget();
            // The tree has scroll bars of its own deeper down; searching only the direct children
            // of its parent passes over those.
            auto* bar = list->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(bar, nullptr);
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        })
        .on(form, [&](QWidget& shown, ui::Window&) {
            expectFull(shown, 20, "a scroll arrow");
            click(shown, "Cancel");
        });
    tourney::NewTourney(app);
    EXPECT_EQ(user.problems(), "");
}

}  // namespace
