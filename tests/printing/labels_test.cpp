// Bout labels: the labels of a bout range (a class label at each change of class, how a
// wrestler came into the bout), the first-round labels, and the label sheet's layout.
#include "printing_fixture.h"
#include "printing/labels/bout_range_labels.h"
#include "printing/labels/first_round_labels.h"

using namespace printing_test;

namespace {

using Label = std::array<std::string, 4>;

// Each test first scripts the windows the print will meet, then calls the print function, and only
// then reads the document the fake UI captured. The windows have to be scripted beforehand because
// the print call does not return until it has gone through them. The tests check text by position,
// so they depend on the sheet geometry repeated in labels().
class LabelsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
    }

    // The labels of the one printed document, page by page, in the order they stand.
    std::vector<Label> labels()
    {
        // The loops walk a sheet of 10 rows (tops 500 to 9500) by 3 columns (lefts 500, 3250 and
        // 6000), row by row, which makes 30 labels a page. The result is flat: index 30 would be
        // the first label of page two if no earlier label was blank.
        std::vector<Label> out;
        EXPECT_EQ(ui.printed().size(), 1u);
        if (ui.printed().empty()) return out;
        for (const print::Page& page : ui.printed().front().document.pages) {
            for (print::Mils top = 500; top < 10500; top += 1000) {
                for (print::Mils left = 500; left < 8500; left += 2750) {
                    Label l;
                    bool any = false;
                    // Offsets of the four text lines from the top of a label; 146 is the left
                    // inset they share. A label moved by even a little in the report must be moved
                    // here too, since the lookup is by point.
                    const print::Mils lines[] = {73, 271, 479, 677};
                    for (int i = 0; i < 4; ++i) {
                        const print::TextItem* t = page.textAt({left + 146, top + lines[i]});
                        if (t) {
                            l[std::size_t(i)] = t->text;
                            any = any || !t->text.empty();
                        }
                    }
                    // A label with no text on any of its lines is dropped, so later indexes close
                    // up. Expected lists therefore cannot tell a blank label from one that was
                    // never printed.
                    if (any) out.push_back(l);
                }
            }
        }
        return out;
    }

    void expectPrinted()
    {
        // These come after the bout selection window, so a test scripts that window first and
        // calls this next. A run that is closed without printing must not call it.
        ui.message("Insert labels").answer(ui::Ok);
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview").press("Print");
    }
};

