// The final round matches on the worked tournament: each case of line in every kind, the skip
// options, the bout each section takes by the format's place slots, and round robins.
#include "lists_fixture.h"
#include "core/output/comma_fields.h"
#include "reports/final_matches/final_match_lines.h"
#include "reports/final_matches/print_final_round_matches.h"

#include <array>

using namespace reports_test;

namespace {

// Drives the final matches report through a scripted user interface and compares what it writes or
// prints with the lines expected for the worked tournament. A test first builds and wrestles the
// tournament, then queues the answers for the windows and file dialogs, and only then calls the
// report, which uses those answers up as it runs. The last two tests skip the windows and call the
// bout lookup and the result wording directly.
constexpr const char* kWindow = "Final Round Matches ...";

class FinalMatchesTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
    }

    // The pairs in `more` are extra classes, each a class name and its format, added beside class
    // 103.
    void wrestledWithUserResult(std::vector<std::pair<std::string, std::string>> more = {})
    {
        wrestled(std::move(more));
        // Supplies the "UD" of the championship line; the other result words, such as P-Dec, are
        // fixed.
        changeTourney([](records::Misc& m) { m.USERABBRV = "UD"; });
        // The championship's score text: blank for the two-blank separator, set here.
        changeMatch("103", 14, [](records::Results& r) { r.ENDMSG = "3-1"; });
        // With an empty score text the consolation line must end after the team name, with no
        // trailing comma, while the comma form keeps an empty last field.
        changeMatch("103", 13, [](records::Results& r) { r.ENDMSG = ""; });
    }

    TextLines written(const char* radio, const std::string& file)
    {
        const bool html = std::string(radio) == "HTML", csv = std::string(radio) == "Comma Delimited";
        // The answers have to be queued before the report runs, because the call below works
        // through its dialogs without returning to the test.
        ui.window(kWindow).choose(radio).press("OK");
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(file));
        reports::PrintFinalRoundMatches(app);
        // The comma-delimited dialog gives its file the extension ".CSV".
        return FileLines(csv ? path(file).replace_extension(".CSV") : path(file));
    }
};

// Each section takes three entries: an empty line, the title and the bout. The skip test slices by
// these positions: 0 to 5 are the first two sections, 6 to 8 the 5th place and 9 to 11 the 7th.
const TextLines kSections{
    "",      "Championship", "103   D1, Team D UD A1, Team A, 3-1",
    "",      "Consolation",  "103   B1, Team B P-Dec C1, Team C",
    "",      "5th Place",    "103   Double Forfeit",
    "",      "7th Place",    "103   B2, Team B Advanced through BYE",
};

