/*
 * Steps a report run batch by batch, turning its counts into a percentage and its end into an
 * outcome. Once the outcome leaves Running it stays as it is.
 */
#include "print/report_progress.h"

#include <algorithm>
#include <cstdio>

namespace print {

int progressPercent(std::size_t done, std::size_t total)
{
    if (total == 0) return 100;
    // Rounds down, so 199 of 200 is 99; the cap covers a run that passes its count.
    return static_cast<int>(std::min<std::size_t>(100, done * 100 / total));
}

std::string progressText(int percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%3d%% Completed", percent);
    return text;
}

BatchDriver::BatchDriver(ReportRun& run, std::size_t recordsPerTick)
    : run_(run), perTick_(std::max<std::size_t>(1, recordsPerTick))
{
}

BatchDriver::Tick BatchDriver::tick()
{
    if (over()) return {};
    ++ticks_;
    BatchProgress progress = run_.printBatch(perTick_);
    // A run that ends at 40 of an expected 50 shows 100, or 80 when endsAsCounted is set.
    const bool whole = progress.finished && !progress.failed && !progress.endsAsCounted;
    int percent = whole ? 100 : progressPercent(progress.done, progress.total);
    // progressPercent() gives 100 for an unknown total, too early while records remain.
    if (progress.total == 0 && !progress.finished) percent = 0;
    bool changed = percent != percent_;
    percent_ = percent;
    if (progress.finished) outcome_ = progress.failed ? RunOutcome::Failed : RunOutcome::Completed;
    return {!over(), changed};
}

void BatchDriver::cancel()
{
    if (!over()) outcome_ = RunOutcome::Cancelled;
}

RunOutcome runInBatches(ReportRun& run, std::size_t recordsPerTick, ProgressSink& sink)
{
    BatchDriver driver(run, recordsPerTick);
    while (!driver.over()) {
        if (driver.tick().percentChanged) sink.showProgress(driver.percent(), driver.text());
        if (!driver.over() && sink.cancelRequested()) driver.cancel();
    }
    return driver.outcome();
}

}  // namespace print
