// Select Match through the Qt backend as a director at the scorer's table uses it: two quick
// Enters, the second typed while the result form is still being built, open the form and
// leave it open; the bout is stored only when the director presses Ok in the form.
#include "points_fixture.h"
#include "qt_app_fixture.h"
#include "typed_ahead.h"

#include "results/match_entry/select_match.h"

#include <QMessageBox>
#include <QTest>

using namespace testing_support;

namespace {

// The worked tournament of the team scoring, seeded and not started, built in a folder of its
// own; the director's program opens it there.
struct SelectMatchTourney : results_test::PointsTest {
    void TestBody() override {}
    void make()
    {
        SetUp();
        buildExample();
    }
    const std::filesystem::path& folder() const { return temp.path(); }
    long tourneyAt() const { return app.OpenTourneyPointer; }
    // The bouts stored with a result the director entered (no bye).
    std::vector<int> entered()
    {
        std::vector<int> bouts;
        for (const auto& [position, r] : snapshot().results)
            if (r.WRESTLED == 1 && r.BYEMATCH == 0) bouts.push_back(r.MCH);
        return bouts;
    }
    bool queued(int m)
    {
        core::FileUse results(app, app.Results);
        return findMatch("103", m) && app.Results.rec.INQUEUE == 1;
    }
};

class SelectMatchWindow : public QtAppTest {
protected:
    // The director's program with the tournament open, as Open Tourney leaves it.
    void openTourney(SelectMatchTourney& t)
    {
        app.ProgramFolder = t.folder();
        core::SetSharedFileNames(app);
        core::SetTourneyFileNames(app, 1);
        app.OpenTourneyPointer = t.tourneyAt();
        core::FileUse misc(app, app.Misc);
        ASSERT_EQ(app.Misc.getAt(app.OpenTourneyPointer), kf::Ok);
    }
};

TEST_F(SelectMatchWindow, AnEnterTypedWhileTheResultFormIsBuiltNeverSavesAResult)
{
    SelectMatchTourney tourney;
    tourney.make();
    openTourney(tourney);
    std::string form;
    user.onDialog<QMessageBox>("the start question", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); })
        .on("Select Match",
            [](QWidget& shown, ui::Window&) {
                // Return, Return 120 ms apart: the second is typed while the form is built.
                QTest::keyClick(shown.windowHandle(), Qt::Key_Return);
                TypeAhead(Qt::Key_Return);
            })
        .on("Enter Match Results",
            [&](QWidget& shown, ui::Window&) {
                form = "open";
                click(shown, "Cancel");
            })
        .onDialog<QMessageBox>("Update Cancelled",
                               [](QMessageBox& box) {
                                   EXPECT_EQ(box.windowTitle().toStdString(), "Update Cancelled");
                                   box.button(QMessageBox::No)->click();
                               })
        .on("Select Match", [](QWidget& shown, ui::Window&) { click(shown, "Close"); });
    results::SelectMatch(app);
    EXPECT_EQ(user.problems(), "");
    EXPECT_EQ(form, "open") << "the form closed before the director saw it";
    EXPECT_EQ(tourney.entered(), std::vector<int>{}) << "a result nobody chose was saved";
    EXPECT_TRUE(tourney.queued(2));
}

}  // namespace
