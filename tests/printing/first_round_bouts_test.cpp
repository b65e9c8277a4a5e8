// The first-round bout list: the plain list, the two sections of a class with forced byes, a
// 64-line class, its printed report and its HTML page.
#include "printing_fixture.h"
#include "printing/bout_lists/first_round_bouts.h"

using namespace printing_test;

namespace {

// Runs the first-round bout printing against a scripted user interface and compares what comes out
// with lines built from the same bout numbers and wrestler names. A test first builds its classes,
// then sets forced byes where it needs them, then places wrestlers on the lines. The answers to
// the windows and file dialogs must be queued before the print call, since the call consumes them
// as it runs. The closing check on leftovers fails a test when a queued answer was not used.
constexpr const char* kFirstRoundBouts = "1st Round Bouts ...";

class FirstRoundBoutsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
    }

    // Lines 1 to n each hold a wrestler "W<line>" (record 2-1 brought in; a stale 5-5 of this
    // tournament, which the recount clears: no bout has a result), but for the lines given as byes.
    void fill(const std::string& cls, int lines, std::initializer_list<int> byes = {})
    {
        std::vector<kf::Long> slots;
        for (int line = 1; line <= lines; ++line) {
            const bool bye = std::find(byes.begin(), byes.end(), line) != byes.end();
            // A bye goes in as 0 instead of being skipped, so the entry for a line stays at index
            // line - 1 and later wrestlers keep their places.
            slots.push_back(bye ? 0 : wrestler("W" + std::to_string(line), "CEN", "10", {2, 1, 5, 5}));
        }
        placeLines(cls, slots);
    }

    // Selects no row, which suits its callers because each of them builds a single class.
    Lines printed(const char* radio = "Text File")
    {
        ui.window(kFirstRoundBouts).choose(radio).press("&Print");
        ui.fileDialog("Select Text File").choose(path("export/first.txt"));
        printing::PrintFirstRoundBouts(app);
        return FileLines(path("export/first.txt"));
    }

    // Must agree with the values fill() gives its wrestlers. The record reads 2-1, not 7-6,
    // because the stale 5-5 does not count.
    static std::string side(int line) { return "W" + std::to_string(line) + ", Central High 10   2-  1"; }
    Lines boutLines(const std::string& cls, int m)
    {
        return {n6(bout(cls, m)) + " " + side(2 * m - 1), "       " + side(2 * m), ""};
    }
};

const Lines kHead{"Spring Open", "Central Gym", "March 2", ""};

