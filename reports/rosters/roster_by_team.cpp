/*
 * Writes the roster of one team or of all teams to six kinds of output and lays out the printed
 * page. The output functions share RosterByTeamRoad, which hands RosterLines to the list writer;
 * RosterLines calls TeamLines for each team in scope, and TeamLines writes the heading and walks
 * the wrestlers. For the columnar printer output the lines are spooled with the team name and a
 * page counter, from which PrintRosterByTeam draws the pages. The caller's team and wrestler
 * records are kept and put back.
 */
#include "reports/rosters/roster_by_team.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/records/output_kind.h"
#include "reports/rosters/roster_fields.h"
#include "core/output/family_report.h"
#include "text/utf8.h"

#include <string>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

constexpr const char* kRequest = "Make all corrections and return to Tournament Manager ASAP";

// Weight, name, won, lost, year, comment: 80 characters, no field cut.
std::string ColumnarLine(const records::WrestlerLayout& w)
{
    // 2 + 5 + 2 + 22 + 6 + 3 + 3 + 3 + 3 + 4 + 2 + 25 = 80. The captions for text and print are
    // spaced to these widths.
    return "  " + Padded(w.WEIGHT.view(), 5) + "  " + Padded(w.NAME.view(), 22) + std::string(6, ' ') +
           Count3(SeasonWins(w)) + "   " + Count3(SeasonLosses(w)) + "   " + Padded(w.YEAR.view(), 4) + "  " +
           Padded(w.COMMENT.view(), 25);
}

// The two forms differ in punctuation: HTML sets a comma before the year and blanks before the
// record, the press-style form a blank before the year and a comma after it.
std::string ProseLine(const records::WrestlerLayout& w, bool html)
{
    const std::string record = Count3(SeasonWins(w)) + "-" + Count3(SeasonLosses(w));
    if (html) return Padded(w.WEIGHT.view(), 5) + "  " + w.NAME.str() + ", " + w.YEAR.str() + " " + "  Record: " + record;
    return Padded(w.WEIGHT.view(), 5) + "  " + w.NAME.str() + " " + w.YEAR.str() + ", Record: " + record;
}

// Here the year comes before the won and lost counts, unlike in ColumnarLine.
std::vector<std::string> CommaFields(const records::WrestlerLayout& w)
{
    return {Padded(w.WEIGHT.view(), 5),   w.NAME.str(), w.YEAR.str(), Count3(SeasonWins(w)),
            Count3(SeasonLosses(w)), Padded(w.COMMENT.view(), 25)};
}

// The wrestlers of the team in the Team buffer. False after message 35.
bool TeamLines(App& app, core::ListOutput& out)
{
    const records::TeamLayout& t = app.Team.rec;
    const int kind = out.kind();
    if (kind == Printer) {
        records::ShowBrackets* r = out.spoolRecord();
        r->LINE(1) = t.NAME.view();
        // A new number for each team starts a new group in the printed report, even if two teams
        // share a name.
        ++r->PAGEBREAK;
    } else if (kind == Html) {
        out.group("Team: " + t.NAME.str(), t.ABBRV.view());
    } else {
        out.line("");
        out.line("Team: " + t.NAME.str());
        out.line("");
        if (kind == TextFile) out.line("   Wt    Name                        Won   Lost  Year  Comment");
    }
    // The key value is copied once and then serves both to position the walk and to detect its
    // end.
    const std::string abbreviation = t.ABBRV.str();
    app.wrestlers.clearBuffer();
    app.wrestlers.rec.TEAM = abbreviation;
    int code = app.wrestlers.setFrom(records::WRS_TEAMKEY);
    // A team without an abbreviation lists nobody; otherwise wrestlers whose team is blank would
    // match it.
    while (!abbreviation.empty() && code == kf::Ok && (code = app.wrestlers.next()) == kf::Ok) {
        const records::WrestlerLayout& w = app.wrestlers.rec;
        if (!kf::equalsNoCase(w.TEAM.view(), abbreviation)) break;
        switch (kind) {
        case Printer:
        case TextFile: out.line(ColumnarLine(w)); break;
        case CommaDelimited: out.fields(CommaFields(w)); break;
        default: out.line(ProseLine(w, kind == Html)); break;
        }
    }
    // Reaching the next team leaves Ok and the end of the file NoRecord; both are normal ends.
    if (code != kf::Ok && code != kf::NoRecord) {
        core::ShowRetrievalError(app, "wrestlers");
        return false;
    }
    if (kind == Html) out.line("");
    return true;
}

