// The results by team on the worked tournament of the team scores: each wrestler's record and
// place, his matches with the points they gave or cost, totals that add up to the team's score,
// and the team line whole in every output.
#include "points_fixture.h"
#include "html_check.h"
#include "reports/results_by_team/results_by_team.h"
#include "reports/results_by_team/team_line.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace results_test;

namespace {

using TextLines = std::vector<std::string>;
constexpr const char* kResultsByTeam = "Results by Team ...";

class ResultsByTeam : public PointsTest {
protected:
    // The entries are built before they are wrestled, as the matches need them. The two output
    // folders are made here because the file paths chosen below lie in them.
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample();
        wrestleExample();
        std::filesystem::create_directories(app.ProgramFolder / "export");
        std::filesystem::create_directories(app.ProgramFolder / "web");
    }

    std::filesystem::path path(const std::string& name) const { return app.ProgramFolder / name; }

    // Print All (or the team on row `row`) to a file of the output named, its lines read back.
    TextLines written(const char* output, int row = 0)
    {
        const std::string choice = output;
        const bool csv = choice == "Comma Delimited", html = choice == "HTML";
        auto& w = ui.window(kResultsByTeam).choose(output);
        if (row > 0)
            w.selectRow(1, row).press("&Print");
        else
            w.press("Print &All");
        w.press("Close");
        // The scores are worked out anew before the report is written, so two progress windows are
        // expected, in this order.
        ui.window("Calculate Team Scores");
        ui.window("Creating Report");
        const std::string name = html ? "web/teams.htm" : csv ? "export/teams.CSV" : "export/teams.txt";
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(name));
        reports::ResultsByTeamWindow(app);
        return testing_support::FileLines(path(name));
    }

    // Gives the first line that begins with start, or null. The pointer goes into the caller's
    // vector and is good only as long as that vector lives and is unchanged.
    static const std::string* find(const TextLines& lines, const std::string& start)
    {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return &l;
        return nullptr;
    }

    // Takes the bout number from the stored match and shows it six columns wide, so expected lines
    // need no fixed bout numbers.
    std::string n6(int m) { return ui::Picture::parse("n6").format(ui::Value(match("103", m).BIGMATCH)); }
    // A match line as the text file holds it (its trailing blanks dropped).
    std::string matchLine(int m, const std::string& wl, const std::string& opponent, const std::string& how,
                          const std::string& points)
    {
        // The text must not be longer than n: the subtraction is unsigned and would wrap round to
        // a huge count of blanks.
        auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
        std::string l = n6(m) + " " + pad(wl, 5) + "   " + pad(opponent, 31) + "  " + pad(how, 16) + "  " + points;
        // Cuts after the last character that is not a blank. With no points the line therefore
        // ends at the way of ending, not at the points column.
        return l.erase(l.find_last_not_of(' ') + 1);
    }
    // 55 blanks and the 11 characters of the caption put the figure in column 66, just where
    // matchLine puts its points: 6+1+5+3+31+2+16+2 = 66.
    static std::string total(const std::string& figure) { return std::string(55, ' ') + "Total:     " + figure; }
};