TEST_F(FirstRoundBoutsTest, EightLinesWithoutByesListFourBouts)
{
    build({{"125", "08:Single Elim 3rd"}});
    fill("125", 8, {8});
    Lines expected = kHead;
    expected.push_back("Wt Class: 125");
    for (int m = 1; m <= 4; ++m)
        for (const std::string& l : boutLines("125", m)) expected.push_back(l);
    expected[expected.size() - 2] = "       Bye";  // a bye: no separator, no record
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FirstRoundBoutsTest, ForcedByesOnLinesTwoAndFourPairTheByeWrestlersInTheSecondRound)
{
    build({{"125", "16:Single Elim 3rd"}});
    changeFormat("125", [](records::Weights& w) { w.FORCEBYE(2) = w.FORCEBYE(4) = 1; });
    fill("125", 16, {2, 4});
    Lines expected = kHead;
    expected.push_back("Wt Class: 125");
    expected.push_back("Preliminary Round");
    // Bouts 1 and 2 have one wrestler each, W1 and W3, so the preliminary section starts at bout
    // 3.
    for (int m = 3; m <= 8; ++m)
        for (const std::string& l : boutLines("125", m)) expected.push_back(l);
    expected.push_back("2nd Round");
    const int second = bout("125", 9);  // where the winners of bouts 1 and 2 meet
    expected.push_back(n6(second) + " " + side(1));
    // The lower side is indented by six blanks here, against seven in the first-round section, so
    // boutLines() cannot build this part.
    expected.push_back("      " + side(3));
    expected.push_back("");
    EXPECT_EQ(printed(), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FirstRoundBoutsTest, AForcedByeOnLineTwoOnlyMeetsTheWinnerOfBoutTwo)
{
    build({{"125", "16:Single Elim 3rd"}});
    changeFormat("125", [](records::Weights& w) { w.FORCEBYE(2) = 1; });
    fill("125", 16, {2});
    const Lines lines = printed();
    const auto second = std::find(lines.begin(), lines.end(), "2nd Round");
    ASSERT_NE(second, lines.end());
    // Bouts 2 to 8 fill 7 * 3 = 21 lines before the heading, so 21 lines back is the upper side of
    // bout 2.
    EXPECT_EQ(lines[std::size_t(second - lines.begin()) - 21], n6(bout("125", 2)) + " " + side(3));
    // W1 has no opponent until bout 2 is wrestled, so the lower side names that bout instead.
    EXPECT_EQ(Lines(second + 1, lines.end()),
              (Lines{n6(bout("125", 9)) + " " + side(1), "      Winner Match: " + n6(bout("125", 2)), ""}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FirstRoundBoutsTest, ASixtyFourLineClassListsThirtyTwoBouts)
{
    build({{"125", "64:Dbl Elim 8 Places"}});
    const Lines lines = printed();
    // 4 heading lines, 1 class line and 96 bout lines make 101. Asserting this first also keeps
    // the index below in range.
    ASSERT_EQ(lines.size(), kHead.size() + 1 + 32 * 3);
    // Not seeded yet: every side is waiting for its wrestler.
    EXPECT_EQ(lines[5], n6(bout("125", 1)) + " Not available yet");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FirstRoundBoutsTest, ThePrinterReportGroupsTheLinesUnderTheirClass)
{
    // 125 is built before 103 so that order by number and order by name differ.
    build({{"125", "08:Single Elim 3rd"}, {"103", "04:WB 3rd"}});
    fill("125", 8);
    ui.window(kFirstRoundBouts)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.rowLine(1, 1), "103");  // by class name
            EXPECT_EQ(w.rowLine(1, 2), "125");
        })
        .press("Print &All");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    printing::PrintFirstRoundBouts(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Page& page = ui.printed().front().document.pages.at(0);
    const Lines read = page.readLines();
    ASSERT_GE(read.size(), 6u);
    EXPECT_EQ(read[0], "Spring Open");
    EXPECT_EQ(read[2], "First Round Bouts");
    EXPECT_EQ(read[3], "125");  // weight-number order: 125 is class 1
    const print::TextItem* first = page.findText(n6(bout("125", 1)) + " " + side(1));
    const print::TextItem* second = page.findText("       " + side(2));
    // Both pointers must be checked before their boxes are compared, as a text that is not found
    // gives null.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->box.y - first->box.y, 167);
    EXPECT_EQ(first->font, print::fixed(10));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FirstRoundBoutsTest, TheHtmlPageIsValidAndShowsNamesAsText)
{
    build({{"125", "16:Single Elim 3rd"}});
    changeFormat("125", [](records::Weights& w) { w.FORCEBYE(2) = 1; });
    team("AB", "A&B \"C\"");
    placeLines("125", {wrestler("<script>alert(1)</script>", "AB"), 0, wrestler("Zed", "AB")});
    ui.window(kFirstRoundBouts).choose("HTML").press("&Print");
    ui.fileDialog("Save HTML File").choose(path("web/first.htm"));
    printing::PrintFirstRoundBouts(app);
    EXPECT_EQ(TidyWarnings(path("web/first.htm")), "");
    std::string all;
    for (const std::string& l : FileLines(path("web/first.htm"))) all += l + "\n";
    EXPECT_EQ(all.find("<script>"), std::string::npos);
    // The name is cut to 22 of its 25 characters before escaping. Were it escaped first, each
    // bracket would take four characters and the cut would fall earlier.
    EXPECT_NE(all.find("&lt;script&gt;alert(1)&lt;/scri, A&amp;B &quot;C&quot;"), std::string::npos) << all;
    EXPECT_NE(all.find("<h3>Preliminary Round</h3>"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
