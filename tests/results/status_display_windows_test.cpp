// Display > Tourney Status and Display > Brackets: the settings list exactly as it reads, its
// scratch file gone on leaving, and the on-screen brackets in weight-number order.
#include "results/bracket_display/display_brackets.h"
#include "results/status/tournament_status_window.h"
#include "result_windows_fixture.h"

using namespace results_test;
using namespace results;

namespace {

// Checks two display windows against a small tournament whose settings are given recognisable
// values in SetUp. The settings are tested twice, as rows of the open window and as the lines
// TournamentStatusLines returns, because the window shows one page at a time. The bracket test
// follows the list order through to the printed output. Window scripts are queued before the call
// that opens the windows, and leftovers() then proves that the whole script was used.
class StatusWindow : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // Listed by weight number: 103 is stored after 112 but numbered before it.
        build({{"112", "08:Dbl Elim 8 Places"}, {"103", "04:Round Robin"}});
        core::FileUse weights(app, app.Weights);
        // The lookup by key reads the class from the record buffer, so the field is set before
        // get. Number 5 then moves 112 behind 103 without changing where it is stored.
        app.Weights.rec.CLASS = "112";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        app.Weights.rec.NUMBER = 5;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
        changeTourney([](records::Misc& m) {
            m.TOURNEYNUM = 7;
            m.DATE = "March 2";
            // The setting says skip while the list says show, so a 1 here reads as "Show 5th place
            // match: NO".
            m.SKIP5TH = 1;
            m.RESTTIME = 45;
            m.AUTOSEED = 2;
            const char* places[8] = {"16", "12", "9", "7", "5", "3", "2", "1"};
            // The points are indexed from 1 and the array from 0: place 1 takes places[0], 16, and
            // place 8 takes places[7], 1.
            for (int p = 1; p <= 8; ++p) m.PLACEPTS(p) = *kf::Decimal<7, 2>::parse(places[p - 1]);
            // The first entry is listed as the consolation points and the second as the
            // championship points, the reverse of their order on the line "Champ: 2  Consol: 1".
            m.ADPTS(1) = *kf::Decimal<7, 2>::parse("1");
            m.ADPTS(2) = *kf::Decimal<7, 2>::parse("2");
            m.BONUSPTS(1) = *kf::Decimal<7, 2>::parse("0");
            m.BONUSPTS(4) = *kf::Decimal<7, 2>::parse("2");
            // Entry 9 is listed under the text in USERDEFINED, here "Injury", directly after the
            // forfeit line. Entry 4 appears as the fall.
            m.BONUSPTS(9) = *kf::Decimal<7, 2>::parse("2");
            m.USERDEFINED = "Injury";
        });
        // These two are set in memory and not stored; the status list picks them up as "Std Name
        // only" and "Print comments: YES".
        app.BoutCard.rec.FORMAT = 2;
        app.BoutCard.rec.PRNCOMMENT = 1;
    }
};

}  // namespace

TEST_F(StatusWindow, TheSettingsReadAsTheTableAndTheScratchFileIsGoneAfterPrinting)
{
    std::vector<std::string> rows;
    ui.window("Tournament Status ...")
        .inspect([&](const ui::WindowModel& w) { rows = ListRows(w, 1); })
        .press("&Print")
        .press("Ok");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Exit");
    TournamentStatusWindow(app);
    EXPECT_EQ(ui.leftovers(), "");
    // The report reads its lines from this file, so it has to outlast the preview and be closed
    // before it can be removed.
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    // The first page of the list.
    const std::vector<std::string> expected{
        "Tourney Name: | Spring Open",
        "Tourney Date: | March 2",
        "Tourney # | 7",
        "Tourney type: | Open",
        "Current Trny Status: | Entering Results",
        "Double bonus? | Do NOT double",
        "Show byes in chp: | NO",
        "Show 5th place match: | NO",
        "Show 7th place match: | YES",
        "Randomly place byes: | NO",
        "Print comments: | YES",
        "Calculate team scores: | NO",
        "Print byes as: | Bye",
        "Rest time between mch: | 45",
        "Print bout cards: | Std Name only",
        "Award Ad pts 1st round: | NO",
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(StatusWindow, TheLinesEndWithThePointsAndTheWeightClassesInListOrder)
{
    // The lines are built here without the window, so the test itself keeps Weights open for the
    // class names at the end.
    core::FileUse weights(app, app.Weights);
    const auto lines = TournamentStatusLines(app);
    std::vector<std::string> tail;
    // Index 17 is the seed method. Continuation lines have an empty label, which is why they begin
    // with the bar here.
    for (std::size_t i = 17; i < lines.size(); ++i) tail.push_back(lines[i].first + "|" + lines[i].second);
    const std::vector<std::string> expected{
        "Seed method:|Automatic",
        "Place Points:|1st: 16   2nd: 12   3rd:  9",
        "|4th:  7   5th:  5   6th:  3",
        "|7th:  2   8th:  1",
        "Advancement Pts:|Champ: 2  Consol: 1",
        "Bonus Points:|Decision:  0.00",
        "|Major Dec:  0.00",
        "|Tech Fall:  0.00",
        "|Fall:  2.00",
        "|Default:  0.00",
        "|DQ:  0.00",
        "|Forfeit:  0.00",
        "|Injury: 2.00",
        "Weight Classes:|103: 04:Round Robin",
        "|112: 08:Dbl Elim 8 Places",
    };
    EXPECT_EQ(tail, expected);
}

TEST_F(StatusWindow, TheBracketDisplayListsByWeightNumberAndShowsOneClassAtATime)
{
    // Set beforehand so that the check for 0 below shows the display clearing it: a leftover 1
    // would stand for all classes instead of the selected one.
    app.PrintAllWeights = 1;
    ui.window("Display Brackets ...")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(ListColumn(w, 1, 0), (std::vector<std::string>{"103", "112"}));
        })
        .selectRow(1, 2)
        .press("&Display")
        .doubleClick(1, 1)
        .press("Close");
    ui.window("Setting up Bracket");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    DisplayBrackets(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(app.PrintAllWeights, 0);
    EXPECT_EQ(app.BracketDisplayMode, 1);
    // Leaving the list with Close reports a cancelled request even though brackets were printed.
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    ASSERT_EQ(ui.printed().size(), 2u);
}