TEST_F(LabelsTest, AlternatingClassesGetAClassLabelBeforeEachBoutAndWinnersShowHowTheyCameIn)
{
    build({{"125", "08:Single Elim 3rd"}, {"130", "08:Single Elim 3rd"}});
    const kf::Long ann = wrestler("Ann Lee"), bea = wrestler("Bea Cruz"), cy = wrestler("Cy Ode"),
                   dee = wrestler("Dee Fox");
    placeLines("125", {ann, bea});
    placeLines("130", {cy, dee});
    // Ann won bout 1 of 125 by fall in 1:45 and stands on top of its semifinal; Bea lost it.
    changeMatch("125", 1, [](records::Results& r) {
        r.WRESTLED = 1;
        r.WINNER = 1;
        r.HOWENDED = records::HowEnded::Fall;
        r.ENDMSG = "1:45";
    });
    setSlot("125", 5, 1, ann);
    setSlot("125", 5, 2, records::SlotWrestler::SlotForfeit);
    // Bouts numbered so that the two classes alternate.
    changeMatch("125", 1, [](records::Results& r) { r.BIGMATCH = 901; });
    changeMatch("130", 1, [](records::Results& r) { r.BIGMATCH = 902; });
    changeMatch("125", 5, [](records::Results& r) { r.BIGMATCH = 903; });
    changeMatch("130", 2, [](records::Results& r) { r.BIGMATCH = 904; });
    // Bout 905 lies inside the chosen range but is skipped by its class format, so the expected
    // list ends with bout 904.
    changeFormat("130", [](records::Weights& w) { w.SKIP(3) = 1; });
    changeMatch("130", 3, [](records::Results& r) { r.BIGMATCH = 905; });

    ui.window("Select Bouts to Print ...").type("Start Match:", "901").type("End Match:", "905").press("&Print");
    expectPrinted();
    printing::PrintBoutLabelsRange(app);
    // Fourteen labels: four class labels, because the class changes at every bout, four bout
    // labels and six for wrestlers. Ann's result line appears only in bout 903, the bout she won
    // her way into. Bout 904 has empty slots and adds nothing after its number.
    const std::vector<Label> expected{
        {"", "Wt: 125", "", ""},         {"", "Bout:    901", "", ""},   {"Ann Lee", "Central High", "", ""},
        {"Bea Cruz", "Central High", "", ""}, {"", "Wt: 130", "", ""},   {"", "Bout:    902", "", ""},
        {"Cy Ode", "Central High", "", ""},  {"Dee Fox", "Central High", "", ""}, {"", "Wt: 125", "", ""},
        {"", "Bout:    903", "", ""},   {"Ann Lee", "Central High", "Fall 1:45", ""}, {"Forfeit", "", "", ""},
        {"", "Wt: 130", "", ""},         {"", "Bout:    904", "", ""},
    };
    EXPECT_EQ(labels(), expected);
    // The scratch file used for the run must be gone when the print returns.
    EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(LabelsTest, BoutNumbersOutsideZeroTo32767AreRefusedWithABeep)
{
    build({{"125", "08:Single Elim 3rd"}});
    // 40000 is above the range and -1 below it, one beep for each. The inspection between the two
    // entries shows that the refused 40000 did not stay in the field, which reads 1.
    ui.window("Select Bouts to Print ...")
        .type("Start Match:", "40000")
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(1)->value.asNumber(), 1); })
        .type("End Match:", "-1")
        .press("Close");
    printing::PrintBoutLabelsRange(app);
    EXPECT_EQ(ui.sounds().size(), 2u);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(LabelsTest, AnEightLineClassGetsThirteenFirstRoundLabels)
{
    build({{"125", "08:Single Elim 3rd"}});
    app.Misc.rec.BRKPRINTYEAR = 1;
    app.Misc.rec.BRKPRINTRECORD = 1;
    std::vector<kf::Long> lines;
    // Only the first wrestler has no year, so W1 and W2 differ just in the "(10)" before the same
    // record. Of the four numbers given, the labels show the first two, as 5-2.
    for (int i = 1; i <= 6; ++i) lines.push_back(wrestler("W" + std::to_string(i), "CEN", i == 1 ? "" : "10", {5, 2, 3, 3}));
    lines.push_back(records::SlotWrestler::SlotForfeit);
    // A zero line still gets a label of its own, reading "Bye"; it is not left out like an empty
    // slot in the bout range.
    lines.push_back(0);
    placeLines("125", lines);
    ui.window("1st Round Bouts ...").press("&Print");
    expectPrinted();
    printing::PrintFirstRoundLabels(app);
    const std::vector<Label> got = labels();
    ASSERT_EQ(got.size(), 13u);
    EXPECT_EQ(got[0], (Label{"125", "", "", ""}));
    EXPECT_EQ(got[1], (Label{"", "Bout: " + n6(bout("125", 1)), "", ""}));
    EXPECT_EQ(got[2], (Label{"W1", "Central High", "     5-  2", ""}));  // no year: the record alone
    EXPECT_EQ(got[3], (Label{"W2", "Central High", "(10)     5-  2", ""}));
    EXPECT_EQ(got[11], (Label{"Forfeit", "", "", ""}));
    EXPECT_EQ(got[12], (Label{"Bye", "", "", ""}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(LabelsTest, LabelThirtyOneOpensTheSecondPageAndLineOneIsBold)
{
    build({{"125", "32:Dbl Elim 8 Places"}});
    std::vector<kf::Long> lines;
    for (int i = 1; i <= 32; ++i) lines.push_back(wrestler("W" + std::to_string(i)));
    placeLines("125", lines);
    ui.window("1st Round Bouts ...").press("Print &All");
    expectPrinted();
    printing::PrintFirstRoundLabels(app);
    // The pages are read directly here, because labels() joins them and would hide where the
    // second sheet begins.
    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Document& doc = ui.printed().front().document;
    ASSERT_EQ(doc.pageCount(), 2u);  // 1 + 3 x 16 = 49 labels, 30 to a sheet
    // Label 30 (bout 10's top wrestler) ends the first sheet at its bottom right; label 31
    // (its bottom wrestler) begins the second at its top left.
    const print::TextItem* last = doc.pages[0].textAt({500 + 2 * 2750 + 146, 500 + 9 * 1000 + 73});
    const print::TextItem* next = doc.pages[1].textAt({500 + 146, 500 + 73});
    ASSERT_NE(last, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(last->text, "W19");
    EXPECT_EQ(next->text, "W20");
    EXPECT_EQ(next->font, print::bold(print::sans(10)));
    // The second line of the same label, in the plain font, shows that bold stops after line one.
    const print::TextItem* team = doc.pages[1].textAt({500 + 146, 500 + 271});
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->text, "Central High");
    EXPECT_EQ(team->font, print::sans(10));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
