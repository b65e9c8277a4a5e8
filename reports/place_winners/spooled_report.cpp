#include "reports/place_winners/spooled_report.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "print/record_feed.h"

#include <algorithm>

namespace reports {

void PrintSpooledReport(core::App& app, print::Report<SpooledLine>& report, int headingEntry, std::size_t perTick)
{
    core::Handshake call(app);
    core::FileUse misc(app, app.Misc);
    core::FileUse spool(app, app.ShowBrackets);
    app.ShowBrackets.send("QUICKSCAN=on");  // a read-ahead hint: nothing depends on its outcome
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    const auto read = [&](SpooledLine& line) {
        const int code = app.ShowBrackets.next();
        if (code == kf::Ok) {
            const records::ShowBrackets& r = app.ShowBrackets.rec;
            line = {std::to_string(r.PAGEBREAK), r.LINE(headingEntry).str(), r.BIG_LINE.str()};
            return print::ReadResult::Record;
        }
        if (code != kf::NoRecord) {
            core::SaveFileError(app);
            core::ShowStandardMessageFor(app, 35, "ShowBrackets");
        }
        // A failed read ends the lines as their end would: what was read before it still prints.
        return print::ReadResult::End;
    };
    print::RecordFeed<SpooledLine> feed(report, total, read);
    const bool complete = core::RunReportBatches(app, feed, perTick, [&] {
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            // Without its key the spool still prints, in the order its lines were added.
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            app.ShowBrackets.set();
        }
        return true;
    });
    app.ShowBrackets.send("QUICKSCAN=off");
    if (!complete) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, pages);
}

}  // namespace reports
