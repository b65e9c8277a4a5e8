/*
 * Brings the team scores and won-lost records up to date and then writes the results of one team
 * or of all. ResultsByTeamOutput does the recount and has to come before the six outputs, which
 * take the files as they are. WriteTeamResultLines copies the teams in scope, reads the wrestlers
 * of one team at a time and passes them to WriteTeam, which lays them out for the kind of output.
 * The selection, the recount and the lines all use the Team buffer, hence the saved position and
 * the copies.
 */
#include "reports/results_by_team/results_by_team.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/output/setup_progress.h"
#include "core/records/output_kind.h"
#include "reports/results_by_team/team_line.h"
#include "reports/results_by_team/team_results.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"

#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

// The teams of the output: every team by abbreviation, or the one in the buffer. Copies, since
// the lines look up the opponents' teams.
bool TeamsInScope(App& app, long scope, std::vector<records::TeamLayout>& teams)
{
    // The chosen team is already in the buffer, so this path reads nothing and cannot fail.
    if (scope != core::PrintAll) {
        teams.push_back(app.Team.rec);
        return true;
    }
    // Going through the key gives the order by abbreviation. NoRecord, the end of the file, is the
    // one code taken as success; a failed set skips the loop and is reported below.
    int code = app.Team.set(records::TM_TMABBRVKEY);
    while (code == kf::Ok && (code = app.Team.next()) == kf::Ok) teams.push_back(app.Team.rec);
    if (code == kf::NoRecord) return true;
    core::ShowRetrievalError(app, "Team");
    return false;
}

// Writes one team in the form of the output. The printer, text and comma outputs list all matches
// of a wrestler; HTML and the press outputs leave out those not marked for prose. Point totals
// appear on the printer and in the text file, and there only when team scores are kept.
void WriteTeam(App& app, core::ListOutput& out, const TeamResults& t)
{
    const bool totals = app.Misc.rec.TEAMSCORES != 0;
    switch (out.kind()) {
    case Printer: {
        // A team without wrestlers stores no line, so it has no page.
        if (t.wrestlers.empty()) return;
        records::ShowBrackets& spool = *out.spoolRecord();
        // A new number for each team with wrestlers starts its page, even if two teams have the
        // same name.
        ++spool.PAGEBREAK;
        SetSpoolTeamLine(spool, t.team);
        for (const TeamWrestler& w : t.wrestlers) {
            // Both fields are set before the caption, because a stored line carries what the spool
            // record holds at that moment. Set later, they would leave the caption under the
            // previous wrestler.
            spool.LINE(9) = w.heading;
            spool.LINE(10) = w.record;
            out.line(teamPrinterCaption);
            for (const TeamMatchLine& l : w.lines) out.line(TeamMatchColumns(l));
            if (totals) out.line(TeamTotalLine(w.total));
        }
        return;
    }
    case TextFile:
    case CommaDelimited: {
        // The two file forms share the team and wrestler lines. The comma form splits the matches
        // into fields and leaves out the column caption and the total.
        const bool comma = out.commaForm();
        out.line("");
        out.line(MakeTeamLine(t.team, TeamLineForm::File).whole());
        for (const TeamWrestler& w : t.wrestlers) {
            out.line(w.headingLine());
            if (!comma) out.line(teamTextCaption);
            out.line("");
            for (const TeamMatchLine& l : w.lines) {
                if (comma)
                    out.fields(TeamMatchFields(l));
                else
                    out.line(TeamMatchColumns(l));
            }
            if (totals && !comma) out.line(TeamTotalLine(w.total));
            out.line("");
        }
        return;
    }
    case Html:
        out.group(MakeTeamLine(t.team, TeamLineForm::Prose).whole(), t.team.ABBRV.str());
        for (const TeamWrestler& w : t.wrestlers) {
            out.heading(w.headingLine());
            for (const TeamMatchLine& l : w.lines)
                if (l.prose) out.line(TeamProseLine(l));
            out.line("");
        }
        return;
    default:  // the press-style outputs
        out.line(MakeTeamLine(t.team, TeamLineForm::Prose).whole());
        for (const TeamWrestler& w : t.wrestlers) {
            out.line(w.headingLine());
            for (const TeamMatchLine& l : w.lines)
                if (l.prose) out.line(TeamProseLine(l));
            out.line("");
        }
        return;
    }
}

