/*
 * Lays out the spooled result lines on letter pages, under a header with the tournament and the
 * round. Rounds and classes are told apart by fields that the stored lines carry, PAGEBREAK and
 * LINE(9), with the class group nested inside the round group.
 */
#include "reports/results_by_round/results_by_round.h"

#include "core/output/family_report.h"
#include "text/utf8.h"

namespace reports {

void PrintResultsByRoundReport(core::App& app)
{
    using Line = records::ShowBrackets;
    using print::Align;
    // Measures are thousandths of an inch: 750 on either side of the 7000 wide body makes 8500.
    // The body starts at 1750, below the header's end at 500 + 1150 = 1650.
    core::SpoolReport report({print::letterPortrait, {750, 1750, 7000, 8750}}, "Results by Round");
    const records::Misc& m = app.Misc.rec;
    print::Band<Line>& header = report.pageHeader({750, 500, 7000, 1150});
    header.text({0, 0, 7000, 208}, print::bold(print::serif(12)), Align::Centre, std::string(text::prefix(m.NAME.str(), 60)));
    header.text({0, 219, 7000, 208}, print::serif(12), Align::Centre, std::string(text::prefix(m.LOCATION.str(), 40)));
    header.text({0, 438, 7000, 208}, print::serif(12), Align::Centre, std::string(text::prefix(m.DATE.str(), 30)));
    header.text({0, 800, 7000, 180}, print::bold(print::serif(10)), Align::Left,
                [](const Line& l) { return std::string(text::prefix(l.LINE(1).str(), 40)); });

    // Every round starts a page; a weight class with lines has its heading.
    report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); }).footer(0).pageAfter();
    report.groupOn([](const Line& l) { return l.LINE(9).str(); })
        .header(220)
        .text({0, 30, 7000, 170}, print::bold(print::sans(9)), Align::Left,
              [](const Line& l) { return std::string(text::prefix(l.LINE(9).str(), 30)); });
    report.detail(160).text({150, 0, 6850, 160}, print::sans(9), Align::Left, [](const Line& l) { return l.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
