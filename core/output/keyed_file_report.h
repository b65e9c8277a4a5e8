// Every record of one data file, in the order of one of its keys, fed to a report behind the
// "Generating Report" window and its pages shown in the print preview: the import lists and
// the roster program's lists.
#pragma once

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/report_run.h"
#include "print/report.h"
#include "print/report_progress.h"

#include <algorithm>
#include <cstddef>

namespace core {

// Reads the file in key order one record ahead of the report: the first record once the
// progress window is open, then a batch prints the record in hand and reads the next. The
// percentage counts the records read of those in the file, which a key that leaves records
// out never reaches.
template <class R>
class KeyedFileFeed final : public print::ReportRun {
public:
    KeyedFileFeed(App& app, DataFile<R>& file, print::Report<R>& report)
        : app_(app), file_(file), report_(report), total_(std::size_t(std::max(0LL, file.records())))
    {
    }

    // False when there is no first record, or it could not be read.
    bool readFirst()
    {
        readNext();
        return !finished_;
    }

    print::BatchProgress printBatch(std::size_t count) override
    {
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            const R record = file_.rec;
            report_.print(record);
            readNext();
        }
        return {.done = read_, .total = total_, .finished = finished_, .endsAsCounted = true};
    }

private:
    void readNext()
    {
        const int code = file_.next();
        if (code == kf::Ok) {
            ++read_;
            return;
        }
        finished_ = true;
        // A failed read ends the report there, as the end of the file would: the pages so far print.
        if (code != kf::NoRecord) {
            ShowRetrievalError(app_, file_.label());
        }
    }

    App& app_;
    DataFile<R>& file_;
    print::Report<R>& report_;
    std::size_t total_;
    std::size_t read_ = 0;
    bool finished_ = false;
};

// The file (open) through the report in the order of `key`, `perTick` records a timer tick, then
// the preview. True when there were pages and the preview showed them; a file that cannot be
// put in key order is reported (message 36) and prints nothing.
template <class R>
bool PrintFileInKeyOrder(App& app, DataFile<R>& file, const kf::KeyDecl& key, print::Report<R>& report,
                         std::size_t perTick)
{
    KeyedFileFeed<R> run(app, file, report);
    static_cast<void>(file.send("QUICKSCAN=on"));  // a read-ahead hint: nothing depends on its outcome
    const bool completed = RunReportBatches(app, run, perTick, [&] {
        file.clearBuffer();
        if (file.set(key) != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessagePlain(app, 36);
            return false;
        }
        return run.readFirst();
    });
    static_cast<void>(file.send("QUICKSCAN=off"));
    if (!completed) return false;
    const print::Document pages = report.finish();
    if (pages.empty()) return false;
    PreviewAndPrint(app, pages);
    return true;
}

}  // namespace core
