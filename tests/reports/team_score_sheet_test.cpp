// The team score sheet on the worked tournament of the team scoring: the team line whole, each
// scoring wrestler's bouts with the points they gave or cost, the totals, and the list that
// prints and deletes nothing.
#include "points_fixture.h"
#include "reports/score_sheets/team_score_sheet.h"

using namespace results_test;

namespace {

using SheetLines = std::vector<std::string>;

std::string scoreSheetBout(int bout)
{
    std::string s = std::to_string(bout);
    return std::string(6 - s.size(), ' ') + s;
}

class TeamScoreSheetTest : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample();
        wrestleExample();
    }

    int bout(int m) { return match("103", m).BIGMATCH; }

    // Every text of the printed sheet `n`, page by page, top to bottom.
    SheetLines texts(std::size_t n = 0)
    {
        SheetLines out;
        EXPECT_GT(ui.printed().size(), n);
        if (ui.printed().size() <= n) return out;
        for (const print::Page& page : ui.printed()[n].document.pages)
            for (const std::string& l : page.readLines()) out.push_back(l);
        return out;
    }
    static bool has(const SheetLines& lines, const std::string& text)
    {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    static const std::string* lineOf(const SheetLines& lines, int bout)
    {
        for (const std::string& l : lines)
            if (l.compare(0, 6, scoreSheetBout(bout)) == 0) return &l;
        return nullptr;
    }

    void printOne(int row)
    {
        ui.window("Select Team ...").selectRow(1, row).press("Print &One").press("Close");
        ui.window("Setup Score Sheet ...");
        ui.window("Calculate Team Scores");
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press("Print");
        reports::SelectTeamScoreSheet(app);
    }
};

TEST_F(TeamScoreSheetTest, TeamAShowsItsHeadingEachBoutAndTheTotals)
{
    printOne(1);
    const SheetLines lines = texts();
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(all.find("Team A   25.00 Ded:  1.00"), std::string::npos) << all;
    // A1: the bye worth its placement, a win, a loss.
    const std::string* bye = lineOf(lines, bout(1));
    ASSERT_NE(bye, nullptr) << all;
    EXPECT_EQ(bye->substr(7, 4), "Adv ");
    EXPECT_EQ(bye->substr(bye->size() - 4), "6.00");
    const std::string* won = lineOf(lines, bout(5));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->substr(7, 3), "Won");
    EXPECT_EQ(won->substr(won->size() - 5), "12.00");
    const std::string* lost = lineOf(lines, bout(14));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->substr(7, 4), "Lost");
    EXPECT_EQ(lost->find_first_of("0123456789", 11), std::string::npos) << *lost;  // no points, no deduction
    // A2's double forfeit costs him his deduction.
    const std::string* forfeit = lineOf(lines, bout(12));
    ASSERT_NE(forfeit, nullptr);
    EXPECT_EQ(forfeit->substr(7, 4), "Lost");
    EXPECT_EQ(forfeit->substr(forfeit->size() - 5), "-1.00");
    int totals = 0;
    for (const std::string& l : lines)
        if (l.rfind("Total:", 0) == 0) {
            ++totals;
            EXPECT_TRUE(l.substr(l.size() - 5) == "18.00" || l.substr(l.size() - 4) == "7.00") << l;
        }
    EXPECT_EQ(totals, 2);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoreSheetTest, DeleteAndPrintAllPrintAndRemoveNothingAndTheNonScorerIsAbsent)
{
    ui.window("Select Team ...").selectRow(1, 4).key(1, ui::Key::Delete).press("Print &All").inspect([](const ui::WindowModel& m) {
        EXPECT_EQ(m.find(1)->rows.size(), 4u);
        EXPECT_EQ(m.find(1)->selection, 4);
    }).press("Close");
    ui.window("Setup Score Sheet ...");
    ui.window("Calculate Team Scores");
    ui.window("Generating Report").tickUntilClosed().tickUntilClosed();
    ui.window("Report Preview").press("Print").press("Print");
    reports::SelectTeamScoreSheet(app);
    // "&Delete" printed team D: D1's decision in match 6 carries his warning.
    const SheetLines d = texts(0);
    const std::string* six = lineOf(d, bout(6));
    ASSERT_NE(six, nullptr);
    EXPECT_NE(six->find("      w  "), std::string::npos) << *six;
    // "Print &All": a page per team by abbreviation, C2 nowhere.
    ASSERT_EQ(ui.printed().size(), 2u);
    EXPECT_EQ(ui.printed()[1].document.pageCount(), 4u);
    for (const std::string& l : texts(1)) EXPECT_EQ(l.find("C2"), std::string::npos) << l;
    EXPECT_EQ(figures("A").score, "25.00");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoreSheetTest, WithoutTeamScoringTheListDoesNotOpen)
{
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    ui.message("N O T I C E").answer(ui::Ok);
    reports::SelectTeamScoreSheet(app);
    EXPECT_FALSE(ui.wasSeen("Select Team ..."));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
