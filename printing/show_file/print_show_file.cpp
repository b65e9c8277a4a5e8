#include "printing/show_file/print_show_file.h"

#include "print/record_feed.h"
#include "print/report.h"
#include "print/report_progress.h"
#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"

#include <algorithm>
#include <string>

namespace printing {
namespace {

using core::App;

constexpr std::size_t kShowFileLinesPerTick = 25;

// Letter portrait; the lines run down a body 6 in wide and 7.5 in high below the header.
const print::PageFrame showFilePage{print::letterPortrait, {1000, 2000, 6000, 7500}};
const print::Rect headerArea{1000, 1000, 6000, 750};
constexpr print::Mils kShowFileLineHeight = 167;

struct ShowLine {
    std::string label;
    std::string value;
};

void LayOutShowFile(print::Report<ShowLine>& report, const std::string& name, const std::string& date)
{
    print::Band<ShowLine>& header = report.pageHeader(headerArea);
    header.text({281, 52, 5448, 208}, print::bold(print::serif(12)), print::Align::Centre, name);
    header.text({1406, 333, 3198, 208}, print::serif(12), print::Align::Centre, date);

    // A fixed-pitch face draws the line characters a label may carry; the value column starts
    // at the same place on every line.
    print::Band<ShowLine>& line = report.detail(kShowFileLineHeight);
    line.text({146, 21, 2094, 146}, print::fixed(10), print::Align::Left, [](const ShowLine& l) { return l.label; });
    line.text({2219, 21, 3427, 146}, print::fixed(10), print::Align::Left, [](const ShowLine& l) { return l.value; });
}

// The spool in key order. A failed read is reported and ends the lines there, as their end
// would: what was read before it still prints.
print::ReadResult ReadShowLine(App& app, ShowLine& line)
{
    const int code = app.ShowBrackets.next();
    if (code == kf::Ok) {
        line = {app.ShowBrackets.rec.LINE(1).str(), app.ShowBrackets.rec.LINE(2).str()};
        return print::ReadResult::Record;
    }
    if (code != kf::NoRecord) {
        core::ShowRetrievalError(app, "ShowBrackets");
    }
    return print::ReadResult::End;
}

// Reads the spool into the report behind the progress window; false when it was cancelled.
bool RunShowFileReport(App& app, print::Report<ShowLine>& report)
{
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    print::RecordFeed<ShowLine> feed(report, total, [&app](ShowLine& line) { return ReadShowLine(app, line); });
    return core::RunReportBatches(app, feed, kShowFileLinesPerTick, [&] {
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            // Without its key the spool still prints, in the order its lines were added.
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            static_cast<void>(app.ShowBrackets.set());  // the feed's reads report a file they cannot walk
        }
        return true;
    });
}

}  // namespace

void PrintShowFile(App& app)
{
    core::Handshake call(app);
    core::FileUse misc(app, app.Misc);
    core::FileUse spool(app, app.ShowBrackets);

    print::Report<ShowLine> report(showFilePage, "Report");
    LayOutShowFile(report, app.Misc.rec.NAME.str(), app.Misc.rec.DATE.str());
    if (!RunShowFileReport(app, report)) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, pages);
}

}  // namespace printing
