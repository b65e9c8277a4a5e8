// Results > Change Team Scores and its form "Enter Score ...": the list of freshly calculated
// scores, and a typed score turned into the team's adjustment, driven through the scripted UI.
#include "points_fixture.h"
#include "results/scores/change_team_scores.h"
#include "results/scores/enter_team_score.h"

using namespace results_test;

namespace {

// Drives the team score list and its entry form through scripted windows. A score typed in the
// form is stored as the difference from the score shown, added to the team's adjustment, so that
// it survives a recalculation. SetUp provides wrestled results; the tests queue what happens in
// the list and in the form, and run() then plays both while ChangeTeamScores calculates, lists and
// edits. What was stored is read afterwards through figures() and scores().
enum : ui::Id { kScoresSelect = 1, kScoresClose, kScoresList };
// The numbering starts again because control ids belong to their window: kScoresList and
// kScoreValue are both 3.
enum : ui::Id { kScoreName = 1, kScorePrompt, kScoreValue, kScoreOk, kScoreCancel, kScoreAction };

// The worked tournament, wrestled out: A 25.00, B 19.00, C 14.00, D 22.50.
class TeamScoreWindows : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample();
        wrestleExample();
    }

    // Opens the list; `list` scripts what is done in it (then Close), `form` the form.
    ui::WindowScript& list() { return ui.window("Change Team Scores"); }
    // Scripts are used up in the order they were queued, so the first call here describes what
    // happens at the first "&Select" of the list.
    ui::WindowScript& form() { return ui.window("Enter Score ..."); }
    // Must come after list() and form() have been scripted, because the windows open and close
    // inside this call. The list ends with RequestCancelled whether or not a score was saved, so
    // the outcome has to be checked in the stored figures.
    void run()
    {
        ui.window("Calculate Team Scores");
        results::ChangeTeamScores(app);
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    }

    static std::vector<std::string> rows(const ui::WindowModel& w)
    {
        std::vector<std::string> shown;
        for (const ui::Row& r : w.find(kScoresList)->rows) {
            std::string line;
            // The cells give their bare values, so a stored 22.50 reads "22.5" here and 25.00
            // reads "25".
            for (const ui::Value& v : r.cells) line += (line.empty() ? "" : " | ") + v.asText();
            shown.push_back(line);
        }
        return shown;
    }
};

}  // namespace

