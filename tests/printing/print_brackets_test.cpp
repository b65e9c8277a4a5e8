// The bracket sheets printed: the sheet each class goes on, the page model of a sheet, copies,
// the preview, and what the print leaves behind.
#include "sheet_fixture.h"

#include "core/formats/bracket_sheet_rules.h"
#include "printing/brackets/print_brackets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace sheet_test;

namespace {

using records::Side::Bottom;
using records::Side::Top;

constexpr const char* kPrinting = "Printing Report";
constexpr const char* kGenerating = "Generating Report";
constexpr const char* kPreview = "Report Preview";

// The weight-class line of a page's header (its third line).
std::string headerClass(const print::Page& page)
{
    const print::TextItem* t = nullptr;
    for (const print::TextItem* item : page.texts())
        if (item->box.y == 1000) t = item;
    return t ? t->text : "?";
}

// The texts of a detail line at `top`, by column left edge.
std::vector<const print::TextItem*> lineTexts(const print::Page& page, print::Mils top)
{
    std::vector<const print::TextItem*> out;
    for (const print::TextItem* t : page.texts())
        if (t->box.y == top) out.push_back(t);
    return out;
}

class PrintBracketsTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // In list order: a 10-column landscape class before a narrow portrait one.
        build({{"145", "64:Dbl Elim 8 Places"}, {"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
        const kf::Long adams = wrestler("103", "Adams", "CEN", "12", 5, 3);
        const kf::Long baker = wrestler("103", "Baker", "WES", "11", 7, 1);
        setSlot("103", 1, Top, adams);
        setSlot("103", 1, Bottom, baker);
        decide("103", 1, Top, records::HowEnded::Fall, "1:35");
        ui.window("Setting up Bracket");
    }

    // Makes the class current as a caller does before printing it alone.
    void current(const std::string& cls)
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }

    std::vector<print::Document> printRun(long copies, int printAll, int display = 0)
    {
        app.PrintAllWeights = kf::Byte(printAll);
        app.BracketDisplayMode = kf::Byte(display);
        const std::size_t before = ui.printed().size();
        printing::PrintBrackets(app, copies);
        std::vector<print::Document> out;
        for (std::size_t i = before; i < ui.printed().size(); ++i) out.push_back(ui.printed()[i].document);
        return out;
    }

    void expectLeftAsFound()
    {
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
        EXPECT_FALSE(std::filesystem::exists(app.ShowBrackets.name()));
        EXPECT_EQ(app.ShowBrackets.useCount, 0);
        for (kf::FileBase* f : std::initializer_list<kf::FileBase*>{&app.xRef, &app.Weights, &app.wrestlers, &app.Results})
            EXPECT_FALSE(f->isOpen()) << f->label();
        EXPECT_EQ(app.xRef.useCount + app.Weights.useCount + app.wrestlers.useCount + app.Results.useCount, 0);
    }
};

// One class on its printer sheet: the header, each column's text at its edge, the underlines
// and connectors drawn as lines where the drawing says.
TEST_F(PrintBracketsTest, ASheetPrintsItsLinesInColumnsWithUnderlinesAndConnectors)
{
    current("103");
    ui.window(kPrinting).tickUntilClosed();
    const std::vector<print::Document> docs = printRun(1, 0);
    ASSERT_EQ(docs.size(), 1u);
    const print::Document& doc = docs[0];
    ASSERT_EQ(doc.pageCount(), 1u);
    const print::Page& page = doc.pages[0];
    // "04:WB 3rd" is portrait and 3 columns wide: the six-column portrait sheet.
    EXPECT_EQ(page.setup, print::letterPortrait);
    const print::TextItem* name = page.findText("Spring Open");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->font.bold);
    EXPECT_EQ(name->font.family, print::FontFamily::Serif);
    EXPECT_EQ(name->box.y, 500);
    EXPECT_NE(page.findText("March 2, 2024"), nullptr);
    EXPECT_EQ(headerClass(page), "103");

