#include "reports/results_by_team/results_by_team.h"

#include "core/output/family_report.h"
#include "reports/results_by_team/team_line.h"
#include "text/utf8.h"

namespace reports {

void PrintResultsByTeamReport(core::App& app)
{
    using Line = records::ShowBrackets;
    using print::Align;
    // Half an inch of margin, a body seven inches wide.
    core::SpoolReport report({print::letterPortrait, {500, 1400, 7000, 9100}}, "Results by Team");
    const std::string name(text::prefix(app.Misc.rec.NAME.str(), 60)), date(text::prefix(app.Misc.rec.DATE.str(), 30));
    print::Band<Line>& header = report.pageHeader({500, 500, 7000, 850});
    header.text({0, 0, 7000, 208}, print::bold(print::serif(12)), Align::Centre, name);
    header.text({0, 219, 7000, 208}, print::serif(12), Align::Centre, date);
    header.text({0, 550, 810, 180}, print::bold(print::sans(10)), Align::Left, "Results for:");
    // The name and the score part are drawn as one: nothing of either is cut.
    header.text({810, 550, 6190, 180}, print::bold(print::sans(10)), Align::Left, [](const Line& l) {
        return l.LINE(spoolTeamName).str() + l.LINE(spoolTeamScore).str();
    });

    // Every team starts a page; its wrestlers follow each other under a rule.
    report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); }).footer(52).pageAfter();
    print::Band<Line>& wrestler = report.groupOn([](const Line& l) { return l.LINE(9).str(); }).header(260);
    wrestler.line({0, 20}, {6000, 20});
    wrestler.text({0, 50, 2190, 180}, print::bold(print::sans(10)), Align::Left, [](const Line& l) { return l.LINE(9).str(); });
    wrestler.text({2190, 50, 4800, 180}, print::sans(10), Align::Left, [](const Line& l) { return l.LINE(10).str(); });

    report.detail(166).text({0, 0, 6000, 166}, print::fixed(8), Align::Left, [](const Line& l) { return l.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
