// Place-winner labels on the worked tournament of the team scoring: a heading label per class,
// then its place winners as the slots hold them, with the skip options and the fourth line.
#include "points_fixture.h"
#include "reports/place_labels/place_winner_labels.h"

#include <array>

using namespace results_test;

namespace {

using Label = std::array<std::string, 4>;
using Labels = std::vector<Label>;

// In each test the answers for windows and messages are queued on ui before the report is called,
// because the report runs them inside that one call. Afterwards labels() turns the printed pages
// back into text to compare.
class PlaceWinnerLabelsTest : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        // Class 112 is a round robin beside the worked class 103, so one class has place winners
        // and the next has none.
        buildExample({{"112", "04:Round Robin"}});
        wrestleExample();
    }

    // The labels of the one printed document, in the order they stand on the sheets.
    Labels labels()
    {
        Labels out;
        EXPECT_EQ(ui.printed().size(), 1u);
        // A failed EXPECT does not leave the function, so an empty list must be caught before
        // front().
        if (ui.printed().empty()) return out;
        // Walks each page as 10 rows of 3 labels: tops run from 500 to 9500, lefts are 500, 3250
        // and 6000. The order is row by row and left to right, which lets a test address a label
        // by its index.
        for (const print::Page& page : ui.printed().front().document.pages)
            for (print::Mils top = 500; top < 10500; top += 1000)
                for (print::Mils left = 500; left < 8500; left += 2750) {
                    Label l;
                    bool any = false;
                    // Offsets of the four text lines inside a label. The first line of the second
                    // label is looked up at 3250 + 146 = 3396 across and 500 + 73 = 573 down; a
                    // line without text there stays empty.
                    const print::Mils lines[] = {73, 271, 479, 677};
                    for (std::size_t i = 0; i < 4; ++i)
                        if (const print::TextItem* t = page.textAt({left + 146, top + lines[i]})) {
                            l[i] = t->text;
                            any = any || !t->text.empty();
                        }
                    // Blank labels are skipped, so an index counts filled labels, not positions on
                    // the sheet.
                    if (any) out.push_back(l);
                }
        return out;
    }

    // Queues the answers for one complete print run. It has to be called before the report, once
    // for each document expected.
    void expectPrinted()
    {
        ui.message("Insert labels").answer(ui::Ok);
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press("Print");
    }

    static Labels example103()
    {
        // Eight labels: the heading, whose first line is empty, and seven places. A forfeit keeps
        // its place but has no team, and the fourth line is empty while neither year nor record is
        // switched on.
        return {{"", "Weight:  103", "", ""},         {"D1", "Team D", "Champion", ""},
                {"A1", "Team A", "Runner-Up", ""},    {"B1", "Team B", "3rd Place", ""},
                {"C1", "Team C", "4th Place", ""},    {"Forfeit", "", "5th Place", ""},
                {"Forfeit", "", "6th Place", ""},     {"B2", "Team B", "7th Place", ""}};
    }
};

TEST_F(PlaceWinnerLabelsTest, PrintAllGivesEachClassItsHeadingAndPlacesAndARoundRobinNoPlaceOfTheClassBefore)
{
    ui.window("Place Winners ...").press("Print &All").press("Close");
    expectPrinted();
    reports::PrintPlaceWinnerLabels(app);
    Labels expected = example103();
    // The round robin has no place slots: its heading only, not 103's 7th place again.
    expected.push_back({"", "Weight:  112", "", ""});
    EXPECT_EQ(labels(), expected);
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PlaceWinnerLabelsTest, SkippingFifthDropsFifthAndSixthAndTheRecordWinsOverTheYear)
{
    changeTourney([](records::Misc& m) {
        m.SKIP5TH = 1;
        m.BRKPRINTYEAR = 1;
        m.BRKPRINTRECORD = 1;
    });
    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt["D1"]), kf::Ok);
        app.wrestlers.rec.YEAR = "Sr";
        // WINLOSE(1, 1) holds the wins and WINLOSE(2, 1) the losses a wrestler brings in.
        app.wrestlers.rec.WINLOSE(1, 1) = 20;
        app.wrestlers.rec.WINLOSE(2, 1) = 5;
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    changeFormat("103", [](records::Weights&) {});
    expectPrinted();
    reports::PlaceWinnerLabelsOutput(app, 2);
    const Labels got = labels();
    // The eight labels of 103 less 5th and 6th place leave six, which puts 7th place at index 5.
    ASSERT_EQ(got.size(), 6u);
    // The recount runs first: D1's three wins here added to the 20 he brought in.
    EXPECT_EQ(got[1], (Label{"D1", "Team D", "Champion", " 23-  5"}));
    EXPECT_EQ(got[5][2], "7th Place");
    for (const Label& l : got) EXPECT_NE(l[2], "5th Place");
}

TEST_F(PlaceWinnerLabelsTest, TheYearShowsAloneAndCancellingTheQuestionPrintsNothing)
{
    changeTourney([](records::Misc& m) { m.BRKPRINTYEAR = 1; });
    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt["A1"]), kf::Ok);
        app.wrestlers.rec.YEAR = "Jr";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    // The double click and "&Print" each start a run. The first is cancelled at the question, so a
    // single "Generating Report" is queued for two questions, and labels() still expects exactly
    // one document.
    ui.window("Place Winners ...").doubleClick(1, 1).press("&Print").press("Close");
    ui.message("Insert labels").answer(ui::Cancel);
    ui.window("Generating Report").tickUntilClosed();
    ui.message("Insert labels").answer(ui::Ok);
    ui.window("Report Preview").press("Print");
    reports::PrintPlaceWinnerLabels(app);
    const Labels got = labels();
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[2], (Label{"A1", "Team A", "Runner-Up", "(Jr)"}));
    EXPECT_EQ(got[1][3], "");  // D1 has no year
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
