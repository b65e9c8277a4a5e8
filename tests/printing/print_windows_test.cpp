// The two windows that choose what to print: "Select Weight ..." (the bracket sheets) and
// "ScoreSheet on Bracket ..." (the score sheets on the bracket).
#include "sheet_fixture.h"

#include "printing/brackets/select_weight_to_print.h"
#include "printing/score_sheet_brackets/score_sheet_bracket_browse.h"

#include <gtest/gtest.h>

using namespace sheet_test;

namespace {

constexpr const char* kSelect = "Select Weight ...";
constexpr const char* kScoreSheet = "ScoreSheet on Bracket ...";
constexpr int kList = 8;            // the weight list of "Select Weight ..."
constexpr int kScoreSheetList = 4;  // the weight list of "ScoreSheet on Bracket ..."

std::string pageHeaderClass(const print::Page& page)
{
    for (const print::TextItem* t : page.texts())
        if (t->box.y == 1000) return t->text;
    return "?";
}

std::vector<std::string> classesPrinted(const print::Document& d)
{
    std::vector<std::string> out;
    for (const print::Page& p : d.pages)
        if (out.empty() || out.back() != pageHeaderClass(p)) out.push_back(pageHeaderClass(p));
    return out;
}

std::string rows(const ui::WindowModel& m, int list)
{
    std::string out;
    const ui::ControlState* c = m.find(list);
    for (int row = 1; c && row <= int(c->rows.size()); ++row) out += (out.empty() ? "" : " ") + m.rowTexts(list, row).at(0);
    return out;
}

class PrintWindows : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // Stored in this order; their list order (WT:NUMBER) is set apart below.
        build({{"112", "08:Single Elim 3rd"}, {"103", "04:WB 3rd"}, {"119", "04:WB 3rd"}});
        changeFormat("112", [](records::Weights& w) { w.NUMBER = 30; });
        changeFormat("103", [](records::Weights& w) { w.NUMBER = 10; });
        changeFormat("119", [](records::Weights& w) { w.NUMBER = 20; });
        ui.window("Setting up Bracket");
        ui.window("Setting up ScoreSheet Bracket");
        core::InitGlobalData(app);  // what the windows find: nothing in the buffers
        app.ProgramFolder = temp.path();
        core::SetSharedFileNames(app);
        core::SetTourneyFileNames(app, 1);
        app.Misc.rec.NAME = "Spring Open";
    }
};

// The classes as they were stored; Print prints the highlighted one, Print All every class in
// list order, and a double-click after it one class again. The window stays open throughout.
TEST_F(PrintWindows, PrintAndPrintAllFromTheWeightList)
{
    ui.window(kSelect)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m, kList), "112 103 119");
            EXPECT_EQ(m.find(kList)->selection, 1);
            EXPECT_EQ(m.status.at(0), "Browsing Records");
        })
        .selectRow(kList, 2)
        .press("&Print")
        .press("Print &All")
        .doubleClick(kList, 3)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kList)->selection, 3); })
        .press("Close");
    ui.window("Printing Report").tickUntilClosed().tickUntilClosed().tickUntilClosed();
    // Asked to select, with a class in the buffer: the window ignores the request.
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "119";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        app.RequestCode = core::SelectRecord;
        printing::SelectWeightToPrint(app);
    }

    ASSERT_EQ(ui.printed().size(), 3u);
    EXPECT_EQ(classesPrinted(ui.printed()[0].document), std::vector<std::string>{"103"});
    EXPECT_EQ(classesPrinted(ui.printed()[1].document), (std::vector<std::string>{"103", "119", "112"}));
    EXPECT_EQ(classesPrinted(ui.printed()[2].document), std::vector<std::string>{"119"});
    EXPECT_EQ(app.PrintAllWeights, 0);
    EXPECT_EQ(app.BracketDisplayMode, 0);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(app.RequestCode, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

// Copies 3 prints three times; a number of copies outside 1 to 99 is refused with a beep and
// the field selected again; HTML writes no printout whatever the copies say.
TEST_F(PrintWindows, CopiesAndTheHtmlOutput)
{
    ui.window(kSelect)
        .type("Copies:", "3")
        .press("&Print")
        .type("Copies:", "0")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, 6);
            EXPECT_EQ(m.find(6)->shown, "3");
        })
        .type("Copies:", "100")
        .choose("Output To", "HTML")
        .type("Copies:", "5")
        .press("Print &All")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(6)->shown, "5"); })
        .closeBox();
    ui.window("Printing Report").tickUntilClosed().tickUntilClosed().tickUntilClosed();
    ui.fileDialog("Save HTML File").cancel();
    printing::SelectWeightToPrint(app);
    EXPECT_EQ(ui.printed().size(), 3u);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(ui.messages().size(), 0u);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].request.title, "Save HTML File");
    EXPECT_EQ(app.PrintAllWeights, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

// A tournament without weight classes: an empty list, and Print hands the blank class on,
// which prints nothing and says so.
TEST_F(PrintWindows, NoWeightClassesPrintNothing)
{
    {
        core::FileUse weights(app, app.Weights);
        EXPECT_EQ(app.Weights.set(), kf::Ok);
        while (app.Weights.next() == kf::Ok) ASSERT_EQ(app.Weights.erase(), kf::Ok);
    }
    ui.window(kSelect)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m, kList), "");
            EXPECT_TRUE(m.isUsable(1));
        })
        .press("&Print")
        .press("Close");
    ui.window("Printing Report").tickUntilClosed();
    ui.message("N O T I C E").answer(ui::Ok);
    printing::SelectWeightToPrint(app);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

// The score-sheet window: Print shows the highlighted class in the preview, Print All every
// class in list order, a double-click one class again.
TEST_F(PrintWindows, TheScoreSheetWindowShowsTheChosenClasses)
{
    ui.window(kScoreSheet)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(rows(m, kScoreSheetList), "112 103 119"); })
        .press("&Print")
        .press("Print &All")
        .doubleClick(kScoreSheetList, 2)
        .press("Close");
    ui.window("Generating Report").tickUntilClosed().tickUntilClosed().tickUntilClosed();
    ui.window("Report Preview").press("Print").press("Print").press("Print");
    printing::ScoreSheetBracketBrowse(app);
    ASSERT_EQ(ui.printed().size(), 3u);
    EXPECT_EQ(classesPrinted(ui.printed()[0].document), std::vector<std::string>{"112"});
    EXPECT_EQ(classesPrinted(ui.printed()[1].document), (std::vector<std::string>{"103", "119", "112"}));
    EXPECT_EQ(classesPrinted(ui.printed()[2].document), std::vector<std::string>{"103"});
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
