// The three prints of the bound pair: records read 25 a timer tick, the percentage, pages of
// 34 team or 32 wrestler lines under a bold heading, the fields where the layout puts them,
// wrestlers without a team or weight left out of that order, and no preview for an empty
// file or a cancelled run.
#include "roster_fixture.h"

#include "core/output/print_preview.h"
#include "roster/reports/roster_reports.h"
#include "ui/progress_window.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace roster;

namespace {

constexpr const char* kProgress = "Generating Report";
constexpr const char* kPreview = "Report Preview";

// Pads to two digits so that text order equals number order: "02" sorts before "10", which "2"
// would not.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class RosterReports : public RosterTest {
protected:
    // Makes the pair, binds it and puts the identifier in the buffer, without adding a record to
    // roster.tps. A second call in one test makes the files anew, so the earlier rows are gone.
    void bindCentral(const std::vector<TeamRow>& teams, const std::vector<WrestlerRow>& wrestlers)
    {
        makePair("Central", teams, wrestlers);
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
    }

    static std::string progress(const ui::WindowModel& m) { return m.find(ui::ProgressWindow::kText)->shown; }

    // For tests that print exactly once. Printouts add up during a test, so one that prints
    // several times has to look at ui.printed() itself.
    const print::Document& printed()
    {
        EXPECT_EQ(ui.printed().size(), 1u);
        return ui.printed().front().document;
    }
};

}  // namespace

