#include "reports/team_summary/select_team_score_sheet.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/print_scope.h"
#include "reports/team_summary/team_summary_lines.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kList = 1, kPrintOne, kPrintAll, kOutput, kPrinter, kExit = 20 };

const ui::WindowSpec kSelectTeamWindow{
    .caption = "Select Team ...",
    .controls = {
        ui::list(kList, {ui::column("Name", 164, "s40")}).lines(12).pageLoaded().alert(core::BrowseListKeys),
        ui::button(kPrintOne, "Print &One").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kExit, "E&xit"),
    },
    .statusZones = {-1}};

void WriteTeamSummary(App& app, int kind)
{
    const long scope = app.RequestCode;
    const kf::FileBase::Position current = app.Team.position();
    core::FileUse wrestlers(app, app.wrestlers), results(app, app.Results), slots(app, app.xRef),
        weights(app, app.Weights), team(app, app.Team);
    // The scope's one team is the one the window chose, whatever the recounts read since.
    if (scope != printing::PrintAll && current > 0 && app.Team.getAt(current) != kf::Ok) return;
    ui::ProgressWindow progress(app.rt, "Setup Score Sheet ...", "",
                                ui::ProgressWindow::Options{.cancel = false, .textWidth = 60});
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Team Summary",
                           .lines =
                               [&](core::ListOutput& out) {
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
    core::FileUse team(app, app.Team);
    const kf::FileBase::Position current = app.Team.position();
    // Both recounts move the Team buffer: the chosen team is read back by its position.
    if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) return;
    if (current > 0 && app.Team.getAt(current) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, "Team");
        return;
    }
    switch (app.OutputChoice) {
    case Printer: ScoreSheetPrintOutput(app); break;
    case Html: ScoreSheetHtmlOutput(app); break;
    case TextFile: ScoreSheetTextOutput(app); break;
    case PrinterAP: ScoreSheetApPrintOutput(app); break;
    case TextFileAP: ScoreSheetApTextOutput(app); break;
    case CommaDelimited: ScoreSheetCsvOutput(app); break;
    default: break;
    }
}

void SelectTeamScoreSheetBrowse(App& app)
{
    core::Handshake call(app);
    if (app.Misc.rec.TEAMSCORES == 0) {
        core::TeamScoringDisabledNotice(app);
        return;
    }
    core::FileUse team(app, app.Team);
    ui::Window w(app.rt, kSelectTeamWindow);
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kList,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str()}}; },
        .buttons = {{kPrintOne, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    app.OutputChoice = Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.setStatus(1, "Browsing Records");
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        if (e.accepted(kPrintOne) || e.accepted(kPrintAll)) {
            const bool one = e.accepted(kPrintOne);
            if (!list.makeCurrent() && one) continue;
            app.OutputChoice = long(w.number(kOutput));
            app.RequestCode = one ? printing::PrintSelected : printing::PrintAll;
            ScoreSheetOutput(app);
            app.RequestCode = 0;
            list.refill();
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kExit) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
