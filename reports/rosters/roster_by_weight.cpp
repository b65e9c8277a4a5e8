/*
 * Writes the wrestlers of one weight class, or of each class in turn, to one of six outputs.
 * RosterByWeightRoad notes the scope and gives WriteListOutput the function that produces the
 * lines, ByWeightRosterLines. That function walks the Weights file and calls ClassLines for each
 * class, which reads the wrestlers along their record key and picks a line form by output kind.
 * The Weights buffer carries the current class between the two. On the printer road the lines pass
 * through ShowBrackets records, which PrintRosterByWeight groups by their heading and lays out.
 */
#include "reports/rosters/roster_by_weight.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/output/list_output.h"
#include "core/output/output_dispatch.h"
#include "core/records/output_kind.h"
#include "reports/rosters/roster_fields.h"
#include "core/output/family_report.h"
#include "results/points/win_percentages.h"
#include "text/utf8.h"

#include <string>

namespace reports {
namespace {

using core::App;
using namespace records::OutputKind;

// Won begins at character 33, after the 8 + 2 + 22 + 1 characters that ByWeightColumnarLine puts
// before it. PrintRosterByWeight has a caption literal of its own, so a changed column width must
// be carried into both.
constexpr const char* kCaption = "Team      Name                   Won Lost   Pct     Year  Comment";

// Team, name, won, lost, pct, year, comment: 83 characters, no field cut.
std::string ByWeightColumnarLine(const records::WrestlerLayout& w)
{
    return Padded(w.TEAM.view(), 8) + "  " + Padded(w.NAME.view(), 22) + " " + Count3(SeasonWins(w)) + " " +
           Count3(SeasonLosses(w)) + " " + PercentText(w, 3) + "   " + " " + Padded(w.YEAR.view(), 4) + "  " +
           Padded(w.COMMENT.view(), 25);
}

std::vector<std::string> ByWeightCommaFields(const records::WrestlerLayout& w)
{
    return {w.TEAM.str(), w.NAME.str(), Count3(SeasonWins(w)), Count3(SeasonLosses(w)), PercentText(w, 3) + "   ",
            w.YEAR.str(), w.COMMENT.str()};
}

// Twelve wins and three losses give " ( 12-  3)", ten characters, the width the press line leaves
// blank for a wrestler without bouts. Counts above 999 make it wider, since Count3 does not cut.
std::string RecordPart(const records::WrestlerLayout& w)
{
    return " (" + Count3(SeasonWins(w)) + "-" + Count3(SeasonLosses(w)) + ")";
}

// Name, team name and year, then the record (a press line keeps its 10 characters blank
// without bouts; an HTML line has none then, and the percentage inside otherwise), then the
// comment.
std::string ByWeightProseLine(App& app, const records::WrestlerLayout& w, bool html)
{
    // The lookup overwrites the Team buffer, and an unknown abbreviation leaves nothing between
    // the two commas.
    std::string line = w.NAME.str() + ", " + TeamNameOf(app, w.TEAM.view()) + ", " + w.YEAR.str();
    if (html) {
        // A 12-3 wrestler with 80.0000 stored gets " ( 12-  3 /  80.00)": PercentText pads the
        // percentage to seven characters.
        if (HasBouts(w))
            line += " (" + Count3(SeasonWins(w)) + "-" + Count3(SeasonLosses(w)) + " /" + PercentText(w, 2) + ")";
    } else {
        line += HasBouts(w) ? RecordPart(w) : std::string(10, ' ');
    }
    return line + "   " + Padded(w.COMMENT.view(), 25);
}

// The wrestlers of the class in the Weights buffer, best percentage first. False after
// message 35 when they cannot be read.
bool ClassLines(App& app, core::ListOutput& out)
{
    const std::string cls = app.Weights.rec.CLASS.str();
    const std::string heading = "Weight class: " + cls;
    const int kind = out.kind();
    if (kind == Printer) {
        records::ShowBrackets* r = out.spoolRecord();
        // The heading stays in the spool record while the lines of this class are added, and
        // PrintRosterByWeight starts a new group when it changes.
        r->LINE(1) = heading;
        ++r->PAGEBREAK;
    } else if (kind == Html) {
        out.group(heading, cls);
    } else {
        out.line("");
        out.line(heading);
        if (kind == TextFile) out.line(kCaption);
    }
    // Clearing first keeps parts of the key left from an earlier read out of the starting point.
    app.wrestlers.clearBuffer();
    app.wrestlers.rec.WEIGHT = cls;
    // The percentage is stored with four decimal places, so 100 percent is 1000000. The key runs
    // from the best percentage down, so starting at the top value takes in the whole class.
    app.wrestlers.rec.WINLOSEPCT.setScaled(100 * 10000);
    int code = app.wrestlers.setFrom(records::WRS_RECORDKEY);
    while (code == kf::Ok && (code = app.wrestlers.next()) == kf::Ok) {
        const records::WrestlerLayout& w = app.wrestlers.rec;
        // Reading on along the key runs into the next class. Leaving here keeps the code at Ok,
        // which the test after the loop counts as success, like NoRecord at the end of the file.
        if (!kf::equalsNoCase(w.WEIGHT.view(), cls)) break;
        switch (kind) {
        case Printer:
        case TextFile: out.line(ByWeightColumnarLine(w)); break;
        case CommaDelimited: out.fields(ByWeightCommaFields(w)); break;
        default: out.line(ByWeightProseLine(app, w, kind == Html)); break;
        }
    }
    if (code != kf::Ok && code != kf::NoRecord) {
        core::ShowRetrievalError(app, "wrestlers");
        return false;
    }
    // One empty line closes the class: on paper even a class without wrestlers prints its header.
    out.line("");
    return true;
}

// Every class in scope; the Weights buffer and place as they were afterwards.
void ByWeightRosterLines(App& app, core::ListOutput& out, long scope)
{
    // Team is needed here too, because the prose lines look up team names.
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), weights(app, app.Weights);
    // Declared after the file uses, so it is destroyed first and puts the buffer and place back
    // while Weights is still in use.
    KeptRecord<records::Weights> keptWeight(app.Weights);
    // A scope other than 1 means the single class already in the Weights buffer.
    if (scope != 1) {
        if (!ClassLines(app, out)) out.abandon();
        return;
    }
    int code = app.Weights.set(records::WT_WTNUMBERKEY);
    while (code == kf::Ok && (code = app.Weights.next()) == kf::Ok)
        if (!ClassLines(app, out)) {
            out.abandon();
            return;
        }
    // NoRecord is the normal end of the walk. Another code, whether from set or from next, shows
    // the message and drops the output.
    if (code == kf::NoRecord) return;
    core::ShowRetrievalError(app, "Weights");
    out.abandon();
}

void RosterByWeightRoad(App& app, int kind)
{
    // The scope is read once, before the output starts, and captured by value, so later changes to
    // RequestCode cannot alter it.
    const long scope = RosterScope(app);
    KeptRecord<records::WrestlerLayout> keptWrestler(app.wrestlers);
    core::WriteListOutput(app, kind, {
        .htmlTitle = "Team Rosters",
        .lines = [&app, scope](core::ListOutput& out) { ByWeightRosterLines(app, out, scope); },
        .printerReport = PrintRosterByWeight,
    });
}

}  // namespace

