// The team ranking rule, and the standings of the worked tournament in the report and in the
// six outputs of "Print Team Scores ...".
#include "html_check.h"
#include "reports_fixture.h"
#include "core/output/comma_fields.h"
#include "core/records/output_kind.h"
#include "reports/standings/team_ranking.h"
#include "reports/standings_windows/team_standings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace reports_test;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

using Written = std::vector<std::string>;
using namespace records::OutputKind;

// Each score in cents ranked in turn: the report's place digits, the press style and the tie.
Written Ranked(std::initializer_list<long long> scores)
{
    // One ranking object takes the whole list, because a place depends on the scores given to it
    // before. The scores must come in the order of the standings, highest first.
    reports::TeamRanking ranking;
    Written out;
    for (long long s : scores) {
        const reports::TeamPlace p = ranking.next(s);
        // The four parts are the place 3 wide, the place 5 wide, the press place and the tie mark.
        // A tied team has blank digits but keeps its press place, so the second of two equal
        // scores gives "[   |     |  1.|(tie)]".
        out.push_back("[" + p.placeDigits(3) + "|" + p.placeDigits(5) + "|" + p.placeText() + "|" + p.tieText() + "]");
    }
    return out;
}

TEST(TeamRanking, TiesShareThePlaceOfTheTeamAboveAndTheFirstTeamIsFirstWhateverItsScore)
{
    // Places count teams, not different scores: after two teams at 61.50 the next one is 3rd, and
    // the second 58.00 shares that 3rd place.
    EXPECT_EQ(Ranked({6150, 6150, 5800, 5800}),
              Written({"[  1|    1|  1.|]", "[   |     |  1.|(tie)]", "[  3|    3|  3.|]", "[   |     |  3.|(tie)]"}));
    // A difference of five cents is enough to part two teams, so 10.25 and 10.20 are 1st and 2nd.
    // Scores must be compared exactly, without rounding.
    EXPECT_EQ(Ranked({1025, 1020}), Written({"[  1|    1|  1.|]", "[  2|    2|  2.|]"}));
    EXPECT_EQ(Ranked({1025, 1025}), Written({"[  1|    1|  1.|]", "[   |     |  1.|(tie)]"}));
    // Zero is a score like the others. The first team opens place 1 without a tie mark, and the
    // two after it tie with it.
    EXPECT_EQ(Ranked({0, 0, 0}), Written({"[  1|    1|  1.|]", "[   |     |  1.|(tie)]", "[   |     |  1.|(tie)]"}));
    EXPECT_EQ(Ranked({0, -150}), Written({"[  1|    1|  1.|]", "[  2|    2|  2.|]"}));
    // A very low first score must still open place 1. If the ranking began with a "previous score"
    // that a team could really have, the first team would wrongly show as tied.
    EXPECT_EQ(Ranked({-99900, -99900}), Written({"[  1|    1|  1.|]", "[   |     |  1.|(tie)]"}));
}

class TeamStandings : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildWrestled();
        // The outputs are saved below these two folders, the HTML page in "web" and the text and
        // comma files in "export", so both must exist before output() runs.
        fs::create_directories(app.ProgramFolder / "export");
        fs::create_directories(app.ProgramFolder / "web");
    }

    // The standings report's lines as the preview shows them.
    Written report()
    {
        Written shown;
        // The answers are set up before the call, since PrintTeamStandings goes through its
        // windows and returns only when they are done.
        ui.window("Calculate Team Scores");
        ui.window("Generating Report").tickUntilClosed();
        // The lambda fills shown while the preview is open, so it holds the lines only after the
        // call below has returned. "Exit" leaves the preview without printing.
        ui.window("Report Preview").inspect([&](const ui::WindowModel& w) { shown = w.pageLines(24); }).press("Exit");
        reports::PrintTeamStandings(app);
        return shown;
    }

    // Runs the window once for a file output and returns the lines it wrote. The kind decides the
    // dialog title, the folder and the choice made in the window, so the three must agree.
    Written output(int kind, const std::string& file)
    {
        const std::string title = kind == Html ? "Save HTML File" : kind == CommaDelimited ? "Select File" : "Select Text File";
        ui.fileDialog(title).choose(app.ProgramFolder / (kind == Html ? "web" : "export") / file);
        ui.window("Calculate Team Scores");
        ui.window("Print Team Scores ...").choose(3, std::string(records::OutputKind::Text(kind))).press("OK");
        reports::PrintTeamScoresWindow(app);
        // Reads the name the program itself kept, not the one given to the dialog, so a name
        // changed on the way, such as by another extension, is still found.
        return FileLines(app.TextFileName);
    }
};

