#include "reports/team_names/team_names.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/list_output.h"
#include "core/output/output_to_option.h"
#include "core/records/output_kind.h"
#include "reports/rosters/spool_pages.h"
#include "text/utf8.h"
#include "ui/window.h"

#include <string>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

std::string Padded(std::string_view text, std::size_t width)
{
    std::string out(text::prefix(text, width));
    out.append(width - text::length(out), ' ');
    return out;
}

// Two blanks, the abbreviation at its 8 characters, the gap, the name at its 40.
std::string ColumnarLine(const records::TeamLayout& t, std::size_t gap)
{
    return "  " + Padded(t.ABBRV.view(), 8) + std::string(gap, ' ') + Padded(t.NAME.view(), 40);
}

// The lines of every team in abbreviation order, in the form of the road.
void TeamLines(App& app, core::ListOutput& out)
{
    core::FileUse teams(app, app.Team);
    if (out.kind() == TextFile) out.line("Abbreviation  Name");
    int code = app.Team.set(records::TM_TMABBRVKEY);
    while (code == kf::Ok && (code = app.Team.next()) == kf::Ok) {
        const records::TeamLayout& t = app.Team.rec;
        switch (out.kind()) {
        case Printer: out.line(ColumnarLine(t, 6)); break;
        case TextFile: out.line(ColumnarLine(t, 4)); break;
        case Html: out.line(t.NAME.view()); break;
        default: out.line(t.ABBRV.str() + ", " + t.NAME.str()); break;
        }
    }
    if (code == kf::NoRecord) return;
    core::SaveFileError(app);
    core::ShowStandardMessageFor(app, 35, "Team");
    out.abandon();
}

void TeamNamesRoad(App& app, int kind)
{
    core::WriteListOutput(app, kind, {
        .htmlTitle = "Team Names",
        .emptyLineAfterHeading = true,
        .lines = [&app](core::ListOutput& out) { TeamLines(app, out); },
        .printerReport = TeamNamesReport,
    });
}

enum : ui::Id { kOutput = 1, kPrinter, kOk = 10, kCancel };

const ui::WindowSpec kTeamNamesWindow{
    .caption = "Print Team Names ...",
    .controls = {
        core::OutputToOption(kOutput, kPrinter),
        ui::button(kOk, "OK").defaultButton(),
        ui::button(kCancel, "Cancel"),
    }};

}  // namespace

void TeamNamesPrintOutput(App& app) { TeamNamesRoad(app, Printer); }
void TeamNamesHtmlOutput(App& app) { TeamNamesRoad(app, Html); }
void TeamNamesTextOutput(App& app) { TeamNamesRoad(app, TextFile); }
void TeamNamesApPrintOutput(App& app) { TeamNamesRoad(app, PrinterAP); }
void TeamNamesApTextOutput(App& app) { TeamNamesRoad(app, TextFileAP); }
void TeamNamesCsvOutput(App& app) { TeamNamesRoad(app, TextFileAP); }

void TeamNamesOutput(App& app)
{
    switch (app.OutputChoice) {
    case Printer: TeamNamesPrintOutput(app); break;
    case Html: TeamNamesHtmlOutput(app); break;
    case TextFile: TeamNamesTextOutput(app); break;
    case PrinterAP: TeamNamesApPrintOutput(app); break;
    case TextFileAP: TeamNamesApTextOutput(app); break;
    case CommaDelimited: TeamNamesCsvOutput(app); break;
    default: break;
    }
}

void TeamNamesReport(App& app)
{
    print::Report<SpoolLine> report({print::letterPortrait, {1000, 2000, 6000, 8000}}, "Team Names");
    print::Band<SpoolLine>& header = report.pageHeader({1000, 1000, 6000, 1000});
    LayOutTourneyHeading(app, header, {{0, 0, 6000, 208}, {0, 229, 6000, 208}, {0, 458, 6000, 208}});
    header.text({208, 760, 5792, 167}, print::bold(print::fixed(10)), print::Align::Left,
                std::string("Abbreviation    Name"));
    report.detail(167).text({208, 0, 5792, 167}, print::fixed(10), print::Align::Left,
                            [](const SpoolLine& l) { return std::string(text::prefix(l.text, 70)); });
    PrintSpoolPages(app, report);
}

void PrintTeamNamesWindow(App& app)
{
    core::Handshake call(app);
    ui::Window w(app.rt, kTeamNamesWindow);
    app.OutputChoice = Printer;
    w.open();
    w.setValue(kOutput, app.OutputChoice);
    while (w.isOpen()) {
        const ui::Event e = w.waitEvent();
        if (e.accepted(kOutput)) {
            app.OutputChoice = long(w.number(kOutput));
        } else if (e.accepted(kOk)) {
            app.OutputChoice = long(w.number(kOutput));
            TeamNamesOutput(app);
            call.response = core::RequestCompleted;
            break;
        } else if (e.accepted(kCancel) || e.is(ui::EventKind::CloseWindow)) {
            break;
        }
    }
}

}  // namespace reports