TEST_F(FinalMatchesTest, EachCaseOfTheWorkedTournamentReadsAsItsLine)
{
    wrestledWithUserResult();
    // The plain text form has one more empty line after the heading than the AP form, so two stand
    // before "Championship".
    EXPECT_EQ(written("Text File", "export/finals.txt"), kHead + TextLines{""} + kSections);
    EXPECT_EQ(written("Text File (AP)", "export/finals-ap.txt"), kHead + kSections);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheCommaFormGivesEachCaseItsFields)
{
    wrestledWithUserResult();
    const TextLines lines = written("Comma Delimited", "export/finals.csv");
    // The result word moves behind both wrestlers here, and the class keeps its padding blanks. A
    // double forfeit has just two fields, and a bye ends after its text.
    EXPECT_EQ(lines, (kHead + TextLines{"", "Championship", "103  ,D1,Team D,A1,Team A,UD,3-1", "", "Consolation",
                                   "103  ,B1,Team B,C1,Team C,P-Dec,", "", "5th Place", "103  ,Double Forfeit", "",
                                   "7th Place", "103  ,B2,Team B,Advanced through BYE"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheSkipOptionsLeaveTheirSectionsOut)
{
    wrestledWithUserResult();
    changeTourney([](records::Misc& m) { m.SKIP5TH = 1; });
    // Stopping before entry 6 and resuming at 9 drops the empty line and title of the 5th place
    // along with its bout.
    EXPECT_EQ(written("Text File (AP)", "export/a.txt"),
              kHead + TextLines(kSections.begin(), kSections.begin() + 6) + TextLines(kSections.begin() + 9, kSections.end()));
    // SKIP5TH is still set from the step above, so both lower sections are gone and six lines
    // remain.
    changeTourney([](records::Misc& m) { m.SKIP7TH = 1; });
    EXPECT_EQ(written("Text File (AP)", "export/b.txt"), kHead + TextLines(kSections.begin(), kSections.begin() + 6));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheHtmlPageWritesAnEmptyLineBeforeEachBarAndNamesAsText)
{
    wrestledWithUserResult();
    // Markup in a name and a comma in a team name test both forms: HTML must escape the first, and
    // the comma form must keep the second inside one field.
    changeWrestler("D1", [](records::WrestlerLayout& w) { w.NAME = "<b>x</b>"; });
    changeTeam("D", [](records::TeamLayout& t) { t.NAME = "Smith, Jones"; });
    const TextLines html = written("HTML", "web/finals.htm");
    EXPECT_EQ(TidyWarnings(path("web/finals.htm")), "");
    std::string all;
    for (const std::string& l : html) all += l + "\n";
    EXPECT_EQ(all.find("<b>x"), std::string::npos);
    EXPECT_NE(all.find("103   &lt;b&gt;x&lt;/b&gt;, Smith, Jones UD A1, Team A, 3-1"), std::string::npos) << all;
    const TextLines csv = written("Comma Delimited", "export/finals.csv");
    // Guards the access to csv[5], the championship bout: three heading lines, an empty line and
    // the title come before it.
    ASSERT_GE(csv.size(), 6u);
    // Splitting the line again must give seven fields; an unquoted "Smith, Jones" would make
    // eight.
    EXPECT_EQ(core::SplitCommaLine(csv[5]).fields,
              (std::vector<std::string>{"103  ", "<b>x</b>", "Smith, Jones", "A1", "Team A", "UD", "3-1"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ThePrinterReportGroupsTheLinesUnderTheirSection)
{
    wrestledWithUserResult();
    // No kind is chosen, so the window's preset choice has to lead to the printer.
    ui.window(kWindow).press("OK");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::PrintFinalRoundMatches(app);
    // The printed form has no empty lines between sections, and its heading shows "All Finals" but
    // not the location.
    EXPECT_EQ(printedLines(), (TextLines{"Spring Open", "March 2", "All Finals", "Championship",
                                     "103   D1, Team D UD A1, Team A, 3-1", "Consolation",
                                     "103   B1, Team B P-Dec C1, Team C", "5th Place", "103   Double Forfeit",
                                     "7th Place", "103   B2, Team B Advanced through BYE"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ACancelledDialogClosesTheWindowAndWritesNothing)
{
    wrestledWithUserResult();
    // Only one OK is queued, so after the cancelled file dialog the report must end without asking
    // this window again.
    ui.window(kWindow).choose("Comma Delimited").press("OK");
    ui.fileDialog("Select File").cancel();
    reports::PrintFinalRoundMatches(app);
    EXPECT_FALSE(std::filesystem::exists(path("export/finals.CSV")));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ARoundRobinIsLeftOutAndAClassWithoutFinalsGivesNoLine)
{
    // The round robin follows the elimination class in class-name order; 119's finals are
    // not wrestled yet.
    wrestledWithUserResult({{"112", "04:Round Robin"}, {"119", "04:WB 3rd"}});
    EXPECT_EQ(written("Text File (AP)", "export/finals.txt"), kHead + kSections);
    EXPECT_EQ(ui.leftovers(), "");
}

// 119 on "04:WB 3rd" awards no 5th or 7th place: its wrestled semifinals decide no place and
// come under no section.
TEST_F(FinalMatchesTest, APlaceSectionListsOnlyTheBoutThatDecidesItsPlace)
{
    wrestledWithUserResult({{"119", "04:WB 3rd"}});
    for (int m : {1, 2}) {
        setSlot("119", m, 1, wrestlerAt["A1"], "A");
        setSlot("119", m, 2, wrestlerAt["B1"], "B");
        // Both bouts count as wrestled and won by fall, so a missing line can't be put down to an
        // unfinished bout.
        changeMatch("119", m, [](records::Results& r) {
            r.WRESTLED = 1;
            r.WINNER = records::MatchWinner::Top;
            r.HOWENDED = records::HowEnded::Fall;
        });
    }
    EXPECT_EQ(written("Text File (AP)", "export/finals.txt"), kHead + kSections);
    EXPECT_EQ(ui.leftovers(), "");
}

// Each section's bout is the one whose winner goes to the section's place slot; a place the
// format does not award has no bout, wherever its bouts stand in the last session.
TEST_F(FinalMatchesTest, EachSectionTakesTheBoutTheFormatSendsToItsPlace)
{
    wrestled({{"119", "04:WB 3rd"}, {"125", "16:Dbl Elim 6 Places"}});
    // Bout numbers stand in section order: championship, consolation, 5th, 7th. A 0 means that the
    // format awards no such place; 119, for example, ends with its consolation bout 3.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {"103", {14, 13, 12, 11}},  // 08:Dbl Elim 8 Places
        {"119", {4, 3, 0, 0}},
        {"125", {29, 28, 27, 0}},
    };
    core::FileUse weights(app, app.Weights);
    for (const auto& [cls, bouts] : cases) {
        SCOPED_TRACE(cls);
        // The key field is set first, then get() loads the record of that class, from which
        // FinalMatchNumber works.
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        // Sections count from 1 and the array from 0, hence the subtraction.
        for (int section = 1; section <= 4; ++section)
            EXPECT_EQ(reports::FinalMatchNumber(app.Weights.rec, section), bouts[std::size_t(section - 1)]) << "section " << section;
    }
}

TEST(FinalHowEndedAbbreviation, TheListHasItsOwnWordsForDefaultAndForfeit)
{
    // Code 9 gives back the abbreviation passed in, and codes outside 1 to 9 give an empty text.
    const std::pair<int, const char*> table[] = {{1, "Dec"},  {2, "M-Dec"}, {3, "T-Fall"}, {4, "Fall"}, {5, "Dflt"},
                                                 {6, "DQ"},   {7, "Frft"},  {8, "P-Dec"},  {9, "UD"},   {0, ""},
                                                 {10, ""}};
    for (const auto& [code, text] : table) EXPECT_EQ(reports::FinalHowEndedAbbreviation(code, "UD"), text) << code;
}

}  // namespace