    // Line 1 of the drawing: Adams in column 1, underlined; line 2: his connector.
    const print::TextItem* adams = page.findText("Adams CEN");
    ASSERT_NE(adams, nullptr);
    EXPECT_EQ(adams->box.y, 1250);
    EXPECT_EQ(adams->box.x, 260 + 10);
    EXPECT_EQ(adams->font, print::narrowSans(8));
    const auto lines = page.lines();
    auto hasLine = [&](print::Point from, print::Point to) {
        return std::any_of(lines.begin(), lines.end(), [&](const print::LineItem* l) { return l->from == from && l->to == to; });
    };
    EXPECT_TRUE(hasLine({260, 1375}, {1510, 1375}));  // under line 1, column 1
    EXPECT_FALSE(hasLine({1510, 1250}, {1510, 1375}));  // no connector on line 1 ...
    EXPECT_TRUE(hasLine({1510, 1375}, {1510, 1500}));  // ... one on line 2
    // Column 2, line 2: the bout number of bout 1 beside the slot its winner went to.
    const std::vector<const print::TextItem*> line2 = lineTexts(page, 1375);
    EXPECT_TRUE(std::any_of(line2.begin(), line2.end(), [](const print::TextItem* t) {
        return t->box.x == 260 + 10 && t->text.find("Bout:") != std::string::npos;
    }));
    // Six columns, whatever the drawing holds beyond.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const print::LineItem* l) { return l->to.x > 260 + 6 * 1250; }));
    expectLeftAsFound();
    EXPECT_EQ(ui.leftovers(), "");
}

// Which sheet a drawing goes on, by its width, its orientation and the output.
TEST(BracketSheetVariants, TheTableChoosesTheSheetByWidthOrientationAndOutput)
{
    struct Case {
        int width;
        bool portrait, screen;
        const char* sheet;  // nullptr: none
        int columns, lines;
    };
    const Case cases[] = {
        {0, true, false, nullptr, 0, 0},
        {1, true, false, "BracketSheetPrintPortrait", 6, 70},
        {6, false, false, "BracketSheetPrintLandscape", 8, 50},
        {7, true, true, "BracketSheetShowPortraitWide", 8, 74},
        {8, false, true, "BracketSheetShowLandscapeWide", 10, 54},
        {9, true, false, "BracketSheetPrintPortrait", 6, 70},
        {9, false, false, "BracketSheetPrintLandscapeWide", 10, 50},
        {10, true, true, "BracketSheetShowPortraitWide", 8, 74},
        {10, false, false, "BracketSheetPrintLandscapeWide", 10, 50},
        {11, false, false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.portrait ? " portrait" : " landscape") + (c.screen ? " screen" : " printer"));
        const core::BracketSheetVariant* v = core::BracketSheetVariantFor(c.width, c.portrait, c.screen);
        if (!c.sheet) {
            EXPECT_EQ(v, nullptr);
            continue;
        }
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->name, c.sheet);
        EXPECT_EQ(v->columns, c.columns);
        EXPECT_EQ(v->linesPerPage(), c.lines);
        EXPECT_EQ(v->screen, c.screen);
    }
    struct ScoreCase {
        int width;
        bool portrait;
        const char* sheet;
    };
    for (const ScoreCase& c : {ScoreCase{3, true, "ScoreSheetBracketReport6"}, {3, false, "ScoreSheetBracketReport8"},
                               {8, true, "ScoreSheetBracketReport8Portrait"}, {8, false, "ScoreSheetBracketReport8"},
                               {9, true, "ScoreSheetBracketReport8"}, {9, false, "ScoreSheetBracketReport10"},
                               {10, true, "ScoreSheetBracketReport10"}, {0, true, nullptr}, {11, false, nullptr}}) {
        const core::BracketSheetVariant* v = core::ScoreSheetBracketVariantFor(c.width, c.portrait);
        EXPECT_EQ(v ? std::string(v->name) : "", c.sheet ? c.sheet : "") << c.width << " " << c.portrait;
    }
}