TEST_F(ResultsByTeam, TheTextFileShowsRecordsMatchesPointsAndTotalsAddingUpToTheTeamScores)
{
    const TextLines lines = written("Text File");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Spring Open");

    // The record text is built before the slots are walked: the place is the wrestler's own.
    EXPECT_NE(find(lines, "103   A1    Record:  1- 1  2nd Place"), nullptr);
    EXPECT_NE(find(lines, "103   B2    Record:  0- 2  7th Place"), nullptr);
    EXPECT_NE(find(lines, "103   C2    Record:  1- 1 (NonScorer)"), nullptr);

    const auto a2 = std::find(lines.begin(), lines.end(), "103   A2    Record:  1- 2");
    ASSERT_NE(a2, lines.end()) << testing::PrintToString(lines);
    // Nine lines make up the block: record, caption, blank, four matches, total and closing blank.
    const TextLines a2Lines(a2, a2 + 9);
    // The record says 1-2 although three matches read Lost: match 12 is a double forfeit and is
    // not counted as a loss. It does cost a point, so the total is 8.0 - 1.0 = 7.0.
    const TextLines expected{
        "103   A2    Record:  1- 2",
        "Match  W/L     Opponent                         How Ended         Points",
        "",
        matchLine(3, "Won", "B2 B", "T-Fall x", "  8.0"),
        matchLine(6, "Lost", "D1 D", "Dec x", ""),
        matchLine(9, "Lost", "B1 B", "DQ x", ""),
        matchLine(12, "Lost", "C2 C", "Frft x", " -1.0"),
        total("  7.0"),
        "",
    };
    EXPECT_EQ(a2Lines, expected);
    // A bye has neither a W/L mark nor an opponent, but it still gives points.
    EXPECT_NE(std::find(lines.begin(), lines.end(), matchLine(7, "", "", "Advance Bye", "  6.0")), lines.end());

    // Each wrestler's total, and each team's adding up to its score.
    const std::pair<const char*, const char*> totals[] = {{"A1", " 18.0"}, {"A2", "  7.0"}, {"B1", " 16.0"},
                                                          {"B2", "  3.0"}, {"C1", " 14.0"}, {"C2", "  0.0"},
                                                          {"D1", " 22.5"}};
    for (const auto& [name, figure] : totals) {
        SCOPED_TRACE(name);
        // The blank after the name keeps the match to the whole name, and the record line is the
        // only one that starts this way.
        auto at = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(std::string("103   ") + name + " ", 0) == 0; });
        ASSERT_NE(at, lines.end());
        // Searches on from the wrestler's record line, so the first total met is his own.
        at = std::find_if(at, lines.end(), [](const std::string& l) { return l.find("Total:") != std::string::npos; });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(*at, total(figure));
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team A   25.00     Ded:  1.00"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team B   19.00     Ded:  1.00"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team C   14.00"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team D   22.50     Ded:  0.50"), lines.end());
    EXPECT_EQ(ui.leftovers(), "");
}

// A season of 100 bouts or more shows whole, as the web pages, rosters and place winners show it.
TEST_F(ResultsByTeam, ARecordOfAHundredOrMoreShowsWhole)
{
    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at("A1")), kf::Ok);
        // The season record is stored before the tournament, whose own 1-1 is added to it: 150+1
        // wins and 99+1 losses give 151-100. Three digits must widen the text rather than be cut
        // to the usual two.
        app.wrestlers.rec.WINLOSE(1, 1) = 150;
        app.wrestlers.rec.WINLOSE(2, 1) = 99;
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    const TextLines lines = written("Text File");
    EXPECT_NE(find(lines, "103   A1    Record: 151-100  2nd Place"), nullptr) << testing::PrintToString(lines);
}

TEST_F(ResultsByTeam, TheProseLeavesOutByesAndDoubleForfeitsAndShowsNoPoints)
{
    const TextLines lines = written("Text File (AP)");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Team A Points:   25.00     Ded:  1.00");
    const auto a2 = std::find(lines.begin(), lines.end(), "103   A2    Record:  1- 2");
    ASSERT_NE(a2, lines.end()) << testing::PrintToString(lines);
    // Of A2's four matches three are told. Match 12, the double forfeit, is left out, and the
    // blank line follows at once because there is no total.
    const TextLines expected{"103   A2    Record:  1- 2", "Defeated B2, Team B by T-Fall x", "Lost to D1, Team D by Dec x",
                         "Lost to B1, Team B by DQ x", ""};
    EXPECT_EQ(TextLines(a2, a2 + 5), expected);
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("Bye"), std::string::npos) << l;
        EXPECT_EQ(l.find("Total"), std::string::npos) << l;
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByTeam, TheCommaFileKeepsFullWidthFieldsWithoutCaptionOrTotals)
{
    const TextLines lines = written("Comma Delimited");
    const auto a2 = std::find(lines.begin(), lines.end(), "103   A2    Record:  1- 2");
    ASSERT_NE(a2, lines.end()) << testing::PrintToString(lines);
    // The first match comes two lines below the record, with just a blank between, so the caption
    // is missing here.
    EXPECT_EQ(*(a2 + 1), "");
    // Each field keeps its padding, 5, 31 and 16 characters wide, where the text file would drop
    // the blanks at the end of a line.
    EXPECT_EQ(*(a2 + 2), n6(3) + ",Won  ,B2 B                           ,T-Fall x        ,  8.0");
    for (const std::string& l : lines) EXPECT_EQ(l.find("Total"), std::string::npos) << l;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team A   25.00     Ded:  1.00"), lines.end());
}

