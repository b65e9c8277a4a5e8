// The spool line report: lines read 25 a tick behind the progress window, its page layout,
// the preview, printing, cancelling and failed reads.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/output/print_preview.h"
#include "core/output/print_spool_lines.h"
#include "ui/progress_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kProgress = "Generating Report";
constexpr const char* kSpoolPreview = "Report Preview";

class SpoolLinesTest : public AppTest {
protected:
    // The caller's part: ShowBrackets created and filled, last line first so that only the
    // key puts them in order, and held through its use counter.
    void spool(int lines)
    {
        held.emplace(app, app.ShowBrackets);
        ASSERT_EQ(app.ShowBrackets.stream(), kf::Ok);  // one write for all the lines
        for (int n = lines; n >= 1; --n) {
            app.ShowBrackets.clearBuffer();
            app.ShowBrackets.rec.NUM = kf::Short(n);
            app.ShowBrackets.rec.BIG_LINE = "Line " + std::to_string(n);
            ASSERT_EQ(app.ShowBrackets.add(), kf::Ok);
        }
        ASSERT_EQ(app.ShowBrackets.flush(), kf::Ok);
    }

    std::string progressText() const { return ui.seen(kProgress).find(ui::ProgressWindow::kText)->shown; }

    std::optional<core::FileUse> held;
};

std::vector<std::string> numberedLines(int from, int to)
{
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n) lines.push_back("Line " + std::to_string(n));
    return lines;
}

TEST_F(SpoolLinesTest, AnEmptySpoolClosesAtOnceWithoutAPreview)
{
    spool(0);
    ui.window(kProgress);  // opens and closes without waiting
    app.ResponseCode = core::RequestCompleted;
    core::PrintSpoolLines(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.opened(), Lines({kProgress}));
    EXPECT_EQ(app.ShowBrackets.useCount, 1);  // still the caller's
    EXPECT_TRUE(app.ShowBrackets.isOpen());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SpoolLinesTest, TwentySixLinesTakeTwoTicksAndShowAHundredPercentBeforeThePreview)
{
    spool(26);
    ui.window(kProgress)
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(ui::ProgressWindow::kText)->shown, "0% Completed"); })
        .tick()
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(ui::ProgressWindow::kText)->shown, "100% Completed"); })
        .tick();
    ui.window(kSpoolPreview)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.status[1], "Page 1 of 1");
            EXPECT_EQ(w.pageLines(core::previewFirstThumbnail), numberedLines(1, 26));
        })
        .press("Exit");
    core::PrintSpoolLines(app);
    // Previewed to the end counts as printed, whatever the preview's choice.
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(ui.opened(), Lines({kProgress, kSpoolPreview}));
    EXPECT_EQ(progressText(), "100% Completed");
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SpoolLinesTest, ManyLinesFillPagesOfTheReportLayoutAndPrintWhenAsked)
{
    spool(120);
    app.Printer = {"Office Laser", 2};
    ui.window(kProgress)
        .tick()
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.find(ui::ProgressWindow::kText)->shown, " 21% Completed"); })
        .tickUntilClosed();
    ui.window(kSpoolPreview)
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.status[1], "Page 1 of 3"); })
        .press("Print");
    core::PrintSpoolLines(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);

    ASSERT_EQ(ui.printed().size(), 1u);
    const print::Document& doc = ui.printed().front().document;
    EXPECT_EQ(ui.printed().front().printer, (ui::PrinterSettings{"Office Laser", 2}));
    ASSERT_EQ(doc.pageCount(), 3u);
    // 52 lines of a sixth of an inch fit the body of 8.75 inches.
    EXPECT_EQ(doc.pages[0].readLines(), numberedLines(1, 52));
    EXPECT_EQ(doc.pages[1].readLines(), numberedLines(53, 104));
    EXPECT_EQ(doc.pages[2].readLines(), numberedLines(105, 120));
    const print::TextItem* first = doc.pages[1].findText("Line 53");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->box, (print::Rect{1000, 1000, 6000, 167}));
    EXPECT_EQ(first->font, print::serif(10));
    EXPECT_EQ(doc.pages[0].findText("Line 52")->box.y, 1000 + 51 * 167);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SpoolLinesTest, CancelStopsWithoutAPreview)
{
    spool(60);
    ui.window(kProgress).tick().press("Cancel");
    core::PrintSpoolLines(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.opened(), Lines({kProgress}));
    EXPECT_EQ(progressText(), " 43% Completed");  // 26 of 60 read
    EXPECT_EQ(app.ShowBrackets.useCount, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SpoolLinesTest, FailuresAreReportedAndNothingIsPrinted)
{
    // A read that fails half-way: message 35 naming the spool.
    spool(60);
    ui.window(kProgress).tick().inspect([&](const ui::WindowModel&) { app.ShowBrackets.close(); }).tick();
    ui.message("Record Retrieval Error").answer(ui::Ok);
    core::PrintSpoolLines(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().back().box.text.find("from the ShowBrackets file"), std::string::npos)
        << ui.messages().back().box.text;

    // The read cannot even be set up: message 36.
    ui.window(kProgress);
    ui.message("View Open Error").answer(ui::Ok);
    core::PrintSpoolLines(app);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);

    // The printer refuses the pages: the user is told.
    held.reset();
    ASSERT_EQ(app.session.remove(app.ShowBrackets.name()), kf::Ok);
    spool(3);
    ui.failNextPrint("No printer is set up.");
    ui.window(kProgress).tickUntilClosed();
    ui.window(kSpoolPreview).press("Print").press("Exit");  // the preview stays after the refusal
    ui.message("Print Report").answer(ui::Ok);
    core::PrintSpoolLines(app);
    EXPECT_EQ(ui.messages().back().box.text, "No printer is set up.");
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(ui.opened(), Lines({kProgress, kProgress, kProgress, kSpoolPreview}));
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
