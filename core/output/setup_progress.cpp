/*
 * Counts steps against an expected total and redraws the bar only when the whole percentage
 * changes; group() sets that total, so it comes before step().
 */
#include "core/output/setup_progress.h"

#include "print/report_progress.h"

#include <algorithm>

namespace core {

SetupProgress::SetupProgress(App& app, std::string caption)
    : window_(app.rt, std::move(caption), "", ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 15})
{
    window_.open();
}

void SetupProgress::group(std::string text, long expected)
{
    window_.setText(std::move(text));
    done_ = 0;
    expected_ = std::max(0L, expected);
    // No percentage equals -1, so show() draws the new group even when its percentage matches the
    // last one.
    shown_ = -1;
    show();
}

void SetupProgress::step()
{
    ++done_;
    show();
}

void SetupProgress::show()
{
    const int percent = print::progressPercent(std::size_t(std::min(done_, expected_)), std::size_t(expected_));
    if (percent == shown_) return;
    shown_ = percent;
    window_.setPercent(percent);
    window_.display();
}

}  // namespace core