// Print All: every class in list order, each starting a page under its own class, each on the
// sheet of its own drawing (a wide landscape class first keeps its ten columns); the class
// current before is current again.
TEST_F(PrintBracketsTest, PrintAllPutsEachClassOnItsOwnSheetInListOrder)
{
    const records::Weights wide = weight("145");
    ASSERT_EQ(wide.MAXWIDE, 10);
    ASSERT_EQ(wide.PORTRAIT, "0");
    current("112");
    ui.window(kPrinting).tickUntilClosed();
    const std::vector<print::Document> docs = printRun(1, 1);
    ASSERT_EQ(docs.size(), 1u);
    std::vector<std::string> classes;
    for (const print::Page& p : docs[0].pages) classes.push_back(headerClass(p));
    ASSERT_GE(classes.size(), 3u);
    EXPECT_EQ(classes.front(), "145");
    EXPECT_EQ(classes.back(), "112");
    EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(), [](const std::string& a, const std::string& b) {
        auto rank = [](const std::string& c) { return c == "145" ? 0 : c == "103" ? 1 : 2; };
        return rank(a) < rank(b);
    }));
    for (const print::Page& p : docs[0].pages) {
        const bool landscape = headerClass(p) == "145";
        EXPECT_EQ(p.setup, landscape ? print::letterLandscape : print::letterPortrait) << headerClass(p);
    }
    // The wide class's pages draw in all ten columns.
    print::Mils right = 0;
    for (const print::Page& p : docs[0].pages)
        if (headerClass(p) == "145")
            for (const print::LineItem* l : p.lines()) right = std::max(right, l->to.x);
    EXPECT_GT(right, 500 + 9 * 1000);
    EXPECT_EQ(app.Weights.rec.CLASS, "112");
    expectLeftAsFound();
}

// A class without a sheet (no columns, or more than any sheet holds) prints nothing; the others
// print. A run that prints no page, also of a drawing without lines, says so.
TEST_F(PrintBracketsTest, AClassNoSheetTakesPrintsNothingAndTheOthersPrint)
{
    changeFormat("145", [](records::Weights& w) { w.MAXWIDE = 11; });
    changeFormat("112", [](records::Weights& w) { w.MAXWIDE = 0; });
    ui.window(kPrinting).tickUntilClosed();
    std::vector<print::Document> docs = printRun(1, 1);
    ASSERT_EQ(docs.size(), 1u);
    for (const print::Page& p : docs[0].pages) EXPECT_EQ(headerClass(p), "103");
    EXPECT_TRUE(ui.messages().empty());

    for (const auto& change : std::vector<std::function<void(records::Weights&)>>{
             [](records::Weights&) {}, [](records::Weights& w) { w.MAXWIDE = 6; w.LINES = 0; }}) {
        changeFormat("112", change);
        current("112");
        ui.window(kPrinting).tickUntilClosed();
        ui.message("N O T I C E").answer(ui::Ok);
        const std::size_t before = ui.messages().size();
        docs = printRun(1, 0);
        EXPECT_TRUE(docs.empty());
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back().box.text,
                  "No page was printed:|the weight classes chosen have no bracket lines to print.");
    }
    expectLeftAsFound();
}

