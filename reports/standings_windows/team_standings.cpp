/*
 * Turns the stored team scores into a ranked list for the preview, the printer or a written
 * output. Both public entry points stop when team scoring is off in the Misc record.
 * PrintTeamStandings recalculates the scores itself, while the window leaves that to
 * TeamScoresOutput, so the single outputs expect fresh scores when they run. The preview and the
 * printer share RunStandingsReport; the other outputs share WriteTeams and differ just in the kind
 * they pass.
 */
#include "reports/standings_windows/team_standings.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/html_writer.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_run.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "print/report_progress.h"
#include "reports/result_lines/result_lines.h"
#include "reports/standings_windows/standings_report.h"
#include "reports/standings/team_ranking.h"
#include "results/points/team_scores.h"

namespace reports {
namespace {

using namespace records::OutputKind;

// Formats the stored scaled integer, not a floating-point value, so the text carries no binary
// rounding.
std::string Score(const records::TeamLayout& t) { return PicturedCents("n-7.2", long(t.SCORE.scaled())); }

// The line of one team in each output's form.
void WriteTeam(core::ListOutput& out, const records::TeamLayout& t, const TeamPlace& rank)
{
    const std::string name = t.NAME.str();
    // The text and comma forms take the place as digits with no tie mark; the Html and press-style
    // forms add tieText.
    switch (out.kind()) {
    case TextFile: out.line(rank.placeDigits(5) + "  " + Score(t) + "  " + name); break;
    case CommaDelimited: out.fields({rank.placeDigits(5), Score(t), name}); break;
    // The row goes out as one string with "|" between its parts, so their order (place, tie,
    // score, name) is part of the element's format.
    case Html: out.htmlElement(core::StandingsRow, rank.placeText() + "|" + rank.tieText() + "|" + Score(t) + "|" + name); break;
    default:  // the press-style lines
        out.line(std::string(kf::clip(rank.placeText())) + " " + rank.tieText() + " " + name + " " + Score(t));
        break;
    }
}

// Every team in score order, through the Team file's use counter.
void WriteTeams(core::App& app, core::ListOutput& out)
{
    core::FileUse team(app, app.Team);
    if (out.html()) out.htmlElement(core::StandingsTable, "");
    // The ranking carries over from one team to the next, so each list needs a new one and must
    // feed it in score order.
    TeamRanking ranking;
    app.Team.clearBuffer();
    int code = app.Team.set(records::TM_TMSCOREKEY);
    while (code == kf::Ok && (code = app.Team.next()) == kf::Ok) WriteTeam(out, app.Team.rec, ranking.next(app.Team.rec.SCORE));
    // A failed set() skips the loop and arrives here with its code, as a failed next() does.
    // NoRecord is the normal end.
    if (code != kf::NoRecord) {
        // Half a standings list is none: reported, and nothing is written or printed.
        core::ShowRetrievalError(app, "Team");
        out.abandon();
        return;
    }
    if (out.html()) out.htmlElement(core::TableEnd, "");
}

// Handles the written kinds only: Printer is not passed here, because TeamScoresReport prints the
// standings.
void WriteStandingsOutput(core::App& app, int kind)
{
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Team Scores",
                           .emptyLineAfterHeading = true,
                           .lines = [&app](core::ListOutput& out) { WriteTeams(app, out); }});
}

bool ScoringOn(core::App& app)
{
    if (app.Misc.rec.TEAMSCORES != 0) return true;
    core::TeamScoringDisabledNotice(app);
    return false;
}

}  // namespace

void PrintTeamStandings(core::App& app)
{
    if (!ScoringOn(app)) return;
    core::FileUse misc(app, app.Misc);
    core::FileUse team(app, app.Team);
    // The ranking reads the teams in score order, so the recalculation has to succeed before the
    // report is built.
    if (!results::CalculateTeamScores(app)) return;
    if (const std::optional<print::Document> pages = RunStandingsReport(app, print::generatingReportCaption))
        core::PreviewAndPrint(app, *pages);
}

void PrintTeamScoresWindow(core::App& app)
{
    if (!ScoringOn(app)) return;
    core::RunReportSelectionWindow(app, {.caption = "Print Team Scores ...", .dispatch = TeamScoresOutput});
}

void TeamScoresOutput(core::App& app)
{
    if (!results::CalculateTeamScores(app)) return;
    // The position in this list decides which output a choice runs, so reordering it changes what
    // the window does.
    core::RunOutputOfChoice(app, {TeamScoresReport, TeamScoresHtmlOutput, TeamScoresTextOutput, TeamScoresApPrintOutput,
                                  TeamScoresApTextOutput, TeamScoresCsvOutput});
}

void TeamScoresReport(core::App& app)
{
    core::FileUse misc(app, app.Misc);
    core::FileUse team(app, app.Team);
    if (const std::optional<print::Document> pages = RunStandingsReport(app, print::printingReportCaption))
        core::PrintPages(app, *pages);
}

void TeamScoresTextOutput(core::App& app) { WriteStandingsOutput(app, TextFile); }
void TeamScoresCsvOutput(core::App& app) { WriteStandingsOutput(app, CommaDelimited); }
void TeamScoresApTextOutput(core::App& app) { WriteStandingsOutput(app, TextFileAP); }
void TeamScoresApPrintOutput(core::App& app) { WriteStandingsOutput(app, PrinterAP); }
void TeamScoresHtmlOutput(core::App& app) { WriteStandingsOutput(app, Html); }

}  // namespace reports