TEST_F(RosterReports, SixtyWrestlersTakeThreeTicksAndEndAtAHundredPercent)
{
    std::vector<WrestlerRow> wrestlers;
    // Every wrestler gets a team from T00 to T02 and a weight from 100 to 106, so none of the
    // sixty is left out of the report.
    for (int n = 1; n <= 60; ++n) wrestlers.push_back({"T" + two(n % 3), "Wrestler " + two(n), std::to_string(100 + n % 7)});
    bindCentral({}, wrestlers);
    // The percentages are cut down, not rounded, and the count runs one ahead of 25 a tick: after
    // the first tick 26 of 60 is 43.3, shown as 43, and after the second 51 of 60 is 85.
    ui.window(kProgress)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(progress(m), "0% Completed"); })
        .tick()
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(progress(m), " 43% Completed"); })
        .tick()
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(progress(m), " 85% Completed"); })
        .tick();
    ui.window(kPreview).press("Print");
    RosterAppWrestlersByWeightReport(s);
    EXPECT_EQ(ui.seen(kProgress).find(ui::ProgressWindow::kText)->shown, "100% Completed");
    const print::Document& doc = printed();
    ASSERT_EQ(doc.pageCount(), 2u);
    // Sixty lines split into 32 and 28; the extra 1 on each page is the heading.
    EXPECT_EQ(doc.pages[0].readLines().size(), 1u + 32u);
    EXPECT_EQ(doc.pages[1].readLines().size(), 1u + 28u);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterReports, ThirtyFiveTeamsFillAPageOfThirtyFourUnderTheHeadingOnEveryPage)
{
    std::vector<TeamRow> teams;
    // The teams are added from 35 down to 1, so record order is the reverse of abbreviation order
    // and the report must really use the key.
    for (int n = 35; n >= 1; --n) teams.push_back({"T" + two(n), "Team number " + two(n)});
    bindCentral(teams, {});
    ui.window(kProgress).tickUntilClosed();
    ui.window(kPreview).press("Print");
    RosterAppTeamNamesReport(s);

    const print::Document& doc = printed();
    ASSERT_EQ(doc.pageCount(), 2u);
    for (const print::Page& page : doc.pages) {
        const print::TextItem* heading = page.findText("Report the Team File");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->font, print::bold(print::sans(10)));
        // Positions are in thousandths of an inch, so the heading starts one inch from the left
        // and one inch from the top.
        EXPECT_EQ(heading->box.x, 1000);
        EXPECT_EQ(heading->box.y, 1000);
    }
    EXPECT_EQ(doc.pages[0].readLines().size(), 1u + 34u);
    EXPECT_EQ(doc.pages[1].readLines().size(), 1u + 1u);
    // In abbreviation order; the fields at their offsets from the area's left edge, 0.01 in
    // below the line's top, in Arial 10.
    const print::TextItem* first = doc.pages[0].findText("Team number 01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->box.x, 1000 + 854);
    EXPECT_EQ(first->box.y, 1344 + 10);
    EXPECT_EQ(first->font, print::sans(10));
    const print::TextItem* abbreviation = doc.pages[0].findText("T01");
    ASSERT_NE(abbreviation, nullptr);
    EXPECT_EQ(abbreviation->box.x, 1000 + 3542);
    // Each team line is 220 high, so the second line's text is at 1344 + 220 + 10 = 1574.
    EXPECT_EQ(doc.pages[0].findText("Team number 02")->box.y, 1344 + 220 + 10);
    EXPECT_NE(doc.pages[1].findText("Team number 35"), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterReports, AWrestlerWithoutATeamIsListedByWeightOnly)
{
    // Ames has both team and weight, Nobody lacks a team and Dale lacks a weight. The report by
    // team therefore drops Nobody and keeps Dale, and the one by weight does the opposite.
    bindCentral({}, {{"ABC", "Ames", "103"}, {"", "Nobody", "112"}, {"DEF", "Dale", ""}});
    struct Case {
        void (*report)(RosterState&);
        std::vector<std::string> lines;
        std::vector<std::pair<const char*, print::Mils>> offsets;
        // A wrestler left out is not counted as read but still belongs to the total, so both runs
        // end at 2 of 3, cut down to 66.
        const char* percent;
    };
    const Case cases[] = {
        {RosterAppWrestlersByTeamReport,
         {"Wrestlers by Team", "ABC 103 Ames", "DEF Dale"},
         {{"ABC", 31}, {"103", 823}, {"Ames", 1448}},
         " 66% Completed"},
        {RosterAppWrestlersByWeightReport,
         {"Wrestlers by Weight", "103 ABC Ames", "112 Nobody"},
         {{"103", 42}, {"ABC", 542}, {"Ames", 1448}},
         " 66% Completed"},
    };
    std::size_t printouts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ui.window(kProgress).tickUntilClosed();
        ui.window(kPreview).press("Print");
        c.report(s);
        // The count grows with each case, 1 and then 2, so the newest printout is taken from the
        // back.
        ASSERT_EQ(ui.printed().size(), ++printouts);
        const print::Page& page = ui.printed().back().document.pages.at(0);
        EXPECT_EQ(page.readLines(), c.lines);
        for (const auto& [text, offset] : c.offsets) EXPECT_EQ(page.findText(text)->box.x, 1000 + offset) << text;
        // The first wrestler line starts at 1900, lower than the 1344 of the team lines, with the
        // same drop of 10 to the text.
        EXPECT_EQ(page.findText("Ames")->box.y, 1900 + 10);
        EXPECT_EQ(ui.seen(kProgress).find(ui::ProgressWindow::kText)->shown, c.percent);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterReports, AnEmptyFileACancelledRunAndExitFromThePreviewPrintNothing)
{
    bindCentral({}, {});
    // The script has no steps: with no records the progress window closes by itself and no preview
    // follows.
    ui.window(kProgress);
    RosterAppTeamNamesReport(s);
    EXPECT_EQ(ui.opened(), std::vector<std::string>{kProgress});

    std::vector<TeamRow> teams;
    for (int n = 1; n <= 60; ++n) teams.push_back({"T" + two(n), "Team " + two(n)});
    bindCentral(teams, {});
    // One tick of sixty teams leaves the run unfinished, with lines already read; Cancel must
    // discard them without a preview.
    ui.window(kProgress).tick().press("Cancel");
    RosterAppTeamNamesReport(s);
    ui.window(kProgress).tickUntilClosed();
    ui.window(kPreview).press("Exit");
    RosterAppTeamNamesReport(s);
    // The list covers the whole test: the empty file, the cancelled run, then the full run, the
    // only one to reach the preview.
    EXPECT_EQ(ui.opened(), (std::vector<std::string>{kProgress, kProgress, kProgress, kPreview}));
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterReports, AReadErrorIsReportedAndThePagesSoFarArePreviewed)
{
    // The weights rise in this order, so Cole is read last and two lines are already on the page
    // when the read fails.
    bindCentral({}, {{"ABC", "Ames", "103"}, {"ABC", "Baker", "112"}, {"ABC", "Cole", "119"}});
    // A count the record cannot hold: the read of Cole fails.
    sqlite3* db = nullptr;
    // The value is written through SQLite directly, since the record's own field could not carry
    // 999. The connection is closed again before the report opens the file.
    ASSERT_EQ(sqlite3_open(wrestlerFile("Central").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE wrestlers SET SCORER = 999 WHERE NAME = 'Cole'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ui.message("Record Retrieval Error").answer(ui::Ok);
    // The error ends the reading but not the report: the preview still opens and can print what
    // was gathered.
    ui.window(kProgress).tickUntilClosed();
    ui.window(kPreview).press("Print");
    RosterAppWrestlersByWeightReport(s);
    EXPECT_NE(ui.messages().at(0).box.text.find("wrestlers"), std::string::npos);
    // The heading and the two good lines are printed, with no partial line for Cole.
    EXPECT_EQ(printed().pages.at(0).readLines(),
              (std::vector<std::string>{"Wrestlers by Weight", "103 ABC Ames", "112 ABC Baker"}));
    EXPECT_EQ(ui.leftovers(), "");
}
