// The final round matches on the worked tournament: each case of line in every kind, the skip
// options, the bout each section takes by its place in the last session, and round robins.
#include "lists_fixture.h"
#include "core/output/comma_fields.h"
#include "reports/final_matches/final_match_lines.h"
#include "reports/final_matches/print_final_round_matches.h"

using namespace reports_test;

namespace {

constexpr const char* kWindow = "Final Round Matches ...";

class FinalMatchesTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
    }

    void wrestledWithUserResult(std::vector<std::pair<std::string, std::string>> more = {})
    {
        wrestled(std::move(more));
        changeTourney([](records::Misc& m) { m.USERABBRV = "UD"; });
        // The championship's score text: blank for the two-blank separator, set here.
        changeMatch("103", 14, [](records::Results& r) { r.ENDMSG = "3-1"; });
        changeMatch("103", 13, [](records::Results& r) { r.ENDMSG = ""; });
    }

    TextLines written(const char* radio, const std::string& file)
    {
        const bool html = std::string(radio) == "HTML", csv = std::string(radio) == "Comma Delimited";
        ui.window(kWindow).choose(radio).press("OK");
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(file));
        reports::PrintFinalRoundMatches(app);
        // The comma-delimited dialog gives its file the extension ".CSV".
        return FileLines(csv ? path(file).replace_extension(".CSV") : path(file));
    }
};

const TextLines kSections{
    "",      "Championship", "103   D1, Team D UD A1, Team A, 3-1",
    "",      "Consolation",  "103   B1, Team B P-Dec C1, Team C",
    "",      "5th Place",    "103   Double Forfeit",
    "",      "7th Place",    "103   B2, Team B Advanced through BYE",
};