// Every team in scope; the Team buffer and place as they were afterwards.
void RosterLines(App& app, core::ListOutput& out, long scope)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers);
    // Declared after the file uses, so it is destroyed first and restores the record while they
    // still hold the file.
    KeptRecord<records::TeamLayout> keptTeam(app.Team);
    // Scope 1 means all teams; another value prints the team that is in the buffer.
    if (scope != 1) {
        if (!TeamLines(app, out)) out.abandon();
        return;
    }
    int code = app.Team.set(records::TM_TMABBRVKEY);
    while (code == kf::Ok && (code = app.Team.next()) == kf::Ok)
        if (!TeamLines(app, out)) {
            // One failed team ends the whole output, since TeamLines has already shown the
            // message.
            out.abandon();
            return;
        }
    if (code == kf::NoRecord) return;
    core::ShowRetrievalError(app, "Team");
    out.abandon();
}

void RosterByTeamRoad(App& app, int kind)
{
    const long scope = RosterScope(app);
    // TeamLines overwrites the wrestlers buffer, so the caller's record is kept around the whole
    // output.
    KeptRecord<records::WrestlerLayout> keptWrestler(app.wrestlers);
    core::WriteListOutput(app, kind, {
        .htmlTitle = "Roster by Team",
        .emptyLineAfterHeading = true,
        .lines = [&app, scope](core::ListOutput& out) { RosterLines(app, out, scope); },
        .printerReport = PrintRosterByTeam,
    });
}

}  // namespace

void RosterByTeamPrinter(App& app) { RosterByTeamRoad(app, Printer); }
void RosterByTeamHtml(App& app) { RosterByTeamRoad(app, Html); }
void RosterByTeamText(App& app) { RosterByTeamRoad(app, TextFile); }
void RosterByTeamApPrintOutput(App& app) { RosterByTeamRoad(app, PrinterAP); }
void RosterByTeamApTextOutput(App& app) { RosterByTeamRoad(app, TextFileAP); }
void RosterByTeamCsv(App& app) { RosterByTeamRoad(app, CommaDelimited); }

void RosterByTeamOutput(App& app)
{
    // The place in this list selects the output, so the order must not change.
    core::RunOutputOfChoice(app, {RosterByTeamPrinter, RosterByTeamHtml, RosterByTeamText, RosterByTeamApPrintOutput,
                                  RosterByTeamApTextOutput, RosterByTeamCsv});
}

void PrintRosterByTeam(App& app)
{
    // The body runs from 1990 to 1990 + 7500 = 9490, which leaves the footer at 9760 clear of the
    // lines.
    core::SpoolReport report({print::letterPortrait, {1000, 1990, 6000, 7500}}, "Roster by Team");
    print::Band<records::ShowBrackets>& header = report.pageHeader({1000, 1000, 6000, 1000});
    LayOutTourneyHeading(app, header, {{115, 10, 5771, 208}, {323, 240, 5365, 208}, {1448, 458, 3104, 208}});
    // The request stands at the same place on every page, below the lines.
    report.pageFooter({1563, 9760, 5000, 250})
        .text({0, 0, 5000, 250}, print::bold(print::sans(12)), print::Align::Left, std::string(kRequest));
    // Groups by the counter that TeamLines raises, not by the name, so each team has its own
    // heading and page.
    print::Group<records::ShowBrackets>& group = report.groupOn([](const records::ShowBrackets& r) { return std::to_string(r.PAGEBREAK); });
    print::Band<records::ShowBrackets>& top = group.header(448);
    top.text({10, -10, 5990, 198}, print::bold(print::sans(10)), print::Align::Left,
             [](const records::ShowBrackets& r) { return std::string(text::prefix(r.LINE(1).view(), 40)); });
    // Nine characters stand before the name, as in ColumnarLine (2 + 5 + 2), and the fixed-pitch
    // font keeps the columns in line.
    top.text({10, 177, 5990, 177}, print::bold(print::fixed(10)), print::Align::Left,
             std::string("Weight   Name                        Won   Lost  Year  Comment"));
    top.line({0, 375}, {6000, 375});
    // Each team ends its page.
    group.footer(198).pageAfter();
    // The cut at 80 takes in a full ColumnarLine. The band is 313 high for text of 198, which
    // leaves space between the wrestlers.
    report.detail(313).text({0, 0, 5958, 198}, print::fixed(10), print::Align::Left,
                            [](const records::ShowBrackets& r) { return std::string(text::prefix(r.BIG_LINE.view(), 80)); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
