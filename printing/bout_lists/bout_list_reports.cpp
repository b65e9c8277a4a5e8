#include "printing/bout_lists/bout_list_reports.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/report_run.h"
#include "print/record_feed.h"
#include "print/report.h"
#include "text/utf8.h"

#include <algorithm>
#include <string>

namespace printing {
namespace {

using core::App;

constexpr std::size_t linesPerTick = 25;
// Six lines to the inch: a 10-point fixed-pitch line fits without clipping.
constexpr print::Mils lineHeight = 167;

struct SpoolLine {
    std::string group;
    std::string text;
};

print::ReadResult ReadSpoolLine(App& app, SpoolLine& line)
{
    const int code = app.ShowBrackets.next();
    if (code == kf::Ok) {
        line = {app.ShowBrackets.rec.WTCLASS.str(), app.ShowBrackets.rec.BIG_LINE.str()};
        return print::ReadResult::Record;
    }
    if (code != kf::NoRecord) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, "ShowBrackets");
    }
    // A failed read ends the lines as their end would: what was read before it still prints.
    return print::ReadResult::End;
}

// The spool through the report, then the preview.
void PrintSpool(App& app, print::Report<SpoolLine>& report)
{
    core::Handshake call(app);
    core::FileUse misc(app, app.Misc);
    core::FileUse spool(app, app.ShowBrackets);
    app.ShowBrackets.send("QUICKSCAN=on");  // a read-ahead hint: nothing depends on its outcome
    const std::size_t total = std::size_t(std::max(0LL, app.ShowBrackets.records()));
    print::RecordFeed<SpoolLine> feed(report, total, [&app](SpoolLine& line) { return ReadSpoolLine(app, line); });
    const bool complete = core::RunReportBatches(app, feed, linesPerTick, [&] {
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

std::string prefix(const std::string& s, std::size_t n) { return std::string(text::prefix(s, n)); }

// MIS:NAME, MIS:DATE and the title, centred on a header band 6 in wide.
void LayOutHead(App& app, print::Report<SpoolLine>& report, print::Rect area, print::Mils dateTop,
                print::Mils titleTop, const char* title, print::Font titleFont)
{
    print::Band<SpoolLine>& header = report.pageHeader(area);
    header.text({0, 0, area.width, 208}, print::bold(print::serif(12)), print::Align::Centre,
                prefix(app.Misc.rec.NAME.str(), 60));
    header.text({0, dateTop, area.width, 208}, print::serif(12), print::Align::Centre, prefix(app.Misc.rec.DATE.str(), 30));
    header.text({0, titleTop, area.width, 208}, titleFont, print::Align::Centre, title);
}

void PrintGroupedReport(App& app, const char* title, print::Font titleFont)
{
    print::Report<SpoolLine> report({print::letterPortrait, {1000, 1750, 6000, 8250}}, title);
    LayOutHead(app, report, {1000, 1000, 6000, 750}, 271, 469, title, titleFont);
    report.groupOn([](const SpoolLine& l) { return l.group; })
        .header(240)
        .text({73, 16, 5781, 208}, print::bold(print::sans(12)), print::Align::Left,
              [](const SpoolLine& l) { return prefix(l.group, 40); });
    report.detail(lineHeight).text({73, 0, 5781, lineHeight}, print::fixed(10), print::Align::Left,
                                   [](const SpoolLine& l) { return prefix(l.text, 80); });
    PrintSpool(app, report);
}

}  // namespace

void PrintBoutListReport(App& app)
{
    print::Report<SpoolLine> report({print::letterPortrait, {1000, 2000, 6000, 8000}}, "Bout List");
    LayOutHead(app, report, {1000, 1000, 6000, 1000}, 219, 448, "Bout List", print::bold(print::sans(12)));
    report.detail(lineHeight).text({208, 0, 5708, lineHeight}, print::fixed(10), print::Align::Left,
                                   [](const SpoolLine& l) { return prefix(l.text, 100); });
    PrintSpool(app, report);
}

void PrintFirstRoundBoutsReport(App& app)
{
    PrintGroupedReport(app, "First Round Bouts", print::bold(print::serif(12)));
}

void PrintFinalRoundBoutsReport(App& app)
{
    PrintGroupedReport(app, "Final Round Bouts", print::bold(print::sans(12)));
}

}  // namespace printing
