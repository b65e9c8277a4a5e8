/*
 * Lays out the spooled list lines as letter pages and sends them to the preview. The public
 * functions choose title, font and layout, LayOutHead builds the page head and PrintSpool runs the
 * report. Bands have to be laid out before PrintSpool, which is therefore the last call.
 */
#include "printing/bout_lists/bout_list_reports.h"

#include "core/app/open_data_file.h"
#include "core/output/family_report.h"
#include "text/utf8.h"

#include <algorithm>
#include <string>

namespace printing {
namespace {

using core::App;

// Six lines to the inch: a 10-point fixed-pitch line fits without clipping.
constexpr print::Mils kBoutListLineHeight = 167;

using SpoolLine = records::ShowBrackets;

// The spool through the report and the preview, the tournament's file held meanwhile.
void PrintSpool(App& app, core::SpoolReport& report)
{
    core::FileUse misc(app, app.Misc);
    core::PrintFamilyReport(app, report);
}

// Returns an owned string because callers pass temporaries such as l.WTCLASS.str(), which a view
// would outlive.
std::string prefix(const std::string& s, std::size_t n) { return std::string(text::prefix(s, n)); }

// MIS:NAME, MIS:DATE and the title, centred on a header band 6 in wide.
void LayOutHead(App& app, core::SpoolReport& report, print::Rect area, print::Mils dateTop,
                print::Mils titleTop, const char* title, print::Font titleFont)
{
    // Positions are in thousandths of an inch from the band's top. With a title at 469 and rows
    // 208 high the head ends at 677, inside the 750 of the grouped reports.
    print::Band<SpoolLine>& header = report.pageHeader(area);
    header.text({0, 0, area.width, 208}, print::bold(print::serif(12)), print::Align::Centre,
                prefix(app.Misc.rec.NAME.str(), 60));
    header.text({0, dateTop, area.width, 208}, print::serif(12), print::Align::Centre, prefix(app.Misc.rec.DATE.str(), 30));
    header.text({0, titleTop, area.width, 208}, titleFont, print::Align::Centre, title);
}

void PrintGroupedReport(App& app, const char* title, print::Font titleFont)
{
    // The head band runs from 1000 to 1750, where the body begins; the body's 8250 end at 10000,
    // an inch above the foot of an 11-inch page.
    core::SpoolReport report({print::letterPortrait, {1000, 1750, 6000, 8250}}, title);
    LayOutHead(app, report, {1000, 1000, 6000, 750}, 271, 469, title, titleFont);
    report.groupOn([](const SpoolLine& l) { return l.WTCLASS.str(); })
        .header(240)
        .text({73, 16, 5781, 208}, print::bold(print::sans(12)), print::Align::Left,
              [](const SpoolLine& l) { return prefix(l.WTCLASS.str(), 40); });
    report.detail(kBoutListLineHeight).text({73, 0, 5781, kBoutListLineHeight}, print::fixed(10), print::Align::Left,
                                   [](const SpoolLine& l) { return prefix(l.BIG_LINE.str(), 80); });
    PrintSpool(app, report);
}

}  // namespace

void PrintBoutListReport(App& app)
{
    core::SpoolReport report({print::letterPortrait, {1000, 2000, 6000, 8000}}, "Bout List");
    LayOutHead(app, report, {1000, 1000, 6000, 1000}, 219, 448, "Bout List", print::bold(print::sans(12)));
    // The body of 8000 holds 47 whole lines of 167 (7849), enough for 15 bouts of three lines.
    report.detail(kBoutListLineHeight).text({208, 0, 5708, kBoutListLineHeight}, print::fixed(10), print::Align::Left,
                                   [](const SpoolLine& l) { return prefix(l.BIG_LINE.str(), 100); });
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