void WriteTeamResultLines(App& app, core::ListOutput& out, long scope)
{
    std::vector<records::TeamLayout> teams;
    if (!TeamsInScope(app, scope, teams)) {
        out.abandon();
        return;
    }
    // The bar counts a team's wrestlers against the number of weight classes.
    core::SetupProgress progress(app, "Creating Report");
    const long classes = long(app.Weights.records());
    // One object serves all the teams, so a team's lines must be written before the next team is
    // read.
    TeamResults results;
    for (const records::TeamLayout& team : teams) {
        progress.group("Team:  " + team.NAME.str(), classes);
        // A failure on a later team gives up the whole output, not just that team.
        if (!ReadTeamResults(app, team, results)) {
            out.abandon();
            return;
        }
        // The steps come after the read, one for each wrestler found, so the bar moves on a team
        // at a time.
        for (std::size_t i = 0; i < results.wrestlers.size(); ++i) progress.step();
        WriteTeam(app, out, results);
    }
}

void WriteResultsByTeam(App& app, int kind)
{
    const long scope = app.RequestCode;
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), matches(app, app.Results),
        weights(app, app.Weights);
    // The press outputs ask for an empty line after the heading because their team block begins
    // directly with the team line; the text and comma forms write an empty line of their own
    // first.
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Team Results",
                           .emptyLineAfterHeading = kind == PrinterAP || kind == TextFileAP,
                           .lines = [&](core::ListOutput& out) { WriteTeamResultLines(app, out, scope); },
                           .printerReport = PrintResultsByTeamReport});
}

}  // namespace

void ResultsByTeamToPrinter(App& app) { WriteResultsByTeam(app, Printer); }
void ResultsByTeamToHtml(App& app) { WriteResultsByTeam(app, Html); }
void ResultsByTeamToText(App& app) { WriteResultsByTeam(app, TextFile); }
void ResultsByTeamToPrinterAp(App& app) { WriteResultsByTeam(app, PrinterAP); }
void ResultsByTeamToTextAp(App& app) { WriteResultsByTeam(app, TextFileAP); }
void ResultsByTeamToCsv(App& app) { WriteResultsByTeam(app, CommaDelimited); }

void ResultsByTeamOutput(App& app)
{
    // Keeps both files in use from before the position is taken until the output has run.
    core::FileUse team(app, app.Team), weights(app, app.Weights);
    // The recount moves the Team buffer: the team to print is read back after it.
    const long long teamAt = app.Team.position();
    // The won-lost records are not recounted if the team scores fail, and no output is run after
    // either failure.
    if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) return;
    // Reading the team again also brings in its recounted score, which the record held from before
    // would not show. For all teams this is not needed, since TeamsInScope starts from the
    // beginning of the key.
    if (app.RequestCode != core::PrintAll && app.Team.getAt(teamAt) != kf::Ok) {
        core::ShowRetrievalError(app, "Team");
        return;
    }
    // The order of the list decides which output a value of OutputChoice runs.
    core::RunOutputOfChoice(app, {ResultsByTeamToPrinter, ResultsByTeamToHtml, ResultsByTeamToText,
                                  ResultsByTeamToPrinterAp, ResultsByTeamToTextAp, ResultsByTeamToCsv});
}

// The highlighted team has to be in the Team buffer when the output is dispatched, as
// ResultsByTeamOutput takes its position from there.
void ResultsByTeamWindow(App& app)
{
    core::RunReportSelectionWindow(
        app, {.caption = "Results by Team ...",
              .rows = core::ReportRows{.file = app.Team,
                                       .key = &records::TM_TMABBRVKEY,
                                       .columns = {ui::column("", 163, "s40")},
                                       .row = [&app] { return ui::Row{{app.Team.rec.NAME.str()}}; },
                                       .lines = 12},
              .dispatch = ResultsByTeamOutput});
}

}  // namespace reports