TEST_F(TeamStandings, TheReportRanksTheWorkedTournamentAndShowsPlaceColumnsOnlyWhenFinished)
{
    // The state is set outright, because the place columns depend on it: while results are being
    // entered the heading ends at "Name".
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::EnteringResults; });
    const Written heads{"Spring Open", "March 2", "Place Score Name"};
    EXPECT_EQ(report(), (heads + Written{"  1   25.00 Team A", "  2   22.50 Team D", "  3   19.00 Team B",
                                         "  4   14.00 *Team C", "* Team has non-scoring wrestler"}));
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::Finished; });
    // The numbers after a name count the places won. Team B has two, for a 3rd and a 7th place.
    // The blank columns between them leave no trace in the lines read back, so this shows the
    // counts but not the columns they stand in.
    EXPECT_EQ(report(), Written({"Spring Open", "March 2", "Place Score Name 1st 2nd 3rd 4th 5th 6th 7th 8th",
                               "  1   25.00 Team A 1", "  2   22.50 Team D 1", "  3   19.00 Team B 1 1",
                               "  4   14.00 *Team C 1", "* Team has non-scoring wrestler"}));
    // Skipping the bouts for 5th and 7th place takes away two columns each, 5th with 6th and 7th
    // with 8th, and leaves four.
    changeTourney([](records::Misc& m) {
        m.SKIP5TH = 1;
        m.SKIP7TH = 1;
    });
    const Written skipped = report();
    ASSERT_GE(skipped.size(), 3u);
    EXPECT_EQ(skipped[2], "Place Score Name 1st 2nd 3rd 4th");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamStandings, EveryOutputOfTheWindowRanksAlikeAndTheHtmlEscapesTheNames)
{
    // B ties D at 22.50 and comes first, as the key keeps equal scores in record order.
    changeTeam("B", [](records::TeamLayout& t) { t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("3.5"); });
    // One name carries a tag and the next an ampersand, quotes and a comma. Between them they test
    // the HTML escaping and the comma quoting, while the plain text outputs must show them
    // unchanged.
    changeTeam("C", [](records::TeamLayout& t) { t.NAME = "<script>alert(1)</script>"; });
    changeTeam("A", [](records::TeamLayout& t) { t.NAME = "A&B \"C\", Jr."; });
    const Written heading{"Spring Open", "Central Gym", "March 2", ""};
    // B's 19.00 and the 3.50 adjustment make 22.50, equal to D. In this form the tied team's place
    // is left blank, and C is 4th, not 3rd.
    EXPECT_EQ(output(TextFile, "scores.txt"),
              (heading + Written{"    1    25.00  A&B \"C\", Jr.", "    2    22.50  Team B", "         22.50  Team D",
                                 "    4    14.00  <script>alert(1)</script>"}));
    // The press form repeats the shared place and adds "(tie)", where the plain text leaves the
    // place blank.
    EXPECT_EQ(output(TextFileAP, "press.txt"),
              (heading + Written{"  1.  A&B \"C\", Jr.   25.00", "  2.  Team B   22.50", "  2. (tie) Team D   22.50",
                                 "  4.  <script>alert(1)</script>   14.00"}));
    const Written csv = output(CommaDelimited, "scores.csv");
    // Four heading lines and four teams make eight, so index 4 is the first team and index 6 is
    // the tied Team D.
    ASSERT_EQ(csv.size(), 8u);
    EXPECT_EQ(csv[4], "    1,  25.00,\"A&B \"\"C\"\", Jr.\"");
    // Fields keep their padding when read back: the tied place is five blanks, not an empty field.
    EXPECT_EQ(core::SplitCommaLine(csv[6]).fields, Written({"     ", "  22.50", "Team D"}));

    output(Html, "scores.htm");
    EXPECT_EQ(TidyWarnings(app.TextFileName), "");
    std::string page;
    for (const std::string& l : FileLines(app.TextFileName)) page += l + "\n";
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("A&amp;B &quot;C&quot;, Jr."), std::string::npos);
    EXPECT_NE(page.find("<td class=\"tie\">(tie)</td>"), std::string::npos);
    EXPECT_EQ(page.find("textcolor"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamStandings, ScoringOffShowsTheNoticeOnlyAndNoTeamsGiveHeadingsAndAnEmptyValidPage)
{
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    // Setting up the tournament may already have opened windows or shown messages, so the checks
    // compare with the counts taken here.
    const std::size_t opened = ui.opened().size(), messages = ui.messages().size();
    // The notice is answered twice, once for each of the two calls below.
    ui.message("N O T I C E").answer(ui::Ok, 2);
    reports::PrintTeamStandings(app);
    reports::PrintTeamScoresWindow(app);
    EXPECT_EQ(ui.opened().size(), opened);
    ASSERT_EQ(ui.messages().size(), messages + 2);
    EXPECT_EQ(ui.messages().back().box.text, "Team Scoring Disabled!");

    changeTourney([](records::Misc& m) { m.TEAMSCORES = 1; });
    {
        // The block ends the use of the team file before the report starts.
        core::FileUse team(app, app.Team);
        EXPECT_EQ(app.Team.set(), kf::Ok);
        while (app.Team.next() == kf::Ok) ASSERT_EQ(app.Team.erase(), kf::Ok);
    }
    // Without teams the report gives no lines, not even its title, while the text file below still
    // has its four heading lines.
    EXPECT_EQ(report(), Written{});
    EXPECT_EQ(output(TextFile, "none.txt"), Written({"Spring Open", "Central Gym", "March 2", ""}));
    output(Html, "none.htm");
    EXPECT_EQ(TidyWarnings(app.TextFileName), "");
}

TEST_F(TeamStandings, PrinterGoesStraightToThePrinterAndPrinterApThroughThePreview)
{
    ui.window("Calculate Team Scores");
    ui.window("Printing Report").tickUntilClosed();
    // "OK" is pressed without a choice, so this also fixes the printer as the kind the window
    // starts with.
    ui.window("Print Team Scores ...").press("OK");
    reports::PrintTeamScoresWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    // Index 3 is the first team, after the two title lines and the column heading.
    EXPECT_EQ(ui.printed()[0].document.pages[0].readLines()[3], "  1   25.00 Team A 1");
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), "Report Preview"), 0);

    Written shown;
    ui.window("Calculate Team Scores");
    ui.window("Print Team Scores ...").choose(3, "Printer (AP)").press("OK");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").inspect([&](const ui::WindowModel& w) { shown = w.pageLines(24); }).press("Exit");
    reports::PrintTeamScoresWindow(app);
    // The press form has the gym in its heading, and neither the star on Team C nor the footnote.
    EXPECT_EQ(shown, Written({"Spring Open", "Central Gym", "March 2", "  1.  Team A   25.00", "  2.  Team D   22.50",
                              "  3.  Team B   19.00", "  4.  Team C   14.00"}));
    EXPECT_FALSE(fs::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamStandings, TheFootnoteStandsOnEveryPage)
{
    {
        core::FileUse team(app, app.Team);
        for (int t = 0; t < 60; ++t) {
            // Clearing the buffer keeps values of the record added before out of the new one. Each
            // team also gets an abbreviation of its own, X0 to X59.
            app.Team.clearBuffer();
            app.Team.rec.NAME = "Extra " + std::to_string(t);
            app.Team.rec.ABBRV = "X" + std::to_string(t);
            ASSERT_EQ(app.Team.add(), kf::Ok);
        }
    }
    std::vector<Written> pages;
    ui.window("Calculate Team Scores");
    ui.window("Generating Report").tickUntilClosed();
    // "Print" instead of "Exit" puts the whole document into ui.printed(), where each page can be
    // read.
    ui.window("Report Preview").press("Print");
    reports::PrintTeamStandings(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Document& doc = ui.printed()[0].document;
    // With a single page the loop below would prove nothing about the pages that follow the first.
    ASSERT_GE(doc.pageCount(), 2u);
    for (const print::Page& page : doc.pages) EXPECT_EQ(page.readLines().back(), "* Team has non-scoring wrestler");
}

}  // namespace
