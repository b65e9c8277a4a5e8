/*
 * Lists the teams by abbreviation through one loop, TeamLines, which picks the line form from the
 * output kind. The window dispatches to one of the small output functions, and each goes through
 * TeamNamesRoad to WriteListOutput. For the printer the lines are spooled first and
 * TeamNamesReport then lays them out, so the column spacing here and the caption in the report's
 * page header must agree.
 */
#include "reports/team_names/team_names.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/output/report_selection_window.h"
#include "core/records/output_kind.h"
#include "core/output/family_report.h"
#include "reports/rosters/roster_fields.h"
#include "text/utf8.h"

#include <string>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

// Two blanks, the abbreviation at its 8 characters, the gap, the name at its 40.
std::string ColumnarLine(const records::TeamLayout& t, std::size_t gap)
{
    // The name starts after 2 + 8 + gap characters. A gap of 6 gives 16, which matches
    // "Abbreviation" and four blanks in the printed caption; a gap of 4 gives 14, which matches
    // the caption with two blanks in the text file.
    return "  " + Padded(t.ABBRV.view(), 8) + std::string(gap, ' ') + Padded(t.NAME.view(), 40);
}

// The lines of every team in abbreviation order, in the form of the road.
void TeamLines(App& app, core::ListOutput& out)
{
    core::FileUse teams(app, app.Team);
    // Only the text file gets its caption as a line; the printed list has it in the page header.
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
    // Running out of teams is the normal end. Any other code is reported and the lines already
    // written are given up.
    if (code == kf::NoRecord) return;
    core::ShowRetrievalError(app, "Team");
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

}  // namespace

void TeamNamesPrintOutput(App& app) { TeamNamesRoad(app, Printer); }
void TeamNamesHtmlOutput(App& app) { TeamNamesRoad(app, Html); }
void TeamNamesTextOutput(App& app) { TeamNamesRoad(app, TextFile); }
void TeamNamesApPrintOutput(App& app) { TeamNamesRoad(app, PrinterAP); }
void TeamNamesApTextOutput(App& app) { TeamNamesRoad(app, TextFileAP); }
// The kind must stay TextFileAP, which makes this run the same as the one above, file form
// included.
void TeamNamesCsvOutput(App& app) { TeamNamesRoad(app, TextFileAP); }

void TeamNamesOutput(App& app)
{
    core::RunOutputOfChoice(app, {TeamNamesPrintOutput, TeamNamesHtmlOutput, TeamNamesTextOutput, TeamNamesApPrintOutput,
                                  TeamNamesApTextOutput, TeamNamesCsvOutput});
}

void TeamNamesReport(App& app)
{
    core::SpoolReport report({print::letterPortrait, {1000, 2000, 6000, 8000}}, "Team Names");
    print::Band<records::ShowBrackets>& header = report.pageHeader({1000, 1000, 6000, 1000});
    // The three heading lines end at 458 + 208 = 666, which leaves room for the caption at 760
    // within the header's height of 1000.
    LayOutTourneyHeading(app, header, {{0, 0, 6000, 208}, {0, 229, 6000, 208}, {0, 458, 6000, 208}});
    header.text({208, 760, 5792, 167}, print::bold(print::fixed(10)), print::Align::Left,
                std::string("Abbreviation    Name"));
    // A printer line is 2 + 8 + 6 + 40 = 56 characters, so the limit of 70 cuts nothing. The left
    // edge and the fixed pitch match the caption, which keeps the columns under it.
    report.detail(167).text({208, 0, 5792, 167}, print::fixed(10), print::Align::Left,
                            [](const records::ShowBrackets& r) { return std::string(text::prefix(r.BIG_LINE.view(), 70)); });
    core::PrintFamilyReport(app, report);
}

void PrintTeamNamesWindow(App& app)
{
    core::RunReportSelectionWindow(app, {.caption = "Print Team Names ...", .dispatch = TeamNamesOutput});
}

}  // namespace reports
