// Running a report in batches behind a progress window, so that Cancel works.
//
// A report run prints a batch of records at a time (ReportRun). A BatchDriver steps it:
// the progress window calls tick() on every timer tick and cancel() from its Cancel
// button, and shows text() ("  7% Completed") whenever a tick says the percentage
// changed. Without a window, runInBatches() does the same in a loop:
//
//   print::RecordFeed<Line> feed(report, lineCount, readNextLine);   // record_feed.h
//   print::BatchDriver driver(feed, 25);
//   // in the window: on each timer tick
//   //   if (driver.tick().percentChanged) window.setText(driver.text());
//   //   if (driver.over()) close the window;
//   if (driver.outcome() == print::RunOutcome::Completed) preview(report.finish());
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace print {

// Captions of the progress window: a report for the preview, a report straight to the printer.
inline constexpr std::string_view generatingReportCaption = "Generating Report";
inline constexpr std::string_view printingReportCaption = "Printing Report";

// Whole percentage done, at most 100; a run with nothing to count is 100 % done.
int progressPercent(std::size_t done, std::size_t total);
// The progress window's text: the percentage in three positions, then "% Completed".
std::string progressText(int percent);

struct BatchProgress {
    std::size_t done = 0;   // records printed so far
    std::size_t total = 0;  // records expected in all (0 when unknown)
    bool finished = false;  // no record is left (or reading failed)
    bool failed = false;    // reading stopped on an error, already reported to the user
    // The total counts records the run never reaches (a count of the whole file, read in a key
    // that leaves some out): the percentage at the end stays what was done of it, below 100.
    bool endsAsCounted = false;
};

// A report that prints its records a batch at a time.
class ReportRun {
public:
    virtual ~ReportRun() = default;
    // Prints up to `count` records.
    virtual BatchProgress printBatch(std::size_t count) = 0;
};

enum class RunOutcome { Running, Completed, Cancelled, Failed };

class BatchDriver {
public:
    BatchDriver(ReportRun& run, std::size_t recordsPerTick);

    struct Tick {
        bool more = false;            // false once the run is over
        bool percentChanged = false;  // show text() again
    };
    // One timer tick: prints the next batch (nothing once the run is over).
    Tick tick();
    // The Cancel button: nothing more is printed.
    void cancel();

    bool over() const { return outcome_ != RunOutcome::Running; }
    RunOutcome outcome() const { return outcome_; }
    int percent() const { return percent_; }
    std::string text() const { return progressText(percent_); }
    std::size_t ticks() const { return ticks_; }

private:
    ReportRun& run_;
    std::size_t perTick_;
    RunOutcome outcome_ = RunOutcome::Running;
    int percent_ = 0;
    std::size_t ticks_ = 0;
};

// What runInBatches tells and asks while it runs (a progress window, or a test).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Called when the whole percentage changes.
    virtual void showProgress(int percent, const std::string& text) = 0;
    // Asked after every batch.
    virtual bool cancelRequested() = 0;
};

// Runs a report to its end, or until the sink asks to cancel.
RunOutcome runInBatches(ReportRun& run, std::size_t recordsPerTick, ProgressSink& sink);

}  // namespace print
