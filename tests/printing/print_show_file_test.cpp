// The two-column show-file report: its page layout read from the printed document, page
// breaks, the spool left as it was, and the runs that print nothing.
#include "app_fixture.h"
#include "printing/show_file/print_show_file.h"
#include "core/app/open_data_file.h"
#include "core/output/print_preview.h"
#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

// Window titles the scripts wait for: the progress window comes first, and the preview follows
// only when there are pages to show.
constexpr const char* kProgress = "Generating Report";
constexpr const char* kShowFilePreview = "Report Preview";

// Labels of different lengths, so that a value column that followed its label would show.
std::string labelOf(int n) { return n % 3 == 0 ? "Weight Classes:" : n % 3 == 1 ? "#" : "Tourney Name:"; }
// Values differ for every line while labels repeat every third line. A test can find a value by
// its text but has to find a label by its position.
std::string valueOf(int n) { return "Value " + std::to_string(n); }

// Both ends are included. Label and value are joined by one space, the form in which readLines()
// gives back the two columns of a printed line.
Lines spooledLines(int from, int to)
{
    Lines lines;
    for (int n = from; n <= to; ++n) lines.push_back(labelOf(n) + " " + valueOf(n));
    return lines;
}

// The report prints what its caller has already put into the spool, so each test calls spool()
// before PrintShowFile and the fixture plays the caller. It keeps its own use of the file through
// the whole test, which lets the tests check that the report gives back just what it took.
class PrintShowFileTest : public AppTest {
protected:
    PrintShowFileTest()
    {
        // Set in the record buffer alone; these two texts are the heading expected on every page.
        app.Misc.rec.NAME = "Spring Open";
        app.Misc.rec.DATE = "March 2, 2024";
    }

    // The caller's part: the spool filled last line first, so that only its key puts the
    // lines in order, and held through the use counter.
    void spool(int lines)
    {
        // Replacing the value ends any earlier use before the new one begins. With zero lines the
        // loop below does not run, and the spool is open but empty.
        held.emplace(app, app.ShowBrackets);
        ASSERT_EQ(app.ShowBrackets.stream(), kf::Ok);
        for (int n = lines; n >= 1; --n) {
            // Clearing first keeps fields of the previous record out of the next one.
            app.ShowBrackets.clearBuffer();
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.LINE(1) = labelOf(n);
            app.ShowBrackets.rec.LINE(2) = valueOf(n);
            ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);
        }
        ASSERT_EQ(app.ShowBrackets.flush(), kf::Ok);
    }

    // The spool as stored, in record order.
    std::vector<records::ShowBrackets> stored()
    {
        std::vector<records::ShowBrackets> out;
        // Reading restarts from the first record, wherever the report left the file. Since the
        // spool is filled backwards, spool(45) gives number 45 first here, not number 1.
        EXPECT_EQ(app.ShowBrackets.set(), kf::Ok);
        while (app.ShowBrackets.next() == kf::Ok) out.push_back(app.ShowBrackets.rec);
        return out;
    }

    // Optional so that a test can choose when the use begins and can end it early, as it must
    // before removing the file.
    std::optional<core::FileUse> held;
};