TEST_F(TeamScoreWindows, ATypedScoreBecomesTheAdjustmentAndStaysThroughTheNextCalculation)
{
    list()
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(rows(w), (std::vector<std::string>{"Team A | 25", "Team B | 19", "Team C | 14", "Team D | 22.5"}));
            EXPECT_EQ(w.status.at(0), "Browsing Records");
        })
        .selectRow(kScoresList, 2)
        .press("&Select")
        .inspect([](const ui::WindowModel& w) {
            // The order stays by abbreviation, the edited team highlighted.
            EXPECT_EQ(rows(w), (std::vector<std::string>{"Team A | 25", "Team B | 20", "Team C | 14", "Team D | 22.5"}));
            // Row 2 is Team B again, so the list was refilled after the form without losing its
            // place.
            EXPECT_EQ(w.find(kScoresList)->selection, 2);
        })
        .press("Close");
    form()
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kScoreName)->value.asText(), "Team B");
            EXPECT_EQ(w.find(kScoreValue)->value.asNumber(), 19);
            EXPECT_EQ(w.find(kScoreAction)->value.asText(), "Record will be Changed");
        })
        .type(kScoreValue, "20")
        .press("Ok");
    run();
    // 20 typed over 19 leaves an adjustment of 1.00, which the next calculation adds to the 19
    // earned.
    EXPECT_EQ(figures("B").adjustment, "1.00");
    EXPECT_EQ(figures("B").score, "20.00");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("B").score, "20.00");
    EXPECT_EQ(scores().at("A"), "25.00");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoreWindows, TwoCorrectionsAccumulateAndTypingTheCalculatedScoreWritesNothing)
{
    list().selectRow(kScoresList, 1).press("&Select").press("&Select").press("&Select").press("Close");
    form().type(kScoreValue, "30").press("Ok");     // 25 -> 30: +5
    form().type(kScoreValue, "27.5").press("Ok");   // 30 -> 27.5: -2.5
    form().type(kScoreValue, "27.50").press("Ok");  // the score it shows: nothing written
    run();
    // The differences add up, +5 and -2.5, instead of the second replacing the first: 25 earned
    // plus 2.50 gives 27.50.
    EXPECT_EQ(figures("A").adjustment, "2.50");
    EXPECT_EQ(figures("A").score, "27.50");
    EXPECT_EQ(ui.leftovers(), "");

    // The same score typed: nothing is written at all, the record untouched.
    core::FileUse teams(app, app.Team);
    // The form works on the team in the record buffer, so C has to be loaded before it is called
    // without the list.
    ASSERT_EQ(app.Team.getAt(teamAt.at("C")), kf::Ok);
    const records::TeamLayout before = app.Team.rec;
    form().type(kScoreValue, "14").press("Ok");
    app.RequestCode = core::ChangeRecord;
    results::EnterTeamScore(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    // Reads the team again, so that the comparison is with the stored record and not with what the
    // form left in the buffer.
    ASSERT_EQ(app.Team.getAt(teamAt.at("C")), kf::Ok);
    EXPECT_EQ(app.Team.rec, before);
}

TEST_F(TeamScoreWindows, AScoreTypedAfterTheOkButtonTookTheFocusIsTheOneSaved)
{
    list().selectRow(kScoresList, 2).press("&Select").press("Close");
    // Had the score been taken when the button got the focus, 25 would be saved and the adjustment
    // would be 6.00.
    form().type(kScoreValue, "25").focus("Ok").type(kScoreValue, "20").press("Ok");
    run();
    EXPECT_EQ(figures("B").adjustment, "1.00");
    EXPECT_EQ(figures("B").score, "20.00");
}

TEST_F(TeamScoreWindows, LeavingWithAChangedScoreAsksAndAnUnchangedOneDoesNot)
{
    // Three selections meet four form scripts: the second form stays open after the answer Cancel
    // and goes on with the third script.
    list().selectRow(kScoresList, 2).press("&Select").press("&Select").press("&Select").press("Close");
    form().type(kScoreValue, "25").press("Cancel");     // No: nothing saved
    form().type(kScoreValue, "25").closeBox();          // Cancel: stays; then Cancel, Yes: saved
    form().press("Cancel");
    form().press("Cancel");                        // unchanged: no question
    ui.message("Update Cancelled").answer(ui::No).answer(ui::Cancel).answer(ui::Yes);
    run();
    // The first 25 was dropped, so the saved one is still measured against 19.
    EXPECT_EQ(figures("B").adjustment, "6.00");
    EXPECT_EQ(figures("B").score, "25.00");
    EXPECT_EQ(ui.messages().size(), 4u);  // the start's confirmation and three questions
    // Also proves that the last form closed without a question, for the three scripted answers
    // were used up before it.
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoreWindows, AScoreThatDoesNotReadAsOneIsRefusedWithABeep)
{
    list()
        .selectRow(kScoresList, 2)
        .press("&Select")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(rows(w).at(1), "Team B | 19"); })
        .press("&Select")
        .press("Close");
    form()
        .type(kScoreValue, "abc")
        .type(kScoreValue, "12345678")
        .type(kScoreValue, "-1234.56")
        .type(kScoreValue, "1.2.3")
        .inspect([](const ui::WindowModel& w) {
            // After a refused entry the field shows the old score and keeps the focus, so the Ok
            // that follows finds nothing changed.
            EXPECT_EQ(w.find(kScoreValue)->value.asNumber(), 19);
            EXPECT_EQ(w.focus, kScoreValue);
        })
        .press("Ok");
    // More decimals than the picture's two are rounded, as every entry of the program reads them.
    form().type(kScoreValue, "20.004").press("Ok");
    run();
    // One beep for each of the four refused entries; 20.004 is accepted and stored as 20.00.
    EXPECT_EQ(ui.beeps(), 4);
    EXPECT_EQ(figures("B").adjustment, "1.00");
    EXPECT_EQ(figures("B").score, "20.00");
}

