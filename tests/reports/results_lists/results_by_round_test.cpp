// The results by round: the list's rounds under their names, weight classes in the text order
// of their names, a class's matches in stored order, and the rounds a class's format does not
// use left empty.
#include "results_lists_fixture.h"
#include "reports/results_by_round/results_by_round.h"

#include <filesystem>

using namespace results_lists_test;

namespace {

constexpr const char* kResultsByRound = "Results by Round ...";

class ResultsByRound : public ResultListsTest {
protected:
    void SetUp() override
    {
        ResultListsTest::SetUp();
        usualResults();
        // 98 keeps its Finals matches in a session it does not use.
        changeFormat("98", [](records::Weights& w) {
            // With a negative start the session counts as unused. Dee's win over Cy is stored
            // among its matches, yet it must not show up in the reports below.
            w.STARTSTOP(2, 1) = -7;
            w.STARTSTOP(2, 2) = 8;
        });
        // The list is built from 103's rounds.
        makeCurrent("103");
    }

    // Row 0 stands for Print All, a higher row for that one line of the round list. The window
    // stays open after printing, so Exit is queued behind the print button. Both text outputs
    // write to the same rounds.txt.
    Lines written(const char* output, int row = 0)
    {
        const std::string choice = output;
        const bool csv = choice == "Comma Delimited", html = choice == "HTML";
        auto& w = ui.window(kResultsByRound).choose(output);
        if (row > 0)
            w.selectRow(1, row).press("&Print");
        else
            w.press("Print &All");
        w.press("Exit");
        ui.window("Setting up Report");
        const std::string name = html ? "web/rounds.htm" : csv ? "export/rounds.CSV" : "export/rounds.txt";
        ui.fileDialog(html ? "Save HTML File" : csv ? "Select File" : "Select Text File").choose(path(name));
        reports::ResultsByRoundWindow(app);
        return FileLines(path(name));
    }
};

// Whichever class is current, Print All covers every round of every class, each result once
// under the round name its own class gives it: 98's first session is its "Semifinals".
TEST_F(ResultsByRound, PrintAllPrintsEveryClasssRoundsUnderTheirOwnNamesWhateverClassIsCurrent)
{
    // In the file a class is headed in every round, even with no result to follow: 98 stands bare
    // under Quarterfinals, where it has no session of that name, and under Finals, where its
    // session is unused.
    const Lines expected{
        "Spring Open", "Central Gym", "March 2",
        "", "Quarterfinals", "", "Weight: 103", kJoeOverTom, "", "Weight: 98",
        "", "Semifinals", "", "Weight: 103", kJoeOverAmy, "", "Weight: 98", kCyOverForfeit, kDeeOverEve,
        "", "Finals", "", "Weight: 103", kTomOverJoe, "", "Weight: 98",
    };
    for (const char* current : {"103", "98"}) {
        SCOPED_TRACE(current);
        // SetUp leaves 103 current, so the class is set in each pass; the pass with 98 is the one
        // that builds the list from another format.
        makeCurrent(current);
        EXPECT_EQ(written("Text File"), expected);
        // Text File (AP) is the same file.
        EXPECT_EQ(written("Text File (AP)"), expected);
        // The list of rounds lives in the Seeds file only while the window is open, and it must be
        // gone before the next run.
        EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByRound, OneRoundAndTheCommaFileWithItsEightFields)
{
    const Lines lines = written("Comma Delimited", 1);
    // Row 1 of 103's list brings 98's matches 1 and 2 under Quarterfinals, whereas Print All puts
    // the same two under Semifinals, by 98's own name for the session.
    const Lines expected{
        "Spring Open", "Central Gym", "March 2", "", "Quarterfinals", "", "Weight: 103",
        "Joe Smith,CEN,12,Dec,Tom Brown,WES,11,5-3", "", "Weight: 98",
        "Cy Ode,CEN,9,Dec,,,,",  // against a forfeit side fields 5 to 7 are empty
        "Dee Fox,WES,10,M-Dec,Eve Oak,CEN,12,12-2",
    };
    EXPECT_EQ(lines, expected);
    // The seven lines before index 7 are headings. Of the rest only result rows hold a comma, so
    // blank lines and the class heading are left uncounted.
    for (std::size_t i = 7; i < lines.size(); ++i)
        if (lines[i].find(',') != std::string::npos) {
            EXPECT_EQ(Fields(lines[i]), 8u) << lines[i];
        }
}

TEST_F(ResultsByRound, ThePressLineLeavesOutTheYears)
{
    ui.window(kResultsByRound).choose("Printer (AP)").selectRow(1, 1).press("&Print").press("Exit");
    ui.window("Setting up Report");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ResultsByRoundWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Page& page = ui.printed().front().document.pages.at(0);
    EXPECT_NE(page.findText("Joe Smith Central High Dec Tom Brown Westside, 5-3"), nullptr) << print::describe(page);
    // The forfeit side has no name, and the blanks on either side of the missing name stay, which
    // gives two before "Forfeit".
    EXPECT_NE(page.findText("Cy Ode Central High Dec  Forfeit"), nullptr) << print::describe(page);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByRound, PrintedEachRoundHasItsPagesAndAClassWithoutResultsNoHeading)
{
    ui.window(kResultsByRound).press("Print &All").press("Exit");
    ui.window("Setting up Report");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    reports::ResultsByRoundWindow(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const auto& pages = ui.printed().front().document.pages;
    ASSERT_EQ(pages.size(), 3u);
    // The two arrays run in step with the pages: entry i is the round and the 103 result expected
    // on page i.
    const char* rounds[] = {"Quarterfinals", "Semifinals", "Finals"};
    const std::string* lines[] = {&kJoeOverTom, &kJoeOverAmy, &kTomOverJoe};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rounds[i]);
        const print::TextItem* round = pages[i].findText(rounds[i]);
        ASSERT_NE(round, nullptr) << print::describe(pages[i]);
        EXPECT_EQ(round->font, print::bold(print::serif(10)));
        EXPECT_NE(pages[i].findText("Wt:  103"), nullptr);
        const print::TextItem* line = pages[i].findText(*lines[i]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->font, print::sans(9));
        // On paper a class without results gets no heading, unlike in the files. 98's only results
        // in a used session are in its Semifinals, so its heading belongs on the second page
        // alone.
        EXPECT_EQ(pages[i].findText("Wt:  98") != nullptr, i == 1);
    }
    // The print spool must be deleted once the preview has closed.
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByRound, NoResultInAnyRoundShowsNoPreviewAndTheCloseBoxRemovesTheList)
{
    // These five are the results in used sessions. Dee's win over Cy stays marked as wrestled, so
    // the test also shows that an unused session cannot bring up a preview.
    for (const auto& [cls, m] : std::vector<std::pair<std::string, int>>{{"103", 1}, {"103", 5}, {"103", 7}, {"98", 1}, {"98", 2}})
        changeMatch(cls, m, [](records::Results& r) { r.WRESTLED = 0; });
    // Leaves by the close box instead of Exit, since the list file has to be removed on that way
    // out too.
    ui.window(kResultsByRound).press("Print &All").closeBox();
    ui.window("Setting up Report");
    ui.window("Generating Report").tickUntilClosed();
    reports::ResultsByRoundWindow(app);
    EXPECT_FALSE(ui.wasSeen("Report Preview"));
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultsByRound, HtmlPassesTidyWithNamesShownAsText)
{
    // The team name holds all the characters that need escaping in HTML: angle brackets, ampersand
    // and quotes.
    team("XSS", "<script> A&B \"C\"");
    const kf::Long x = wrestler("<b>Zed</b>", "XSS", "10");
    // The empty message leaves the line without a closing comma part: it ends at Joe's team. Match
    // 4 belongs to the first round, so row 1 is enough to reach it.
    result("103", 4, x, joe, 1, records::HowEnded::Default, "");
    const Lines lines = written("HTML", 1);
    EXPECT_EQ(testing_support::TidyWarnings(path("web/rounds.htm")), "");
    std::string page;
    for (const std::string& l : lines) page += l + "\n";
    EXPECT_NE(page.find("&lt;b&gt;Zed&lt;/b&gt; (10), &lt;script&gt; A&amp;B &quot;C&quot; Def Joe Smith (12), Central High"),
              std::string::npos)
        << page;
    // Had the name gone in unescaped, it would stand here as a real script tag.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
