#include "reports/place_winners/print_place_winners.h"

#include "reports/place_winners/spooled_report.h"
#include "text/utf8.h"

namespace reports {

void PrintPlaceWinnersReport(core::App& app)
{
    using print::Align;
    print::Report<SpooledLine> report({print::letterPortrait, {1000, 1750, 6000, 8250}}, "Place Winners");
    auto& header = report.pageHeader({1000, 1000, 6000, 750});
    header.text({302, 0, 5406, 208}, print::bold(print::serif(12)), Align::Centre,
                std::string(text::prefix(app.Misc.rec.NAME.view(), 60)));
    header.text({1500, 229, 3000, 208}, print::serif(12), Align::Centre,
                std::string(text::prefix(app.Misc.rec.DATE.view(), 30)));
    header.text({2313, 427, 1385, 208}, print::bold(print::serif(12)), Align::Centre, "Place Winners");
    report.pageFooter({1000, 10000, 6000, 115});
    report.groupOn([](const SpooledLine& l) { return l.group; })
        .header(240)
        .text({73, 21, 5854, 208}, print::italic(print::bold(print::sans(12))), Align::Left,
              [](const SpooledLine& l) { return std::string(text::prefix(l.heading, 40)); });
    report.detail(229).text({73, 10, 5667, 208}, print::sans(10), Align::Left,
                            [](const SpooledLine& l) { return std::string(text::prefix(l.text, 80)); });
    PrintSpooledReport(app, report, 9);
}

}  // namespace reports