TEST_F(TeamScoreWindows, TheFormServesOnlyAChange)
{
    core::FileUse teams(app, app.Team);
    ASSERT_EQ(app.Team.getAt(teamAt.at("A")), kf::Ok);
    ui.message("Invalid Request").answer(ui::Ok, 2);
    for (long request : {core::InsertRecord, core::DeleteRecord}) {
        app.RequestCode = request;
        results::EnterTeamScore(app);
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    }
    // Message 0 is the confirmation from starting the worked tournament, so the two refusals are 1
    // and 2.
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_NE(ui.messages()[1].box.text.find("insert"), std::string::npos);
    EXPECT_NE(ui.messages()[2].box.text.find("delet"), std::string::npos);
    EXPECT_FALSE(ui.wasSeen("Enter Score ..."));
}

TEST_F(TeamScoreWindows, WithTeamScoringOffTheTypedScoreIsShownUntilTheNextCalculation)
{
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    // The scores are calculated before the list opens, and with scoring off that gives zeros in
    // place of the earned points.
    list()
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(rows(w), (std::vector<std::string>{"Team A | 0", "Team B | 0", "Team C | 0", "Team D | 0"}));
        })
        .selectRow(kScoresList, 3)
        .press("&Select")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(rows(w).at(2), "Team C | 4"); })
        .press("Close");
    form().type(kScoreValue, "4").press("Ok");
    run();
    // Measured against the 0 on display, 4 becomes an adjustment of 4.00. The next calculation
    // sets the score to zero again but leaves the adjustment in place.
    EXPECT_EQ(figures("C").adjustment, "4.00");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(figures("C").score, "0.00");
    EXPECT_EQ(figures("C").adjustment, "4.00");
}

TEST_F(TeamScoreWindows, ALetterCyclesThroughTheTeamsItBeginsAndTheMenuOffersSelect)
{
    {
        // The block closes the file before the window is opened. The new teams sort between B and
        // C, so the list reads A, B, BB, BC, C, D.
        core::FileUse teams(app, app.Team);
        for (const char* abbrv : {"BB", "BC"}) {
            app.Team.clearBuffer();
            app.Team.rec.NAME = std::string("Team ") + abbrv;
            app.Team.rec.ABBRV = abbrv;
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
    }
    // Returns a check to be run later, when the script is played, so the name is captured by
    // value. The comparison includes the " |" after the name, since otherwise "Team B" would also
    // accept "Team BB".
    auto highlighted = [](std::string team) {
        return [team](const ui::WindowModel& w) {
            const int row = w.find(kScoresList)->selection;
            ASSERT_GE(row, 1);
            EXPECT_EQ(rows(w).at(std::size_t(row - 1)).substr(0, team.size() + 2), team + " |");
        };
    };
    list()
        .typeChar(kScoresList, U'b')
        .inspect(highlighted("Team B"))
        .typeChar(kScoresList, U'b')
        .inspect(highlighted("Team BB"))
        .typeChar(kScoresList, U'b')
        .inspect(highlighted("Team BC"))
        .typeChar(kScoresList, U'b')
        .inspect(highlighted("Team B"))
        .typeChar(kScoresList, U'd')
        .inspect(highlighted("Team D"))
        .rightClick(kScoresList, 1)
        .popup("&Select")
        .press("Close");
    // The popup opens the form just as the button does; nothing was typed, so Cancel asks no
    // question.
    form().press("Cancel");
    run();
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoreWindows, NothingOpensWhenTheScoresCannotBeCalculated)
{
    std::filesystem::remove(app.xRef.name());
    ui.message("File Access Error").answer(ui::Ok);
    run();
    EXPECT_FALSE(ui.wasSeen("Change Team Scores"));
    // The failed calculation has to give back its use of the team file as well, or the file would
    // stay open after the menu command.
    EXPECT_EQ(app.Team.useCount, 0);
}