TEST_F(PrintShowFileTest, LinesRunInTwoColumnsUnderTheTournamentsNameAndDateOnEveryPage)
{
    spool(45);
    const std::vector<records::ShowBrackets> before = stored();
    // The second run shows that the first one neither used up nor changed the spool.
    for (int run = 0; run < 2; ++run) {
        ui.window(kProgress).tickUntilClosed();
        ui.window(kShowFilePreview)
            .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status[1], "Page 1 of 2"); })
            .press("Print");
        // Set again before each run because the report is expected to clear it to 0.
        app.RequestCode = core::ChangeRecord;
        printing::PrintShowFile(app);
        EXPECT_EQ(app.RequestCode, 0);
        EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    }
    ASSERT_EQ(ui.printed().size(), 2u);
    const print::Document& doc = ui.printed().front().document;
    ASSERT_EQ(doc.pageCount(), 2u);

    // 44 lines of 167 fit the body of 7500; the 45th begins the second page.
    const Lines heading{"Spring Open", "March 2, 2024"};
    // 44 lines take 44 x 167 = 7348 of the body, and a 45th would need 7515. The heading is
    // repeated, so the second page holds three lines in all.
    Lines first = heading, second = heading;
    for (const std::string& l : spooledLines(1, 44)) first.push_back(l);
    second.push_back(spooledLines(45, 45).front());
    EXPECT_EQ(doc.pages[0].readLines(), first);
    EXPECT_EQ(doc.pages[1].readLines(), second);

    for (const print::Page& page : doc.pages) {
        const print::TextItem* name = page.findText("Spring Open");
        const print::TextItem* date = page.findText("March 2, 2024");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(name->box, (print::Rect{1281, 1052, 5448, 208}));
        EXPECT_EQ(name->font, print::bold(print::serif(12)));
        EXPECT_EQ(name->align, print::Align::Centre);
        EXPECT_EQ(date->box, (print::Rect{2406, 1333, 3198, 208}));
        EXPECT_EQ(date->font, print::serif(12));
        EXPECT_EQ(date->align, print::Align::Centre);
    }
    for (int n = 1; n <= 45; ++n) {
        const print::Page& page = doc.pages[n <= 44 ? 0 : 1];
        const int top = 2000 + ((n - 1) % 44) * 167 + 21;
        const print::TextItem* value = page.findText(valueOf(n));
        ASSERT_NE(value, nullptr) << n;
        // The left edge is the same for every line although the labels differ in length, so the
        // value stands in a true column.
        EXPECT_EQ(value->box, (print::Rect{3219, top, 3427, 146})) << n;
        EXPECT_EQ(value->font, print::fixed(10));
        const print::TextItem* label = page.textAt({1146, top});
        ASSERT_NE(label, nullptr) << n;
        EXPECT_EQ(label->text, labelOf(n));
        EXPECT_EQ(label->box.width, 2094);
    }

    // The same spool prints the same pages again, and is left as it was, still the caller's.
    const print::Document& again = ui.printed().back().document;
    ASSERT_EQ(again.pageCount(), 2u);
    for (std::size_t p = 0; p < 2; ++p) EXPECT_EQ(again.pages[p].items, doc.pages[p].items);
    EXPECT_EQ(stored(), before);
    // The one use left is the fixture's own; the report has released its use of the spool and of
    // Misc.
    EXPECT_EQ(app.ShowBrackets.useCount, 1);
    EXPECT_EQ(app.Misc.useCount, 0);
    EXPECT_FALSE(app.Misc.isOpen());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintShowFileTest, ThePreviewDecidesWhetherThePagesGoToThePrinter)
{
    spool(3);
    ui.window(kProgress).tickUntilClosed();
    ui.window(kShowFilePreview)
        .inspect([](const ui::WindowModel& w) {
            Lines expected{"Spring Open", "March 2, 2024"};
            for (const std::string& l : spooledLines(1, 3)) expected.push_back(l);
            EXPECT_EQ(w.pageLines(core::previewFirstThumbnail), expected);
        })
        .press("Exit");
    printing::PrintShowFile(app);
    // The response tells whether lines reached the preview, not whether they were printed: leaving
    // with Exit still counts as completed.
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);  // the lines went to the preview
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintShowFileTest, AnEmptySpoolOrACancelShowsNoPreview)
{
    struct Case {
        const char* name;
        int lines;
        std::function<void(ui::WindowScript&)> progress;
    };
    const Case cases[] = {
        {"empty spool", 0, [](ui::WindowScript& w) { w.tickUntilClosed(); }},
        {"cancelled", 60, [](ui::WindowScript& w) { w.tick().press("Cancel"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The use from the previous case has to end before the file is removed. In the first case
        // there is none, and the reset does nothing.
        held.reset();
        static_cast<void>(app.session.remove(app.ShowBrackets.name()));  // the spool is made anew: gone or not
        spool(c.lines);
        c.progress(ui.window(kProgress));
        printing::PrintShowFile(app);
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
        EXPECT_EQ(app.ShowBrackets.useCount, 1);
        EXPECT_EQ(app.Misc.useCount, 0);
    }
    // One progress window per case and no other window, so neither case opened the preview.
    EXPECT_EQ(ui.opened(), Lines({kProgress, kProgress}));
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(PrintShowFileTest, AFailedReadIsReportedAndTheLinesBeforeItStillPrint)
{
    // The failure must fall between two ticks with lines still to read. With 25 lines or fewer the
    // report could finish before the file is closed.
    spool(60);
    // The first tick prints 25 lines and has the 26th in hand; then the spool goes away.
    ui.window(kProgress).tick().inspect([&](const ui::WindowModel&) { app.ShowBrackets.close(); }).tickUntilClosed();
    ui.message("Record Retrieval Error").answer(ui::Ok);
    ui.window(kShowFilePreview).press("Print");
    printing::PrintShowFile(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().front().box.text.find("from the ShowBrackets file"), std::string::npos);
    ASSERT_EQ(ui.printed().size(), 1u);
    Lines expected{"Spring Open", "March 2, 2024"};
    for (const std::string& l : spooledLines(1, 26)) expected.push_back(l);
    EXPECT_EQ(ui.printed().front().document.pages.at(0).readLines(), expected);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
