#include "reports/results_by_team/results_by_team.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/browse_list.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "printing/bout_lists/print_scope.h"
#include "reports/results_by_team/team_line.h"
#include "reports/results_by_team/team_results.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"
#include "ui/progress_window.h"

#include <algorithm>
#include <vector>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

enum : ui::Id { kTeams = 1, kPrint, kPrintAll, kOutput, kPrinter, kClose = 11 };

const ui::WindowSpec kByTeamWindow{
    .caption = "Results by Team ...",
    .controls = {
        ui::list(kTeams, {ui::column("", 163, "s40")})
            .noHeadings()
            .lines(12)
            .pageLoaded()
            .alert({ui::Key::MouseLeft2, ui::Key::CtrlEnter}),
        ui::button(kPrint, "&Print").defaultButton(),
        ui::button(kPrintAll, "Print &All"),
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kClose, "Close"),
    }};

// The teams of the output: every team by abbreviation, or the one in the buffer. Copies, since
// the lines look up the opponents' teams.
bool TeamsInScope(App& app, long scope, std::vector<records::TeamLayout>& teams)
{
    if (scope != printing::PrintAll) {
        teams.push_back(app.Team.rec);
        return true;
    }
    int code = app.Team.set(records::TM_TMABBRVKEY);
    while (code == kf::Ok && (code = app.Team.next()) == kf::Ok) teams.push_back(app.Team.rec);
    if (code == kf::NoRecord) return true;
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 35, "Team");
    return false;
}

long WeightClasses(App& app)
{
    return std::max(1LL, app.Weights.records());
}

void WriteTeam(App& app, core::ListOutput& out, const TeamResults& t)
{
    const bool totals = app.Misc.rec.TEAMSCORES != 0;
    switch (out.kind()) {
    case Printer: {
        // A team without wrestlers stores no line, so it has no page.
        if (t.wrestlers.empty()) return;
        records::ShowBrackets& spool = *out.spoolRecord();
        ++spool.PAGEBREAK;
        SetSpoolTeamLine(spool, t.team);
        for (const TeamWrestler& w : t.wrestlers) {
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
    ui::ProgressWindow progress(app.rt, "Creating Report", "",
                                ui::ProgressWindow::Options{.cancel = false, .bar = true, .textWidth = 40});
    progress.open();
    const long classes = WeightClasses(app);
    TeamResults results;
    for (const records::TeamLayout& team : teams) {
        progress.setText("Team:  " + team.NAME.str());
        progress.setPercent(0);
        progress.display();
        if (!ReadTeamResults(app, team, results)) {
            out.abandon();
            return;
        }
        progress.setPercent(int(std::min<long>(100, long(results.wrestlers.size()) * 100 / classes)));
        WriteTeam(app, out, results);
    }
}

void WriteResultsByTeam(App& app, int kind, long scope)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), matches(app, app.Results),
        weights(app, app.Weights);
    core::WriteListOutput(app, kind,
                          {.htmlTitle = "Team Results",
                           .emptyLineAfterHeading = kind == PrinterAP || kind == TextFileAP,
                           .lines = [&](core::ListOutput& out) { WriteTeamResultLines(app, out, scope); },
                           .printerReport = PrintResultsByTeamReport});
}

}  // namespace

void ResultsByTeamToPrinter(App& app, long scope) { WriteResultsByTeam(app, Printer, scope); }
void ResultsByTeamToHtml(App& app, long scope) { WriteResultsByTeam(app, Html, scope); }
void ResultsByTeamToText(App& app, long scope) { WriteResultsByTeam(app, TextFile, scope); }
void ResultsByTeamToPrinterAp(App& app, long scope) { WriteResultsByTeam(app, PrinterAP, scope); }
void ResultsByTeamToTextAp(App& app, long scope) { WriteResultsByTeam(app, TextFileAP, scope); }
void ResultsByTeamToCsv(App& app, long scope) { WriteResultsByTeam(app, CommaDelimited, scope); }

void ResultsByTeamOutput(App& app, long scope)
{
    core::FileUse team(app, app.Team), weights(app, app.Weights);
    // The recount moves the Team buffer: the team to print is read back after it.
    const long long teamAt = app.Team.position();
    if (!results::CalculateTeamScores(app) || !results::UpdateWinLossRecords(app)) return;
    if (scope != printing::PrintAll && app.Team.getAt(teamAt) != kf::Ok) {
        core::SaveFileError(app);
        core::ShowStandardMessageFor(app, 35, "Team");
        return;
    }
    using Output = void (*)(App&, long);
    static constexpr Output outputs[] = {ResultsByTeamToPrinter,   ResultsByTeamToHtml,   ResultsByTeamToText,
                                         ResultsByTeamToPrinterAp, ResultsByTeamToTextAp, ResultsByTeamToCsv};
    if (app.OutputChoice >= Printer && app.OutputChoice <= CommaDelimited) outputs[app.OutputChoice - 1](app, scope);
}

void ResultsByTeamWindow(App& app)
{
    core::Handshake call(app);
    app.OutputChoice = Printer;
    ui::Window w(app.rt, kByTeamWindow);
    core::BrowseList list(call, w, {
        .file = app.Team,
        .key = records::TM_TMABBRVKEY,
        .list = kTeams,
        .row = [&] { return ui::Row{{app.Team.rec.NAME.str()}}; },
        .thumb = core::ThumbKind::Alphabetic,
        .buttons = {{kPrint, core::ChangeRecord}, {kPrintAll, core::SelectRecord}},
        .keepButtonsEnabled = true,
    });
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    w.select(kTeams);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (list.take(e)) continue;
        const bool one = e.accepted(kPrint), all = e.accepted(kPrintAll);
        if (one || all) {
            if (one && !list.makeCurrent()) continue;
            app.OutputChoice = long(w.number(kOutput));
            ResultsByTeamOutput(app, one ? printing::PrintSelected : printing::PrintAll);
            list.refill();
        } else if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kClose) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
