#include "core/output/family_report.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"

#include <algorithm>

namespace core {
namespace {

// Reads the spool one record ahead of the report: a batch prints the record in hand, then
// reads the next. Progress counts the records read.
class SpoolFeed final : public print::ReportRun {
public:
    SpoolFeed(App& app, SpoolReport& report, std::size_t total) : app_(app), report_(report), total_(total) {}

    // The first record; false when there is none or the read failed.
    bool readFirst()
    {
        readNext();
        return !finished_;
    }

    print::BatchProgress printBatch(std::size_t count) override
    {
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            report_.print(app_.ShowBrackets.rec);
            readNext();
        }
        return {read_, total_, finished_, failed_};
    }

private:
    void readNext()
    {
        const int code = app_.ShowBrackets.next();
        if (code == kf::Ok) {
            ++read_;
            return;
        }
        finished_ = true;
        if (code == kf::NoRecord) return;
        // Half a list is no list: the user is told, and nothing is previewed.
        failed_ = true;
        ShowRetrievalError(app_, "ShowBrackets");
    }

    App& app_;
    SpoolReport& report_;
    std::size_t total_;
    std::size_t read_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace

void PrintFamilyReport(App& app, SpoolReport& report, const FamilyReportRun& run)
{
    Handshake call(app);
    FileUse spool(app, app.ShowBrackets);
    static_cast<void>(app.ShowBrackets.send("QUICKSCAN=on"));  // a read-ahead hint: nothing depends on its outcome
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    SpoolFeed feed(app, report, total);
    const bool complete = RunReportBatches(app, feed, std::max<std::size_t>(1, run.perTick), [&] {
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            SaveFileError(app);
            ShowStandardMessagePlain(app, 36);
            return false;
        }
        return feed.readFirst();
    });
    static_cast<void>(app.ShowBrackets.send("QUICKSCAN=off"));
    if (!complete) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    call.response = RequestCompleted;
    PreviewAndPrint(app, pages);
}

}  // namespace core
