/*
 * Builds the printed page of the place winners and hands it to core::PrintFamilyReport. The page
 * header takes the tournament's name and date from the Misc buffer while the report is being
 * built, so that record must be loaded first. The spool records supply the rest: one heading per
 * group and one detail line per record.
 */
#include "reports/place_winners/print_place_winners.h"

#include "core/output/family_report.h"
#include "text/utf8.h"

namespace reports {

void PrintPlaceWinnersReport(core::App& app)
{
    using print::Align;
    using Line = records::ShowBrackets;
    core::SpoolReport report({print::letterPortrait, {1000, 1750, 6000, 8250}}, "Place Winners");
    auto& header = report.pageHeader({1000, 1000, 6000, 750});
    header.text({302, 0, 5406, 208}, print::bold(print::serif(12)), Align::Centre,
                std::string(text::prefix(app.Misc.rec.NAME.view(), 60)));
    header.text({1500, 229, 3000, 208}, print::serif(12), Align::Centre,
                std::string(text::prefix(app.Misc.rec.DATE.view(), 30)));
    header.text({2313, 427, 1385, 208}, print::bold(print::serif(12)), Align::Centre, "Place Winners");
    report.pageFooter({1000, 10000, 6000, 115});
    // LINE(9) is the entry WriteWeightClass fills with the class heading; both must use the same
    // one.
    report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); })
        .header(240)
        .text({73, 21, 5854, 208}, print::italic(print::bold(print::sans(12))), Align::Left,
              [](const Line& l) { return std::string(text::prefix(l.LINE(9).view(), 40)); });
    report.detail(229).text({73, 10, 5667, 208}, print::sans(10), Align::Left,
                            [](const Line& l) { return std::string(text::prefix(l.BIG_LINE.view(), 80)); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
