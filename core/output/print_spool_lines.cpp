#include "core/output/print_spool_lines.h"

#include "core/output/report_run.h"

#include "print/report.h"
#include "print/report_progress.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"

#include <string>

namespace core {
namespace {

constexpr std::size_t linesPerTick = 25;

// The report page: a body 6 in wide and 8.75 in high, 1 in from the paper's left and top
// edges, lines one sixth of an inch high in a 10-point serif.
const print::PageFrame spoolPage{print::letterPortrait, {print::inches(1), print::inches(1), print::inches(6), print::inches(8.75)}};
constexpr print::Mils lineHeight = print::inches(1.0 / 6);

struct SpoolLine {
    std::string text;
};

// Reads ShowBrackets in key order, one record ahead of the report: a batch prints the record
// in hand, then reads the next. Progress counts the records read.
class SpoolRun final : public print::ReportRun {
public:
    SpoolRun(App& app, print::Report<SpoolLine>& report, std::size_t total) : app_(app), report_(report), total_(total) {}

    // The first record; false when there is none (or reading failed).
    bool readFirst()
    {
        readNext();
        return !finished_;
    }

    print::BatchProgress printBatch(std::size_t count) override
    {
        for (std::size_t i = 0; i < count && !finished_; ++i) {
            report_.print(SpoolLine{app_.ShowBrackets.rec.BIG_LINE.str()});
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
        } else {
            finished_ = true;
            if (code != kf::NoRecord) {
                failed_ = true;
                ShowStandardMessageFor(app_, 35, "ShowBrackets");
            }
        }
    }

    App& app_;
    print::Report<SpoolLine>& report_;
    std::size_t total_;
    std::size_t read_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

// Reads the spool behind the progress window; true when every line was printed.
bool RunSpoolReport(App& app, print::Report<SpoolLine>& report)
{
    SpoolRun run(app, report, std::size_t(std::max(0LL, app.ShowBrackets.records())));
    return RunReportBatches(app, run, linesPerTick, [&] {
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            ShowStandardMessagePlain(app, 36);
            return false;
        }
        return run.readFirst();
    });
}

}  // namespace

void PrintSpoolLines(App& app)
{
    FileUse use(app, app.ShowBrackets);
    print::Report<SpoolLine> report(spoolPage, "Report");
    report.detail(lineHeight).text({0, 0, spoolPage.body.width, lineHeight}, print::serif(10), print::Align::Left,
                                   [](const SpoolLine& line) { return line.text; });

    app.ShowBrackets.send("QUICKSCAN=on");  // a read-ahead hint: nothing depends on its outcome
    const bool complete = RunSpoolReport(app, report);
    app.ShowBrackets.send("QUICKSCAN=off");

    if (complete) {
        PreviewAndPrint(app, report.finish());
    }
    app.ResponseCode = complete ? RequestCompleted : RequestCancelled;
}

}  // namespace core
