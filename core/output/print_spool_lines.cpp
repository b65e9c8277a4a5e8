#include "core/output/print_spool_lines.h"

#include "core/output/family_report.h"

namespace core {
namespace {

// The report page: a body 6 in wide and 8.75 in high, 1 in from the paper's left and top
// edges, lines one sixth of an inch high in a 10-point serif.
const print::PageFrame spoolPage{print::letterPortrait, {print::inches(1), print::inches(1), print::inches(6), print::inches(8.75)}};
constexpr print::Mils lineHeight = print::inches(1.0 / 6);

}  // namespace

void PrintSpoolLines(App& app)
{
    SpoolReport report(spoolPage, "Report");
    report.detail(lineHeight).text({0, 0, spoolPage.body.width, lineHeight}, print::serif(10), print::Align::Left,
                                   [](const records::ShowBrackets& line) { return line.BIG_LINE.str(); });
    PrintFamilyReport(app, report);
}

}  // namespace core
