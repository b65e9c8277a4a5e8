/*
 * Lets the user choose one team or all of them and writes the team summary in the chosen form. The
 * choice travels in shared state: RequestCode holds the scope and the Team buffer holds the chosen
 * team. ScoreSheetOutput brings scores and records up to date, restores that buffer and
 * dispatches; WriteTeamSummary then opens the files and hands the work to WriteTeamSummaryLines.
 */
#include "reports/team_summary/select_team_score_sheet.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "reports/team_summary/team_summary_lines.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

void WriteTeamSummary(App& app, int kind)
{
    // Scope and position are taken before anything else is opened or read, while they still
    // describe the user's choice.
    const long scope = app.RequestCode;
    const kf::FileBase::Position current = app.Team.position();
    // The points of a wrestler are found through his slots, their results and the weight classes,
    // so all of these stay open for the whole run.
    core::FileUse wrestlers(app, app.wrestlers), results(app, app.Results), slots(app, app.xRef),
        weights(app, app.Weights), team(app, app.Team);
    // The scope's one team is the one the window chose, whatever the recounts read since.
    if (scope != core::PrintAll && current > 0 && app.Team.getAt(current) != kf::Ok) return;
    ui::ProgressWindow progress(app.rt, "Setup Score Sheet ...", "",
                                ui::ProgressWindow::Options{.cancel = false, .textWidth = 60});
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Team Summary",
                           .lines =
                               [&](core::ListOutput& out) {
                                   // The progress window is open only while lines are produced. An
                                   // abandoned list also returns normally from
                                   // WriteTeamSummaryLines, so close() is reached then too.
                                   progress.open();
                                   WriteTeamSummaryLines(app, out, scope, progress);
                                   progress.close();
                               },
                           .printerReport = ScoreSheetReport});
}

}  // namespace

void ScoreSheetPrintOutput(App& app) { WriteTeamSummary(app, Printer); }
void ScoreSheetHtmlOutput(App& app) { WriteTeamSummary(app, Html); }
void ScoreSheetTextOutput(App& app) { WriteTeamSummary(app, TextFile); }
void ScoreSheetApPrintOutput(App& app) { WriteTeamSummary(app, PrinterAP); }
void ScoreSheetApTextOutput(App& app) { WriteTeamSummary(app, TextFileAP); }
void ScoreSheetCsvOutput(App& app) { WriteTeamSummary(app, CommaDelimited); }

void ScoreSheetOutput(App& app)
{
    // Keeps the Team file in use across both recounts and the output that follows.
    core::FileUse team(app, app.Team);
    const kf::FileBase::Position current = app.Team.position();
    // Both recounts move the Team buffer: the chosen team is read back by its position.
    if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) return;
    // A position of 0 means there is no team to restore, as may be the case when all are printed.
    // If the chosen team cannot be read back, no output runs, since it would show whichever team
    // the recounts left in the buffer.
    if (current > 0 && app.Team.getAt(current) != kf::Ok) {
        core::ShowRetrievalError(app, "Team");
        return;
    }
    core::RunOutputOfChoice(app, {ScoreSheetPrintOutput, ScoreSheetHtmlOutput, ScoreSheetTextOutput,
                                  ScoreSheetApPrintOutput, ScoreSheetApTextOutput, ScoreSheetCsvOutput});
}

void SelectTeamScoreSheetBrowse(App& app)
{
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    core::FileUse team(app, app.Team);
    // The window stays open between outputs and each one goes through ScoreSheetOutput, so the
    // scores are recounted every time. The row text comes from the Team buffer, which must hold
    // the row's record when it is called.
    core::RunReportSelectionWindow(
        app, {.caption = "Select Team ...",
              .rows = core::ReportRows{.file = app.Team,
                                       .key = &records::TM_TMABBRVKEY,
                                       .columns = {ui::column("Name", 164, "s40")},
                                       .row = [&] { return ui::Row{{app.Team.rec.NAME.str()}}; },
                                       .lines = 12},
              .printOne = "Print &One",
              .close = "E&xit",
              .dispatch = ScoreSheetOutput});
}

}  // namespace reports