TEST_F(ResultsByTeam, WithTeamScoringOffNoPointsOrTotalsShowButTheByeLinesAndTheTeamLineDo)
{
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    const TextLines lines = written("Text File");
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("Total"), std::string::npos) << l;
        // Match points have one decimal and team scores two, so a line ending in ".0" can only be
        // a match figure; "0.00" does not end that way.
        EXPECT_FALSE(l.ends_with(".0")) << l;
    }
    // The bye is still listed, but its line now stops after the words because the points are
    // empty.
    EXPECT_NE(std::find(lines.begin(), lines.end(), matchLine(7, "", "", "Advance Bye", "")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Team A    0.00"), lines.end());
}

TEST_F(ResultsByTeam, PrintedEachTeamHasItsPageUnderItsWholeTeamLineAndATeamWithoutWrestlersNone)
{
    // A 40-character name with a deduction and an adjustment: nothing of the line is cut.
    const std::string longName = "Northern Consolidated Regional High Scho";
    ASSERT_EQ(longName.size(), 40u);
    changeTeam("A", [&](records::TeamLayout& t) {
        t.NAME = longName;
        // The adjustment goes on top of the score: 25.00 + 2.50 = 27.50, the figure expected on
        // the first page.
        t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("2.5");
    });
    {
        core::FileUse teams(app, app.Team);
        // The buffer is cleared before the add so that nothing of a team read earlier gets into
        // the new record.
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Empty Team";
        app.Team.rec.ABBRV = "E";
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }
    ui.window(kResultsByTeam).press("Print &All").press("Close");
    ui.window("Calculate Team Scores");
    ui.window("Creating Report");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ResultsByTeamWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const auto& pages = ui.printed().front().document.pages;
    // Five teams are stored, but the one without wrestlers gets no page.
    ASSERT_EQ(pages.size(), 4u);
    const char* teamLines[] = {"   27.50 Ded:  1.00 Adj:  2.50", "Team B   19.00 Ded:  1.00", "Team C   14.00",
                               "Team D   22.50 Ded:  0.50"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const print::Page& page = pages[i];
        const print::TextItem* label = page.findText("Results for:");
        ASSERT_NE(label, nullptr) << print::describe(page);
        // The first entry of teamLines holds only the score part, because that team's name was
        // changed to the long one above.
        const std::string expected = i == 0 ? longName + teamLines[0] : teamLines[i];
        const print::TextItem* line = page.findText(expected);
        ASSERT_NE(line, nullptr) << print::describe(page);
        // The team line starts at the same distance from its label on each page, however long the
        // name is.
        EXPECT_EQ(line->box.x - label->box.x, 810);
        EXPECT_EQ(page.findText("Empty Team   0.00"), nullptr);
    }
    EXPECT_NE(pages[0].findText(" Match W/L     Opponent                         How Ended         Points"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));

    // The text file lists the team without wrestlers by its team line alone, last by abbreviation.
    const TextLines lines = written("Text File");
    // Checked with ASSERT because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Empty Team    0.00");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByTeam, OneTeamPrintsAloneAndHtmlPassesTidyWithNamesAsText)
{
    // The changed names are on team B's side although team A is printed: they reach the page as
    // A2's opponent, so the escaping of opponents' names is what is tried here.
    changeTeam("B", [](records::TeamLayout& t) { t.NAME = "<script> A&B \"C\""; });
    {
        core::FileUse w(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at("B2")), kf::Ok);
        app.wrestlers.rec.NAME = "<b>B2</b>";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    // Row 1 is team A, by abbreviation.
    const TextLines lines = written("HTML", 1);
    EXPECT_EQ(testing_support::TidyWarnings(path("web/teams.htm")), "");
    std::string page;
    for (const std::string& l : lines) page += l + "\n";
    EXPECT_NE(page.find("Defeated &lt;b&gt;B2&lt;/b&gt;, &lt;script&gt; A&amp;B &quot;C&quot; by T-Fall x"), std::string::npos)
        << page;
    // The page has team A's line and not team C's, so the selected row alone was reported.
    EXPECT_NE(page.find("Team A Points:"), std::string::npos);
    EXPECT_EQ(page.find("Team C Points:"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByTeam, AFolderThatCannotTakeTheFileGivesTheMessageAndKeepsTheOldFile)
{
    namespace fs = std::filesystem;
    // Two prints are queued in one visit to the window. The first goes to a folder that does not
    // exist, the second to one that cannot be written; the window must stay usable after the first
    // message.
    ui.window(kResultsByTeam).choose("Text File").press("Print &All").press("Print &All").press("Close");
    // Each print works out the scores again, so the progress window is expected twice. "Creating
    // Report" is not queued for a failing print, as the write error comes before it.
    ui.window("Calculate Team Scores");
    ui.window("Calculate Team Scores");
    ui.fileDialog("Select Text File").choose(path("gone/teams.txt"));
    ui.message("File Write Error").answer(ui::Ok);
    const auto old = path("export/teams.txt");
    { std::ofstream(old) << "old\n"; }
    // Root is not held back by folder permissions, so under root the second print succeeds. The
    // script then expects the progress window in place of the error, and the check of the old
    // contents is skipped.
    const bool root = ::geteuid() == 0;
    if (!root) fs::permissions(path("export"), fs::perms::owner_read | fs::perms::owner_exec);
    ui.fileDialog("Select Text File").choose(old);
    if (!root)
        ui.message("File Write Error").answer(ui::Ok);
    else
        ui.window("Creating Report");
    reports::ResultsByTeamWindow(app);
    // The permissions are given back before the checks, so the folder can be cleared away
    // afterwards whatever they find.
    fs::permissions(path("export"), fs::perms::owner_all);
    // The missing folder must not be created on the way to the error.
    EXPECT_FALSE(fs::exists(path("gone")));
    if (!root) {
        EXPECT_EQ(testing_support::FileLines(old), (TextLines{"old"}));
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST(TeamLine, TheNameAndTheScorePartStayApartSoNeitherIsCut)
{
    records::TeamLayout t;
    t.NAME = std::string(40, 'N');
    // The score is right-aligned in eight columns, so 61.25 gets three blanks in front. The
    // deduction has one decimal in its field but is shown with two, as 1.50, and the adjustment
    // keeps its minus sign.
    t.SCORE = *kf::Decimal<9, 2>::parse("61.25");
    t.DEDUCTPTS = *kf::Decimal<5, 1>::parse("1.5");
    t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-2");
    const reports::TeamLine printer = reports::MakeTeamLine(t, reports::TeamLineForm::Printer);
    EXPECT_EQ(printer.name, std::string(40, 'N'));
    // The three forms carry the same figures. The printer parts them with one blank, the files
    // with five, and the prose puts " Points:" in front of the file form.
    EXPECT_EQ(printer.score, "   61.25 Ded:  1.50 Adj: -2.00");
    EXPECT_EQ(reports::MakeTeamLine(t, reports::TeamLineForm::File).score, "   61.25     Ded:  1.50     Adj: -2.00");
    EXPECT_EQ(reports::MakeTeamLine(t, reports::TeamLineForm::Prose).score, " Points:   61.25     Ded:  1.50     Adj: -2.00");
    records::ShowBrackets spool;
    reports::SetSpoolTeamLine(spool, t);
    // The spool holds the name and the score in two separate lines, so a name of the full 40
    // characters takes no room from the figures; joined, they must give the whole line again.
    EXPECT_EQ(spool.LINE(reports::spoolTeamName).str() + spool.LINE(reports::spoolTeamScore).str(), printer.whole());
}

}  // namespace
