/*
 * Lays out the printed "All Finals" report over the spooled lines: a centred three-line heading on
 * the pages, then the lines in groups under their section titles.
 */
#include "reports/final_matches/print_final_round_matches.h"

#include "core/app/open_data_file.h"
#include "core/output/family_report.h"
#include "text/utf8.h"

namespace reports {

void PrintAllFinalsReport(core::App& app)
{
    using print::Align;
    using Line = records::ShowBrackets;
    core::FileUse team(app, app.Team);
    core::SpoolReport report({print::letterPortrait, {1000, 1750, 6000, 8250}}, "All Finals");
    // The band starts at 1000 and is 750 high, so it ends at 1750, where the detail area begins. A
    // taller heading needs that area moved down.
    auto& header = report.pageHeader({1000, 1000, 6000, 750});
    header.text({0, 0, 6000, 208}, print::bold(print::serif(12)), Align::Centre,
                std::string(text::prefix(app.Misc.rec.NAME.view(), 60)));
    header.text({0, 229, 6000, 208}, print::serif(12), Align::Centre,
                std::string(text::prefix(app.Misc.rec.DATE.view(), 30)));
    header.text({0, 458, 6000, 208}, print::bold(print::serif(12)), Align::Centre, "All Finals");
    // A group lasts as long as PAGEBREAK keeps its value from line to line.
    auto& section = report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); });
    // The title is read from LINE(9), which WriteSection fills for the printer.
    section.header(240).text({73, 21, 5854, 208}, print::bold(print::sans(10)), Align::Left,
                             [](const Line& l) { return l.LINE(9).str(); });
    section.footer(120);  // the small gap that closes a section
    report.detail(200).text({208, 0, 5792, 200}, print::sans(9), Align::Left,
                            [](const Line& l) { return l.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