// Copies 3 runs the report three times over the same lines; copies 0 prints nothing. Two calls
// share no line: the second prints its own class alone.
TEST_F(PrintBracketsTest, CopiesRunTheReportAgainAndCallsShareNoLine)
{
    current("103");
    ui.window(kPrinting).tickUntilClosed().tickUntilClosed().tickUntilClosed();
    std::vector<print::Document> docs = printRun(3, 0);
    ASSERT_EQ(docs.size(), 3u);
    for (const print::Document& d : docs) {
        ASSERT_EQ(d.pageCount(), docs[0].pageCount());
        EXPECT_EQ(d.pages[0].readLines(), docs[0].pages[0].readLines());
    }
    EXPECT_TRUE(printRun(0, 0).empty());

    current("112");
    ui.window(kPrinting).tickUntilClosed();
    docs = printRun(1, 0);
    ASSERT_EQ(docs.size(), 1u);
    for (const print::Page& p : docs[0].pages) {
        EXPECT_EQ(headerClass(p), "112");
        EXPECT_EQ(p.findText("Adams CEN"), nullptr);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// The screen sheets go through the preview and print only from there; Cancel in the progress
// window prints nothing. While the preview is open the tournament's files are free: another
// station can save a result.
TEST_F(PrintBracketsTest, ScreenSheetsGoThroughThePreview)
{
    current("103");
    ui.window(kGenerating).tickUntilClosed();
    ui.window(kPreview)
        .inspect([&](const ui::WindowModel&) {
            kf::Session other;
            kf::KeyedFile<records::Results> results(other, records::ResultsFile);
            results.setName(app.Results.name());
            ASSERT_EQ(results.open(kf::Shared), kf::Ok);
            ASSERT_EQ(results.getAt(2), kf::Ok);
            results.rec.ENDMSG = "6-2";
            EXPECT_EQ(results.put(), kf::Ok);
        }, "another station saves a result")
        .press("Exit");
    EXPECT_TRUE(printRun(1, 0, 1).empty());

    ui.window(kGenerating).tickUntilClosed();
    ui.window(kPreview).press("Print");
    const std::vector<print::Document> docs = printRun(1, 0, 1);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(headerClass(docs[0].pages[0]), "103");

    ui.window(kGenerating).press("Cancel");
    EXPECT_TRUE(printRun(1, 0, 1).empty());
    expectLeftAsFound();
    EXPECT_EQ(ui.leftovers(), "");
}

// While another station prints, the scratch file cannot be made: that is told with the error,
// nothing is drawn and the counters are as they were.
TEST_F(PrintBracketsTest, AScratchFileInUseElsewhereStopsThePrintWithTheError)
{
    current("103");
    kf::Session other;
    kf::KeyedFile<records::ShowBrackets> theirs(other, records::ShowBracketsFile);
    theirs.setName(app.ShowBrackets.name());
    ASSERT_EQ(theirs.create(), kf::Ok);
    ASSERT_EQ(theirs.open(kf::Standard), kf::Ok);
    ui.message("File Access Error").answer(ui::Ok);
    EXPECT_TRUE(printRun(1, 0).empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("(32)"), std::string::npos) << ui.messages()[0].box.text;
    EXPECT_FALSE(ui.wasSeen("Setting up Bracket"));
    EXPECT_TRUE(std::filesystem::exists(app.ShowBrackets.name()));  // theirs stays
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    EXPECT_EQ(app.Weights.useCount + app.xRef.useCount, 0);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    theirs.close();
    EXPECT_EQ(ui.leftovers(), "");
}

// The won-lost records are counted from the results before the drawing: the place winner
// shows his whole record.
TEST_F(PrintBracketsTest, RecordsAreCountedBeforeTheDrawing)
{
    app.Misc.rec.BRKPRINTRECORD = 1;
    const kf::Long cole = wrestler("103", "Cole", "EAS", "", 2, 2), dunn = wrestler("103", "Dunn", "NOR", "", 4, 0);
    setSlot("103", 2, Top, cole);
    setSlot("103", 2, Bottom, dunn);
    decide("103", 2, Bottom);
    decide("103", 4, Top);
    current("103");
    ui.window(kPrinting).tickUntilClosed();
    const std::vector<print::Document> docs = printRun(1, 0);
    ASSERT_EQ(docs.size(), 1u);
    bool found = false;
    for (const std::string& line : docs[0].pages[0].readLines())
        if (line.find("1st Adams CEN") != std::string::npos) {
            found = true;
            EXPECT_NE(line.find("7-  3"), std::string::npos) << line;
        }
    EXPECT_TRUE(found);
}

}  // namespace
