/*
 * Runs reports in batches and checks the tick count, the progress text, the outcome and the lines
 * printed. A Spool hands out numbered lines, a RecordFeed reads them into a LineReport, and a
 * BatchDriver or runInBatches calls for one batch after another until the run completes, fails or
 * is cancelled. The pages come from finish() on the report afterwards, whichever way the run
 * ended.
 */
#include "print/record_feed.h"
#include "print/report_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace print {
namespace {

struct Line {
    std::string text;
};

// A spool of numbered lines read one by one; it can fail at a chosen line.
struct Spool {
    std::size_t count = 0;
    std::size_t failAt = 0;  // 0: never
    std::size_t next = 1;

    ReadResult read(Line& line)
    {
        // The failure comes before the record is handed out and next does not move, so failAt = 10
        // leaves nine good records, and reading again fails again.
        if (failAt != 0 && next == failAt) return ReadResult::Failed;
        if (next > count) return ReadResult::End;
        line.text = "line " + std::to_string(next++);
        return ReadResult::Record;
    }
};

// A body of 8750 holds 52 lines of 167 (8684), since a 53rd would need 8851. There is one text to
// a line and no header, so textsIn gives the number of records printed.
struct LineReport {
    Report<Line> report{{letterPortrait, {1000, 1000, 6000, 8750}}};
    LineReport()
    {
        report.detail(167).text({0, 0, 6000, 167}, serif(10), Align::Left, [](const Line& l) { return l.text; });
    }
};

std::size_t textsIn(const Document& doc)
{
    std::size_t n = 0;
    for (const Page& p : doc.pages) n += p.texts().size();
    return n;
}

TEST(Progress, PercentInThreePositionsThenCompleted)
{
    EXPECT_EQ(progressText(0), "  0% Completed");
    EXPECT_EQ(progressText(7), "  7% Completed");
    EXPECT_EQ(progressText(100), "100% Completed");
    // The percentage is rounded down, 33.3 to 33. A total of zero counts as complete, which also
    // avoids dividing by zero.
    EXPECT_EQ(progressPercent(1, 3), 33);
    EXPECT_EQ(progressPercent(5, 3), 100) << "never above 100";
    EXPECT_EQ(progressPercent(0, 0), 100);
    EXPECT_EQ(generatingReportCaption, "Generating Report");
    EXPECT_EQ(printingReportCaption, "Printing Report");
}

TEST(Progress, BatchesOf25TakeAsManyTicksAsTheLinesNeed)
{
    struct Case {
        std::size_t lines;
        std::size_t ticks;
        std::size_t pages;
    };
    // An empty run still takes one tick to find its end and makes no page. Exactly 25 lines finish
    // in their first tick, with no empty one after it; 120 lines take 5 ticks and fill pages of
    // 52, 52 and 16.
    const Case cases[] = {{0, 1, 0}, {25, 1, 1}, {26, 2, 1}, {120, 5, 3}};
    for (const Case& c : cases) {
        LineReport lines;
        Spool spool{c.lines};
        // The lambda holds the spool by reference, so the spool has to outlive the feed.
        RecordFeed<Line> feed(lines.report, c.lines, [&](Line& l) { return spool.read(l); });
        BatchDriver driver(feed, 25);
        while (driver.tick().more) {
        }
        Document doc = lines.report.finish();

        EXPECT_EQ(driver.outcome(), RunOutcome::Completed) << c.lines << " lines";
        EXPECT_EQ(driver.ticks(), c.ticks) << c.lines << " lines";
        EXPECT_EQ(driver.text(), "100% Completed") << c.lines << " lines";
        EXPECT_EQ(doc.pageCount(), c.pages) << c.lines << " lines";
        EXPECT_EQ(textsIn(doc), c.lines);
    }
}

struct CancelAfter : ProgressSink {
    int batches;
    std::vector<std::string> shown;
    explicit CancelAfter(int n) : batches(n) {}
    void showProgress(int, const std::string& text) override { shown.push_back(text); }
    // Counts the times it is asked: with 2 it answers no, then yes. It is asked after a batch has
    // been shown, so two batches of 25 are printed and kept.
    bool cancelRequested() override { return --batches <= 0; }
};

TEST(Progress, CancelStopsBetweenBatches)
{
    LineReport lines;
    Spool spool{100};
    RecordFeed<Line> feed(lines.report, 100, [&](Line& l) { return spool.read(l); });
    CancelAfter sink(2);

    EXPECT_EQ(runInBatches(feed, 25, sink), RunOutcome::Cancelled);
    EXPECT_EQ(sink.shown, (std::vector<std::string>{" 25% Completed", " 50% Completed"}));
    EXPECT_EQ(textsIn(lines.report.finish()), 50u);
}

TEST(Progress, TheTextChangesOnlyWithTheWholePercentage)
{
    LineReport lines;
    Spool spool{1000};
    RecordFeed<Line> feed(lines.report, 1000, [&](Line& l) { return spool.read(l); });
    BatchDriver driver(feed, 3);
    int changes = 0;
    // 1000 records in threes take 334 ticks. The text starts at 0 % and a tick adds at most one
    // percent, so it changes 100 times on the way to 100 %.
    while (!driver.over())
        if (driver.tick().percentChanged) ++changes;
    EXPECT_EQ(changes, 100);  // 3 records are 0.3 %: some ticks leave the text alone
    driver.cancel();
    EXPECT_EQ(driver.outcome(), RunOutcome::Completed) << "Cancel after the end changes nothing";
}

TEST(Progress, AFailedReadEndsTheRunWithWhatWasPrinted)
{
    LineReport lines;
    Spool spool{100, 10};
    RecordFeed<Line> feed(lines.report, 100, [&](Line& l) { return spool.read(l); });
    BatchDriver driver(feed, 25);
    EXPECT_FALSE(driver.tick().more);
    EXPECT_EQ(driver.outcome(), RunOutcome::Failed);
    // The failure falls inside the first batch, and the nine records before it stay in the
    // document.
    EXPECT_EQ(textsIn(lines.report.finish()), 9u);
}

// A run whose count takes in records it never reaches: complete, short of 100 %, or at 100 %
// when it was not told so.
TEST(Progress, ARunThatEndsAsCountedStopsBelowAHundred)
{
    struct ShortRun : ReportRun {
        bool endsAsCounted;
        explicit ShortRun(bool e) : endsAsCounted(e) {}
        BatchProgress printBatch(std::size_t) override
        {
            return {.done = 2, .total = 3, .finished = true, .endsAsCounted = endsAsCounted};
        }
    };
    // 2 of 3 is 66.7 %, rounded down to 66. That figure stays only when the run says it ends as
    // counted; otherwise finishing sets the text to 100 %. The outcome is Completed both ways.
    for (bool counted : {true, false}) {
        ShortRun run(counted);
        BatchDriver driver(run, 25);
        driver.tick();
        EXPECT_EQ(driver.outcome(), RunOutcome::Completed);
        EXPECT_EQ(driver.text(), counted ? " 66% Completed" : "100% Completed");
    }
}

}  // namespace
}  // namespace print
