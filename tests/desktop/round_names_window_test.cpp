// Round Names through the Qt backend: the page-loaded round list of a format with 32 rounds
// stays full after renaming a round, the mouse wheel and a scroll arrow.
#include "qt_app_fixture.h"

#include "formats/catalogue.h"
#include "tourney/formats_admin/round_names.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

using namespace testing_support;

namespace {

constexpr int kRounds = 32;

// A format of 32 rounds of one bout each, "Round 1" to "Round 32".
records::FormatLayout manyRounds()
{
    records::FormatLayout f{};
    f.NAME = "32:Many Rounds";
    f.SESSIONS = kf::Byte(kRounds);
    for (int s = 1; s <= kRounds; ++s) {
        // Start and stop are the same number, so round 7 runs from bout 7 to bout 7. Rounds count
        // from 1, hence the loop up to and including kRounds.
        f.STARTSTOP(s, 1) = kf::Short(s);
        f.STARTSTOP(s, 2) = kf::Short(s);
        f.SSNNAME(s) = "Round " + std::to_string(s);
    }
    return f;
}

class RoundNamesWindow : public QtAppTest {};

TEST_F(RoundNamesWindow, TheRoundListStaysFullAfterRenamingAndScrolling)
{
    // This format is the only one written to the catalogue, so the first step can click Select
    // without picking a row.
    ASSERT_EQ(formats::WriteCatalogue(app.session, {manyRounds()}, app.Formats.name()), kf::Ok);
    const char* rounds = "Select Round ...";
    user.on("Select Format ...", [](QWidget& shown, ui::Window&) { click(shown, "&Select"); })
        .on(rounds, [&](QWidget& shown, ui::Window&) {
            EXPECT_EQ(unfilled(listTitled(shown, "Rd"), kRounds), "") << "on opening";
            screenshot(shown, "round_names.png");
            QTreeWidget* list = listTitled(shown, "Rd");
            // Item indexes count from zero, so this is the third row; it must be current before
            // Select is clicked, as the rename step follows from it.
            list->setCurrentItem(list->topLevelItem(2));
            click(shown, "&Select");
        })
        .on("Update Round Name ...", [](QWidget& shown, ui::Window&) {
            shown.findChild<QLineEdit*>()->setText("Quarterfinals");
            click(shown, "OK");
        })
        .on(rounds, [](QWidget& shown, ui::Window&) {
            EXPECT_EQ(unfilled(listTitled(shown, "Rd"), kRounds), "") << "after renaming a round";
            QTreeWidget* list = listTitled(shown, "Rd");
            const QPointF at = list->viewport()->rect().center();
            // Sent to the viewport, where a scroll area takes its wheel input; the negative delta
            // scrolls down by one notch. sendEvent returns only after the event is handled, so the
            // event can live on the stack.
            QWheelEvent down(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(list->viewport(), &down);
        })
        .on(rounds, [](QWidget& shown, ui::Window&) {
            EXPECT_EQ(unfilled(listTitled(shown, "Rd"), kRounds), "") << "after the mouse wheel";
            QWidget* list = listTitled(shown, "Rd")->parentWidget();
            auto* bar = list->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(bar, nullptr);
            // Moves by a page, where the New Tourney test moves the bar by a single step, so the
            // list has to refill after a larger jump.
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        })
        .on(rounds, [](QWidget& shown, ui::Window&) {
            EXPECT_EQ(unfilled(listTitled(shown, "Rd"), kRounds), "") << "after the scroll bar";
            // Exit leads back to the format list, so one more step must leave that window before
            // SelectFormatForRoundNames returns.
            click(shown, "Exit");
        })
        .on("Select Format ...", [](QWidget& shown, ui::Window&) { click(shown, "Exit"); });
    tourney::SelectFormatForRoundNames(app);
    EXPECT_EQ(user.problems(), "");
}

}  // namespace
