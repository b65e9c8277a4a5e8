// The team summary on the worked tournament: each team's line and its wrestlers' records,
// places and points in every output kind, totals that add up to the team score, byes scored
// like forfeits, whole values in the team line, and the refusal with team scoring off.
#include "lists_fixture.h"
#include "core/output/comma_fields.h"
#include "reports/team_summary/select_team_score_sheet.h"
#include "reports/results_by_team/team_line.h"

#include <cstdio>

using namespace reports_test;

namespace {

constexpr const char* kSelectTeam = "Select Team ...";

// Fills up with blanks on the right to n characters. A longer text stays whole, as the larger of
// the two lengths is used; a plain resize(n) would cut it.
std::string Pad(std::string s, std::size_t n)
{
    s.resize(std::max(n, s.size()), ' ');
    return s;
}
// Puts blanks on the left up to n characters. The comparison comes first because the subtraction
// is unsigned and would wrap to a huge count for a text longer than n.
std::string Right(const std::string& s, std::size_t n) { return std::string(n > s.size() ? n - s.size() : 0, ' ') + s; }
std::string Clip(std::string s)
{
    // For a text of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole text
    // is erased. An empty text stays empty.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The expected figures of one wrestler, kept as the texts the outputs show. The place is empty for
// a wrestler who did not place, and a null total must be checked before it is used as a string.
struct Wrestler {
    const char* name;
    int wins, losses;
    const char* place;
    const char* total;  // nullptr: a non-scorer
};

// The worked tournament's wrestlers by team, in record order.
const std::vector<std::pair<std::string, std::vector<Wrestler>>> kTeams{
    {"A", {{"A1", 1, 1, "2nd Place", "18.00"}, {"A2", 1, 2, "", "7.00"}}},
    {"B", {{"B1", 2, 1, "3rd Place", "16.00"}, {"B2", 0, 2, "7th Place", "3.00"}}},
    {"C", {{"C1", 2, 2, "4th Place", "14.00"}, {"C2", 1, 1, "", nullptr}}},
    {"D", {{"D1", 3, 0, "1st Place", "22.50"}}},
};
// The wrestlers' totals make the team score: 18.00 and 7.00 give Team A's 25.00. The deduction
// shown is already in those totals and is not taken off again. Team C has none, so its line ends
// at the score.
const std::map<std::string, std::string> kTeamLines{
    {"A", "Team A   25.00     Ded:  1.00"},
    {"B", "Team B   19.00     Ded:  1.00"},
    {"C", "Team C   14.00"},
    {"D", "Team D   22.50     Ded:  0.50"},
};

// Both counts are three wide, so one win and no loss reads "  1-  0".
std::string Record(const Wrestler& w) { return Right(std::to_string(w.wins), 3) + "-" + Right(std::to_string(w.losses), 3); }

// Needs a wrestler with a total, since a null pointer cannot become a string. expected() leaves
// the non-scorers out before it calls this.
std::string TextLine(const Wrestler& w)
{
    return Clip("103   " + Pad(w.name, 22) + "  Record: " + Record(w) + "  " + Pad(w.place, 15) + "  " +
                Right(w.total, 6) + " pts");
}
// Without a place the line would end in three blanks, as for A2, and Clip takes them off.
std::string ProseLine(const Wrestler& w)
{
    return Clip(std::string("(103) ") + w.name + ", Record: " + Record(w) + "   " + w.place);
}

class TeamSummaryTest : public ListsTest {
protected:
    // Runs the list window once for a file output and returns the file's lines. The radio text
    // decides the dialog title and, for the comma form, the extension of the file read back. The
    // printer kinds have no file dialog and are scripted in their own tests.
    TextLines written(const char* radio, const std::string& file, const char* button = "Print &All")
    {
        const bool html = std::string(radio) == "HTML", csv = std::string(radio) == "Comma Delimited";
        // "E&xit" must follow the print button, or the list would stay open after the output.
        ui.window(kSelectTeam).choose(radio).press(button).press("E&xit");
        ui.window("Calculate Team Scores");
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(file));
        ui.window("Setup Score Sheet ...");
        reports::SelectTeamScoreSheetBrowse(app);
        // The comma-delimited dialog gives its file the extension ".CSV".
        return FileLines(csv ? path(file).replace_extension(".CSV") : path(file));
    }

    // Builds the whole file for one line style: the heading, then for each team a blank line, its
    // team line and its scorers. C2 is left out here because the file outputs list scorers only.
    static TextLines expected(std::string (*line)(const Wrestler&))
    {
        TextLines l = kHead;
        for (const auto& [team, wrestlers] : kTeams) {
            l.push_back("");
            l.push_back(kTeamLines.at(team));
            for (const Wrestler& w : wrestlers)
                if (w.total) l.push_back(line(w));
        }
        return l;
    }
};

TEST_F(TeamSummaryTest, TheTextFileShowsEachScorerWithRecordPlaceAndPoints)
{
    wrestled();
    EXPECT_EQ(written("Text File", "export/summary.txt"), expected(TextLine));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, ThePressStyleKindsShowNoPoints)
{
    wrestled();
    EXPECT_EQ(written("Text File (AP)", "export/summary.txt"), expected(ProseLine));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, TheCommaFormKeepsTheTeamLineWithBlanksAndReadsBackField_by_field)
{
    wrestled();
    // The tag and the comma are chosen for the two forms tested below: the page must escape the
    // one, and the comma file must quote the other.
    changeWrestler("A1", [](records::WrestlerLayout& w) { w.NAME = "<b>x</b>"; });
    changeTeam("A", [](records::TeamLayout& t) { t.NAME = "Smith, Jones"; });
    const TextLines lines = written("Comma Delimited", "export/summary.csv");
    // Three heading lines and a blank one come first, so index 4 is Team A's line and 5 and 6 are
    // its two wrestlers.
    ASSERT_GE(lines.size(), 7u);
    // A line of one field: the team name's comma cannot split it.
    EXPECT_EQ(core::SplitCommaLine(lines[4]).fields, std::vector<std::string>{"Smith, Jones   25.00     Ded:  1.00"});
    // The fields keep their fixed widths, and wins and losses are two fields here instead of one
    // record text.
    EXPECT_EQ(core::SplitCommaLine(lines[5]).fields,
              (std::vector<std::string>{"103  ", Pad("<b>x</b>", 22), "  1", "  1", Pad("2nd Place", 15), " 18.00"}));
    const TextLines html = written("HTML", "web/summary.htm");
    EXPECT_EQ(TidyWarnings(path("web/summary.htm")), "");
    std::string all;
    for (const std::string& l : html) all += l + "\n";
    EXPECT_EQ(all.find("<b>x"), std::string::npos);
    // The page uses the prose form of the wrestler line, so A1's 18.00 points are not part of it.
    EXPECT_NE(all.find("(103) &lt;b&gt;x&lt;/b&gt;, Record:   1-  1   2nd Place"), std::string::npos) << all;
    EXPECT_NE(all.find("Smith, Jones   25.00     Ded:  1.00"), std::string::npos) << all;
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, ThePrinterListsNonScorersWithoutPointsAndThisTournamentsRecord)
{
    wrestled();
    // No kind is chosen, so the list must start with the printer. That is also why no file dialog
    // is scripted.
    ui.window(kSelectTeam).press("Print &All").press("E&xit");
    ui.window("Calculate Team Scores");
    ui.window("Setup Score Sheet ...");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::SelectTeamScoreSheetBrowse(app);
    TextLines want{"Spring Open", "March 2"};
    for (const auto& [team, wrestlers] : kTeams) {
        std::string heading = kTeamLines.at(team);
        // The printed line has one blank before "Ded" where the file has five. The loop ends
        // because the shortened text no longer matches, and Team C's line, without a deduction, is
        // never changed.
        for (std::size_t at; (at = heading.find("     Ded")) != std::string::npos;) heading.replace(at, 5, " ");
        want.push_back(heading);
        for (const Wrestler& w : wrestlers) {
            // On paper the record has blanks around its dash, "  1 -   1", unlike the "  1-  1" of
            // the files.
            const std::string record = Right(std::to_string(w.wins), 3) + " - " + Right(std::to_string(w.losses), 3);
            std::string line = "103   " + Pad(w.name, 22) + "  Record: " + record + "  " + Pad(w.place, 15);
            // C2 is listed with his record and place but without points, where the files drop him
            // altogether.
            if (w.total) line += "  " + Right(w.total, 6) + " pts";
            want.push_back(Clip(line));
        }
    }
    EXPECT_EQ(printedLines(), want);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, WithoutAdjustmentTheTotalsAddUpToTheTeamScoreAndByesScoreLikeForfeits)
{
    wrestled();
    // The setting goes from 0 to 1 on the same tournament, and the totals must follow the team
    // score both times. Each pass writes a file of its own.
    for (int forfeitByes : {0, 1}) {
        SCOPED_TRACE("byes like forfeits " + std::to_string(forfeitByes));
        changeTourney([&](records::Misc& m) { m.FORFEITBYES = kf::Byte(forfeitByes); });
        const TextLines lines = written("Comma Delimited", "export/sum" + std::to_string(forfeitByes) + ".csv");
        std::map<std::string, double> totals;
        std::string team;
        // The loop starts behind the three heading lines, which are also single fields and would
        // be taken for team lines.
        for (std::size_t i = 3; i < lines.size(); ++i) {
            const std::vector<std::string> f = core::SplitCommaLine(lines[i]).fields;
            // A single field with text is a team line, and its sixth character is the
            // abbreviation: "Team B   19.00" gives "B". Blank lines fail the test for text, so the
            // team stays the same until the next team line.
            if (f.size() == 1 && !f[0].empty()) team = f[0].substr(5, 1);
            if (f.size() == 6) totals[team] += std::stod(f[5]);
        }
        // This holds only while no team has an adjustment, which is part of the team score but of
        // no wrestler's total.
        for (const auto& [abbrv, total] : totals) EXPECT_DOUBLE_EQ(total, std::stod(figures(abbrv).score)) << abbrv;
        if (forfeitByes) {
            EXPECT_GT(totals["B"], 19.0);  // B1's and B2's byes now advance them with points
        }
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, TheTeamLineWritesAnAdjustmentAndADeductionWhole)
{
    wrestled();
    // The adjustment brings Team A from 25.00 to 12.50.
    changeTeam("A", [](records::TeamLayout& t) { t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-12.50"); });
    // This record exists only in memory. It tries a deduction of three digits, which the worked
    // tournament does not have, and shows that 100.0 is written with two decimals.
    records::TeamLayout t;
    t.NAME = "Team A";
    t.SCORE = *kf::Decimal<9, 2>::parse("12.50");
    t.DEDUCTPTS = *kf::Decimal<5, 1>::parse("100.0");
    t.ADJUSTPTS = *kf::Decimal<7, 2>::parse("-12.50");
    // The two forms differ only in the gaps: five blanks before "Ded" and "Adj" in a file, one on
    // paper.
    EXPECT_EQ(reports::MakeTeamLine(t, reports::TeamLineForm::File).whole(),
              "Team A   12.50     Ded: 100.00     Adj: -12.50");
    EXPECT_EQ(reports::MakeTeamLine(t, reports::TeamLineForm::Printer).whole(), "Team A   12.50 Ded: 100.00 Adj: -12.50");
    // Team A is the first in the list: "Print &One" prints it in each kind.
    const std::string line = "Team A   12.50     Ded:  1.00     Adj: -12.50";
    for (const char* kind : {"Text File", "Text File (AP)", "Comma Delimited"}) {
        const TextLines text = written(kind, "export/summary.txt", "Print &One");
        ASSERT_GE(text.size(), 5u) << kind;
        // The comma form passes the same comparison because the line has no comma or quote and
        // needs no quoting.
        EXPECT_EQ(text[4], line) << kind;
    }
    const TextLines html = written("HTML", "web/summary.htm", "Print &One");
    std::string all;
    for (const std::string& l : html) all += l + "\n";
    EXPECT_NE(all.find(line), std::string::npos) << all;
    ui.window(kSelectTeam).press("Print &One").press("E&xit");
    ui.window("Calculate Team Scores");
    ui.window("Setup Score Sheet ...");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::SelectTeamScoreSheetBrowse(app);
    const TextLines printed = printedLines();
    ASSERT_GE(printed.size(), 3u);
    // The printed page has two heading lines and no blank one, so the team line is at index 2, not
    // 4.
    EXPECT_EQ(printed[2], "Team A   12.50 Ded:  1.00 Adj: -12.50");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, RunFirstAfterOpeningTheSummaryShowsTheRecountedRecords)
{
    wrestled();
    // The stored counts are made wrong on purpose. The summary must still show D1 with three wins
    // and no loss, so it has to count the results again and not trust the wrestler's record.
    changeWrestler("D1", [](records::WrestlerLayout& w) { w.WINLOSE(1, 2) = 9; w.WINLOSE(2, 2) = 9; });
    const TextLines lines = written("Text File (AP)", "export/summary.txt");
    EXPECT_EQ(lines, expected(ProseLine));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamSummaryTest, WithTeamScoringOffTheWindowDoesNotOpen)
{
    wrestled();
    changeTourney([](records::Misc& m) { m.TEAMSCORES = 0; });
    ui.message("N O T I C E").answer(ui::Ok);
    // Only the notice is scripted, and no answer is ready for the list window.
    reports::SelectTeamScoreSheetBrowse(app);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
