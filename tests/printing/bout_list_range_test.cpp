// The bout list by bout range and by round: the columns of a bout's two lines, who is listed
// (queued bouts in range, not skipped by their own class), the comma form, and the outputs of
// an empty list.
#include "printing_fixture.h"
#include "printing/bout_lists/bout_list_by_round.h"
#include "printing/bout_lists/bout_list_range.h"
#include "core/records/output_kind.h"

using namespace printing_test;

namespace {

constexpr const char* kSelectBoutsToPrint = "Select Bouts to Print ...";

// The fixture queues matches 1 to 3 of class 125 and match 1 of 130. Match 4 of 125 stays
// unqueued, so a range can take it in and show that it is left out.
class BoutListRangeTest : public PrintingTest {
protected:
    // 125 on 8 lines: bout 1 Ann Lee (12-3 all told) against a wrestler named "Bye", bout 2
    // Cy Ode against a double forfeit's side, bout 3 two more; bouts 1 to 3 queued.
    void SetUp() override
    {
        PrintingTest::SetUp();
        build({{"125", "08:Single Elim 3rd"}, {"130", "04:WB 3rd"}}, start);
        team("NOR", "North, South");
        // The four numbers are two pairs of wins and losses that the list adds up: 10 + 2 wins and
        // 2 + 1 losses give the 12-3 expected for Ann Lee.
        const kf::Long ann = wrestler("Ann Lee", "CEN", "10", {10, 2, 2, 1});
        const kf::Long bye = wrestler("Bye", "", "", {});
        const kf::Long cy = wrestler("Cy Ode", "NOR", "", {0, 0, 1, 0});
        // No team XXX is added here, and the expected line shows the effect: Dee Fox has a blank
        // where the team name would stand, but keeps the comma and the year.
        const kf::Long dee = wrestler("Dee Fox", "XXX", "9", {3, 4, 0, 0});
        const kf::Long eve = wrestler("Eve Oak", "CEN", "12", {100, 0, 0, 0});
        placeLines("125", {ann, bye, cy, records::SlotWrestler::SlotForfeit, dee, eve});
        queue("125", {1, 2, 3});
        placeLines("130", {dee, eve});
        queue("130", {1});
    }

    // Scripts the window and the file dialog first, then runs the command, which plays the script,
    // and returns the lines of the file written. Each call chooses the same path, so a second call
    // in one test replaces the first list.
    Lines listed(int from, int to, int kind = records::OutputKind::TextFile)
    {
        const bool csv = kind == records::OutputKind::CommaDelimited;
        ui.window(kSelectBoutsToPrint)
            .choose(csv ? "Comma Delimited" : "Text File")
            .type("Start Match:", std::to_string(from))
            .type("End Match:", std::to_string(to))
            .press("&Print")
            .press("Close");
        ui.fileDialog(csv ? "Select File" : "Select Text File").choose(path("export/list.txt"));
        printing::PrintBoutListRange(app);
        // The dialog is given list.txt for both kinds; the comma form is read back from list.CSV
        // because the command puts its own extension on the chosen name.
        return FileLines(path(csv ? "export/list.CSV" : "export/list.txt"));
    }