void RosterByWeightPrinter(App& app) { RosterByWeightRoad(app, Printer); }
void RosterByWeightHtml(App& app) { RosterByWeightRoad(app, Html); }
void RosterByWeightText(App& app) { RosterByWeightRoad(app, TextFile); }
void RosterByWeightPlainPrint(App& app) { RosterByWeightRoad(app, PrinterAP); }
void RosterByWeightTextPrint(App& app) { RosterByWeightRoad(app, TextFileAP); }
void RosterByWeightCsv(App& app) { RosterByWeightRoad(app, CommaDelimited); }

void RosterByWeightOutput(App& app)
{
    // When the recount reports failure, no output is started.
    if (!results::RecalcWinPercentages(app)) return;
    core::RunOutputOfChoice(app, {RosterByWeightPrinter, RosterByWeightHtml, RosterByWeightText, RosterByWeightPlainPrint,
                                  RosterByWeightTextPrint, RosterByWeightCsv});
}

void PrintRosterByWeight(App& app)
{
    core::SpoolReport report({print::letterPortrait, {1000, 1990, 6000, 7500}}, "Roster by Weight");
    print::Band<records::ShowBrackets>& header = report.pageHeader({1000, 1000, 6000, 1000});
    // The three boxes differ in width but share a middle close to 3000, half of the 6000 wide
    // band: -802 + 7604 / 2 = 3000. A box moved without its width would put its line off centre.
    LayOutTourneyHeading(app, header, {{-802, 0, 7604, 208}, {896, 250, 4219, 208}, {1104, 479, 3792, 208}});
    print::Group<records::ShowBrackets>& group = report.groupOn([](const records::ShowBrackets& r) { return r.LINE(1).str(); });
    print::Band<records::ShowBrackets>& top = group.header(448);
    top.text({0, 0, 6000, 198}, print::bold(print::serif(10)), print::Align::Left,
             [](const records::ShowBrackets& r) { return std::string(text::prefix(r.LINE(1).view(), 40)); });
    top.text({0, 198, 6000, 177}, print::bold(print::fixed(10)), print::Align::Left,
             std::string("Team      Name                   Won Lost  Pct      Year  Comment"));
    top.line({0, 385}, {6000, 385});
    group.footer(219);
    // The columnar line has 83 characters when its fields keep their widths, so the limit of 100
    // does not cut it.
    report.detail(219).text({0, 10, 6000, 198}, print::fixed(10), print::Align::Left,
                            [](const records::ShowBrackets& r) { return std::string(text::prefix(r.BIG_LINE.view(), 100)); });
    core::PrintFamilyReport(app, report);
}

}  // namespace reports