TEST_F(FinalMatchesTest, EachCaseOfTheWorkedTournamentReadsAsItsLine)
{
    wrestledWithUserResult();
    EXPECT_EQ(written("Text File", "export/finals.txt"), kHead + TextLines{""} + kSections);
    EXPECT_EQ(written("Text File (AP)", "export/finals-ap.txt"), kHead + kSections);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheCommaFormGivesEachCaseItsFields)
{
    wrestledWithUserResult();
    const TextLines lines = written("Comma Delimited", "export/finals.csv");
    EXPECT_EQ(lines, (kHead + TextLines{"", "Championship", "103  ,D1,Team D,A1,Team A,UD,3-1", "", "Consolation",
                                   "103  ,B1,Team B,C1,Team C,P-Dec,", "", "5th Place", "103  ,Double Forfeit", "",
                                   "7th Place", "103  ,B2,Team B,Advanced through BYE"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheSkipOptionsLeaveTheirSectionsOut)
{
    wrestledWithUserResult();
    changeTourney([](records::Misc& m) { m.SKIP5TH = 1; });
    EXPECT_EQ(written("Text File (AP)", "export/a.txt"),
              kHead + TextLines(kSections.begin(), kSections.begin() + 6) + TextLines(kSections.begin() + 9, kSections.end()));
    changeTourney([](records::Misc& m) { m.SKIP7TH = 1; });
    EXPECT_EQ(written("Text File (AP)", "export/b.txt"), kHead + TextLines(kSections.begin(), kSections.begin() + 6));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, TheHtmlPageWritesAnEmptyLineBeforeEachBarAndNamesAsText)
{
    wrestledWithUserResult();
    changeWrestler("D1", [](records::WrestlerLayout& w) { w.NAME = "<b>x</b>"; });
    changeTeam("D", [](records::TeamLayout& t) { t.NAME = "Smith, Jones"; });
    const TextLines html = written("HTML", "web/finals.htm");
    EXPECT_EQ(TidyWarnings(path("web/finals.htm")), "");
    std::string all;
    for (const std::string& l : html) all += l + "\n";
    EXPECT_EQ(all.find("<b>x"), std::string::npos);
    EXPECT_NE(all.find("103   &lt;b&gt;x&lt;/b&gt;, Smith, Jones UD A1, Team A, 3-1"), std::string::npos) << all;
    const TextLines csv = written("Comma Delimited", "export/finals.csv");
    ASSERT_GE(csv.size(), 6u);
    EXPECT_EQ(core::SplitCommaLine(csv[5]).fields,
              (std::vector<std::string>{"103  ", "<b>x</b>", "Smith, Jones", "A1", "Team A", "UD", "3-1"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ThePrinterReportGroupsTheLinesUnderTheirSection)
{
    wrestledWithUserResult();
    ui.window(kWindow).press("OK");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::PrintFinalRoundMatches(app);
    EXPECT_EQ(printedLines(), (TextLines{"Spring Open", "March 2", "All Finals", "Championship",
                                     "103   D1, Team D UD A1, Team A, 3-1", "Consolation",
                                     "103   B1, Team B P-Dec C1, Team C", "5th Place", "103   Double Forfeit",
                                     "7th Place", "103   B2, Team B Advanced through BYE"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ACancelledDialogClosesTheWindowAndWritesNothing)
{
    wrestledWithUserResult();
    ui.window(kWindow).choose("Comma Delimited").press("OK");
    ui.fileDialog("Select File").cancel();
    reports::PrintFinalRoundMatches(app);
    EXPECT_FALSE(std::filesystem::exists(path("export/finals.CSV")));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalMatchesTest, ARoundRobinIsLeftOutAndAClassWithoutFinalsGivesNoLine)
{
    // The round robin follows the elimination class in class-name order.
    wrestledWithUserResult({{"112", "04:Round Robin"}, {"119", "04:WB 3rd"}});
    // 119 as a 4-line bracket in sessions 1-2 and 3: its "7th Place" bout is 0, which no read
    // finds; the bout read before it (103's, wrestled) must not stand in for it.
    changeFormat("119", [](records::Weights& w) { w.STARTSTOP(2, 1) = w.STARTSTOP(2, 2) = 3; });
    EXPECT_EQ(written("Text File (AP)", "export/finals.txt"), kHead + kSections);
    EXPECT_EQ(ui.leftovers(), "");
}

// Each section's bout by its place at the end of the last session.
TEST(FinalMatchNumber, EachSectionTakesTheBoutAtItsPlaceInTheLastSession)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sessions;  // first and last bout of each
        int bouts[4];
    };
    const Case cases[] = {
        {"04:WB 3rd: the 5th and 7th take the semifinals", {{1, 2}, {3, 4}}, {4, 3, 2, 1}},
        {"a 4-line custom format in sessions 1-2 and 3", {{1, 2}, {3, 3}}, {2, 3, 1, 0}},
        {"08:Dbl Elim 8 Places", {{1, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 14}}, {14, 13, 12, 11}},
        {"a last session of two bouts", {{1, 4}, {5, 6}}, {6, 5, 4, 3}},
        {"one session of one bout", {{1, 1}}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records::Weights w;
        w.SESSIONS = kf::Byte(c.sessions.size());
        for (std::size_t s = 0; s < c.sessions.size(); ++s) {
            w.STARTSTOP(int(s) + 1, 1) = kf::Short(c.sessions[s].first);
            w.STARTSTOP(int(s) + 1, 2) = kf::Short(c.sessions[s].second);
        }
        for (int section = 1; section <= 4; ++section)
            EXPECT_EQ(reports::FinalMatchNumber(w, section), c.bouts[section - 1]) << "section " << section;
    }
}

TEST(FinalHowEndedAbbreviation, TheListHasItsOwnWordsForDefaultAndForfeit)
{
    const std::pair<int, const char*> table[] = {{1, "Dec"},  {2, "M-Dec"}, {3, "T-Fall"}, {4, "Fall"}, {5, "Dflt"},
                                                 {6, "DQ"},   {7, "Frft"},  {8, "P-Dec"},  {9, "UD"},   {0, ""},
                                                 {10, ""}};
    for (const auto& [code, text] : table) EXPECT_EQ(reports::FinalHowEndedAbbreviation(code, "UD"), text) << code;
}

}  // namespace
