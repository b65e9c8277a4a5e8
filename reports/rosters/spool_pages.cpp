/*
 * Feeds the ShowBrackets spool into a report in batches and previews the finished pages.
 * PrintSpoolPages sets the reading order at the start of the run, then ReadSpoolLine delivers one
 * record per call until the end or an error. LayOutTourneyHeading fills the page header from the
 * Misc buffer, and a report calls it while laying out its bands, before the run.
 */
#include "reports/rosters/spool_pages.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "print/record_feed.h"
#include "text/utf8.h"

#include <algorithm>

namespace reports {
namespace {

using core::App;

print::ReadResult ReadSpoolLine(App& app, SpoolLine& line)
{
    const int code = app.ShowBrackets.next();
    if (code == kf::Ok) {
        const records::ShowBrackets& r = app.ShowBrackets.rec;
        // The text is copied out because the next read reuses the record buffer.
        line = {r.PAGEBREAK, r.LINE(1).str(), r.BIG_LINE.str()};
        return print::ReadResult::Record;
    }
    if (code != kf::NoRecord) {
        // The error is saved before the message is shown, so that the message can report this
        // failure.
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, "ShowBrackets");
    }
    // A failed read ends the lines as their end would: what was read before it still prints.
    return print::ReadResult::End;
}

}  // namespace

void PrintSpoolPages(App& app, print::Report<SpoolLine>& report, std::size_t perTick)
{
    core::Handshake call(app);
    core::FileUse spool(app, app.ShowBrackets);
    app.ShowBrackets.send("QUICKSCAN=on");  // a read-ahead hint: nothing depends on its outcome
    // A negative record count would turn into a huge unsigned total, so it is raised to zero.
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    print::RecordFeed<SpoolLine> feed(report, total, [&app](SpoolLine& line) { return ReadSpoolLine(app, line); });
    const bool complete = core::RunReportBatches(app, feed, perTick, [&] {
        if (app.ShowBrackets.set(records::SHO_SHOWKEY) != kf::Ok) {
            // Without its key the spool still prints, in the order its lines were added.
            core::SaveFileError(app);
            core::ShowStandardMessagePlain(app, 36);
            // Without a key argument the file is read from its start in record order.
            app.ShowBrackets.set();
        }
        return true;
    });
    // Switched off before the early returns below, so a run that did not complete does not leave
    // the hint on.
    app.ShowBrackets.send("QUICKSCAN=off");
    if (!complete) return;
    const print::Document pages = report.finish();
    if (pages.empty()) return;
    // Set just before the preview, so the returns above leave the response as the handshake began
    // it.
    call.response = core::RequestCompleted;
    core::PreviewAndPrint(app, pages);
}

void LayOutTourneyHeading(App& app, print::Band<SpoolLine>& header, const HeadingPlaces& places)
{
    const records::Misc& m = app.Misc.rec;
    header.text(places.name, print::bold(print::serif(12)), print::Align::Centre,
                std::string(text::prefix(m.NAME.view(), 60)));
    header.text(places.location, print::serif(12), print::Align::Centre, m.LOCATION.str());
    header.text(places.date, print::serif(12), print::Align::Centre, std::string(text::prefix(m.DATE.view(), 30)));
}

}  // namespace reports
