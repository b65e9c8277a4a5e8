/*
 * Lays out the printed team summary from spooled lines, with the tournament's name and date on top
 * of each page and every team as a group of its own. It reads no team or wrestler records; those
 * texts must be in the spool before it runs.
 */
#include "reports/team_summary/select_team_score_sheet.h"

#include "core/output/family_report.h"
#include "reports/results_by_team/team_line.h"
#include "text/utf8.h"

namespace reports {

void ScoreSheetReport(core::App& app)
{
    using print::Align;
    using Line = records::ShowBrackets;
    core::SpoolReport report({print::letterPortrait, {500, 1250, 7500, 9250}}, "Team Summary");
    auto& header = report.pageHeader({500, 500, 7500, 750});
    header.text({0, 0, 7500, 208}, print::bold(print::serif(12)), Align::Centre,
                std::string(text::prefix(app.Misc.rec.NAME.view(), 60)));
    header.text({0, 229, 7500, 208}, print::serif(12), Align::Centre,
                std::string(text::prefix(app.Misc.rec.DATE.view(), 30)));
    // A new team starts where PAGEBREAK changes, so all lines of one team must carry the same
    // value and lie together in the spool.
    auto& team = report.groupOn([](const Line& l) { return std::to_string(l.PAGEBREAK); });
    team.header(240).text({0, 21, 7500, 208}, print::bold(print::sans(10)), Align::Left,
                          [](const Line& l) { return l.LINE(spoolTeamName).str() + l.LINE(spoolTeamScore).str(); });
    team.footer(120);  // the small gap that closes a team
    report.detail(140).text({104, 0, 7396, 140}, print::fixed(8), Align::Left,
                            [](const Line& l) { return l.BIG_LINE.str(); });
    core::PrintFamilyReport(app, report, {.perTick = 1000});
}

}  // namespace reports