    // Number of the first bout, handed to build() by SetUp. A derived fixture must change it in
    // its constructor, since by the time a test body runs the bouts are numbered.
    short start = 1;
};

TEST_F(BoutListRangeTest, EachBoutHasATopAndABottomLineInFixedColumns)
{
    const int b1 = bout("125", 1), b2 = bout("125", 2), b3 = bout("125", 3);
    const Lines lines = listed(b1, b3);
    const Lines expected{
        "Spring Open",
        "Central Gym",
        "March 2",
        n6(b1) + " 125   Ann Lee, Central High 10  12-  3",
        "             Bye      0-  0",  // a wrestler named "Bye": two blanks in place of ", "
        "",
        n6(b2) + " 125   Cy Ode, North, South    1-  0",
        "             Forfeit,",
        "",
        n6(b3) + " 125   Dee Fox,  9   3-  4",
        "             Eve Oak, Central High 12 100-  0",
        "",
    };
    // The text file drops blanks at a line's end; the forfeit's line holds them up to its record.
    Lines trimmed;
    // Each line is copied because erase changes it. For an empty line find_last_not_of gives npos,
    // and npos + 1 wraps to 0, so the line simply stays empty.
    for (std::string l : expected) trimmed.push_back(l.erase(l.find_last_not_of(' ') + 1));
    // Index 7 is the lower line of bout 2: three heading lines, three lines for bout 1, then bout
    // 2's upper line at 6. The dash of the empty record keeps the blanks before it from being
    // dropped.
    trimmed[7] = "             Forfeit,      -";
    EXPECT_EQ(lines, trimmed);
    // The names start at 13 on both lines: six characters of bout number, then a blank, the three
    // of the class and three more blanks.
    EXPECT_EQ(lines[3].find("Ann"), 13u);
    EXPECT_EQ(lines[4].find("Bye"), 13u);
    EXPECT_EQ(ui.leftovers(), "");
}

// No range is typed, so the list covers the range the window offers. The output passes through the
// progress window and the preview before it becomes one print job.
TEST_F(BoutListRangeTest, ThePrinterReportBoutListHeadsEveryPageAndKeepsTheColumns)
{
    const int b1 = bout("125", 1);
    ui.window(kSelectBoutsToPrint)
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(1)->value.asNumber(), 1); })  // "Printer"
        .press("&Print")
        .press("Close");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Print");
    printing::PrintBoutListRange(app);
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Page& page = ui.printed().front().document.pages.at(0);
    const print::TextItem* title = page.findText("Bout List");
    const print::TextItem* name = page.findText("Spring Open");
    const print::TextItem* date = page.findText("March 2");
    ASSERT_TRUE(title && name && date);
    EXPECT_EQ(title->box.y, 1448);
    EXPECT_EQ(title->font, print::bold(print::sans(12)));
    EXPECT_EQ(name->font, print::bold(print::serif(12)));
    EXPECT_EQ(date->box.y, 1219);
    const print::TextItem* top = page.findText(n6(b1) + " 125   Ann Lee, Central High 10  12-  3");
    ASSERT_NE(top, nullptr) << print::describe(page);
    EXPECT_EQ(top->box, (print::Rect{1208, 2000, 5708, 167}));
    EXPECT_EQ(top->font, print::fixed(10));
    // The lower line sits directly under the upper one: 2000 + 167, its top plus its height, is
    // 2167.
    const print::TextItem* bottom = page.textAt({1208, 2167});
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->text, "             Bye      0-  0");
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BoutListRangeTest, OnlyQueuedBoutsInTheRangeAndNotSkippedByTheirClassAreListed)
{
    // Bout 2's class skips its match 2; the class in the buffer (130) skips nothing.
    changeFormat("125", [](records::Weights& w) { w.SKIP(2) = 1; });
    makeCurrent("130");
    const int b1 = bout("125", 1), b3 = bout("125", 3), b4 = bout("125", 4);
    // Of the four bouts only bout 3 remains: bout 1 lies below the range, bout 2 is skipped and
    // bout 4 is not queued. Using the buffer's class 130 for the skip would let bout 2 through.
    Lines lines = listed(b1 + 1, b4);
    ASSERT_EQ(lines.size(), 3u + 3u);
    EXPECT_EQ(lines[3].substr(0, 6), n6(b3));

    // Start above End lists nothing.
    lines = listed(b3, b1);
    // An empty list still writes its three heading lines.
    EXPECT_EQ(lines, (Lines{"Spring Open", "Central Gym", "March 2"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BoutListRangeTest, NoQueuedBoutWarnsAndTheWindowDoesNotOpen)
{
    // Both classes have to be cleared, as one queued bout in either is enough to open the window.
    for (int m : {1, 2, 3}) changeMatch("125", m, [](records::Results& r) { r.INQUEUE = 0; });
    changeMatch("130", 1, [](records::Results& r) { r.INQUEUE = 0; });
    ui.message("W A R N I N G !!").answer(ui::Ok);
    printing::PrintBoutListRange(app);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "No Bout Cards to Print ");
    EXPECT_EQ(std::count(ui.opened().begin(), ui.opened().end(), kSelectBoutsToPrint), 0);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

class BoutListCommaTest : public BoutListRangeTest {
protected:
    // Starting at 1233 gives bout numbers of four digits, which print with a thousands comma and
    // so put the quoting to the test.
    BoutListCommaTest() { start = 1233; }
};

TEST_F(BoutListCommaTest, CommaLinesKeepBoutNumbersAndNamesWithCommasInOneField)
{
    const int b1 = bout("125", 1), b2 = bout("125", 2);
    ASSERT_EQ(b2, 1234);
    const Lines lines = listed(b1, b2, records::OutputKind::CommaDelimited);
    // Every bout line has six fields: number with class, name, team, year, wins and losses. Only
    // fields holding a comma are quoted, and missing values leave their field empty or blank, so
    // the columns stay aligned.
    EXPECT_EQ(lines, (Lines{"Spring Open", "Central Gym", "March 2",
                            "\" 1,233 125  \",Ann Lee,Central High,10, 12,  3",
                            "            ,Bye,,,  0,  0",
                            "",
                            "\" 1,234 125  \",Cy Ode,\"North, South\",,  1,  0",
                            "            ,Forfeit,,,   ,",
                            ""}));
    EXPECT_EQ(ui.leftovers(), "");
}

// The window stays open between prints, so one run covers a single round as text and then all
// rounds as HTML.
TEST_F(BoutListRangeTest, ByRoundListsEveryClassesBoutsInTheReferenceRangesOfARound)
{
    // The rounds of 125 (the reference); 130's match 1 lies in the first round's range too.
    makeCurrent("125");
    ui.window("Bout List by Round ...")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.rowLine(1, 1), "Quarterfinals"); })
        .choose("Text File")
        .selectRow(1, 1)
        .press("&Print")
        .choose("HTML")
        .press("Print &All")
        .press("Exit");
    ui.fileDialog("Select Text File").choose(path("export/round.txt"));
    ui.fileDialog("Save HTML File").choose(path("web/rounds.htm"));
    printing::PrintBoutListByRound(app);
    const Lines lines = FileLines(path("export/round.txt"));
    // Four bouts of three lines follow the headings: matches 1 to 3 of 125 and match 1 of 130. The
    // last block therefore starts at 3 + 3 * 3 = 12.
    ASSERT_EQ(lines.size(), 3u + 4 * 3u);
    EXPECT_EQ(lines[12].substr(0, 12), n6(bout("130", 1)) + " 130  ");
    EXPECT_EQ(TidyWarnings(path("web/rounds.htm")), "");
    EXPECT_FALSE(std::filesystem::exists(app.Seeds.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
