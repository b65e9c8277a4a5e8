#include "reports/results_by_round/results_by_round.h"

#include "reports/spool_report.h"
#include "text/utf8.h"

namespace reports {

void PrintResultsByRoundReport(core::App& app)
{
    using print::Align;
    print::Report<SpoolLine> report({print::letterPortrait, {750, 1750, 7000, 8750}}, "Results by Round");
    const records::Misc& m = app.Misc.rec;
    print::Band<SpoolLine>& header = report.pageHeader({750, 500, 7000, 1150});
    header.text({0, 0, 7000, 208}, print::bold(print::serif(12)), Align::Centre, std::string(text::prefix(m.NAME.str(), 60)));
    header.text({0, 219, 7000, 208}, print::serif(12), Align::Centre, std::string(text::prefix(m.LOCATION.str(), 40)));
    header.text({0, 438, 7000, 208}, print::serif(12), Align::Centre, std::string(text::prefix(m.DATE.str(), 30)));
    header.text({0, 800, 7000, 180}, print::bold(print::serif(10)), Align::Left,
                [](const SpoolLine& l) { return std::string(text::prefix(l.line[1], 40)); });

    report.groupOn([](const SpoolLine& l) { return std::to_string(l.group); }).footer(0).pageAfter();
    report.groupOn([](const SpoolLine& l) { return l.line[9]; })
        .header(220)
        .text({0, 30, 7000, 170}, print::bold(print::sans(9)), Align::Left,
              [](const SpoolLine& l) { return std::string(text::prefix(l.line[9], 30)); });
    report.detail(160).text({150, 0, 6850, 160}, print::sans(9), Align::Left, [](const SpoolLine& l) { return l.text; });
    PrintSpoolReport(app, report);
}

}  // namespace reports
