/*
 * Prints the team list and two wrestler lists, each described by a constant table of title, file,
 * key, heading, area and fields. The public procedures only pick a table; runRosterReport opens
 * the file, has layOut turn the table into a page header and a detail line, and prints the records
 * in key order. A new list of this kind needs a table and a procedure.
 */
#include "roster/reports/roster_reports.h"

#include "core/app/open_data_file.h"
#include "core/app/standard_messages.h"
#include "core/browse/handshake.h"
#include "core/output/keyed_file_report.h"
#include "print/report_progress.h"
#include "print/report.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace roster {
namespace {

constexpr std::size_t RecordsPerCycle = 25;
constexpr print::Mils kRosterReportLineHeight = 220;   // 0.22 in
constexpr print::Mils baseline = 10;      // the fields stand 0.01 in below the line's top
constexpr print::Mils textHeight = 200;
constexpr print::Font reportFont = print::sans(10);

// One field of a detail line: its offset from the band's left edge, its picture's width in
// characters, and the text it prints.
template <class R>
struct ReportField {
    print::Mils offset;
    std::size_t characters;
    std::function<std::string(const R&)> text;
};

// What sets one report apart from the others.
template <class R>
struct RosterReport {
    const char* title;
    // A pointer to member, so that a constant table can name its file before there is a state;
    // runRosterReport applies it to the state it is given.
    core::DataFile<R> RosterState::*file;
    const kf::KeyDecl& key;
    const char* heading;
    print::Rect area;  // the detail lines' area on the paper
    // Must stand in order of rising offset, because each field's width is measured to the next
    // field's offset.
    std::vector<ReportField<R>> fields;
};

using Team = records::TeamLayout;
using Wrestler = records::WrestlerLayout;

const RosterReport<Team> kReportTeamNames{
    "Team Names", &RosterState::Team, records::TM_TMABBRVKEY, "Report the Team File", {1000, 1344, 6000, 7656},
    {{854, 40, [](const Team& t) { return t.NAME.str(); }}, {3542, 8, [](const Team& t) { return t.ABBRV.str(); }}}};

const RosterReport<Wrestler> kReportWrestlersByTeam{
    "Wrestlers by Team", &RosterState::wrestlers, records::WRS_TEAMKEY, "Wrestlers by Team", {1000, 1900, 6000, 7104},
    {{31, 8, [](const Wrestler& w) { return w.TEAM.str(); }},
     {823, 5, [](const Wrestler& w) { return w.WEIGHT.str(); }},
     {1448, 22, [](const Wrestler& w) { return w.NAME.str(); }},
     {3313, 4, [](const Wrestler& w) { return w.YEAR.str(); }},
     {3917, 25, [](const Wrestler& w) { return w.COMMENT.str(); }}}};

// Weight comes before team here, to match the key that sorts the lines; the table above has the
// two the other way round.
const RosterReport<Wrestler> kReportWrestlersByWeight{
    "Wrestlers by Weight", &RosterState::wrestlers, records::WRS_WTKEY, "Wrestlers by Weight", {1000, 1900, 6000, 7104},
    {{42, 5, [](const Wrestler& w) { return w.WEIGHT.str(); }},
     {542, 8, [](const Wrestler& w) { return w.TEAM.str(); }},
     {1448, 22, [](const Wrestler& w) { return w.NAME.str(); }},
     {3302, 4, [](const Wrestler& w) { return w.YEAR.str(); }},
     {3917, 25, [](const Wrestler& w) { return w.COMMENT.str(); }}}};

// The heading in bold on every page, in a band 1 in from the paper's left and top edges.
template <class R>
void layOut(print::Report<R>& report, const RosterReport<R>& d)
{
    // The header fills the space from 1000 down to the detail area: 344 high for the team names,
    // 900 for the wrestler lists.
    const print::Rect headerArea{1000, 1000, 6000, d.area.y - 1000};
    report.pageHeader(headerArea).text({0, 0, 6000, textHeight}, print::bold(reportFont), print::Align::Left,
                                       std::string(d.heading));
    print::Band<R>& line = report.detail(kRosterReportLineHeight);
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        const ReportField<R>& f = d.fields[i];
        // A field runs up to the next one, and the last runs to the area's right edge. For the
        // team names the widths are 3542 - 854 = 2688 and 6000 - 3542 = 2458.
        const print::Mils end = i + 1 < d.fields.size() ? d.fields[i + 1].offset : d.area.width;
        // The field is captured by copy, so the band's function does not depend on the table. The
        // text is cut to the field's character count before it is printed.
        line.text({f.offset, baseline, end - f.offset, textHeight}, reportFont, print::Align::Left,
                  [f](const R& r) { return std::string(text::prefix(f.text(r), f.characters)); });
    }
}

template <class R>
void runRosterReport(RosterState& s, const RosterReport<R>& d)
{
    core::Handshake call(s.app);
    core::DataFile<R>& file = s.*d.file;
    core::FileUse use(s.app, file);
    print::Report<R> report({print::letterPortrait, d.area}, d.title);
    layOut(report, d);
    // The response becomes completed only when the print reports success; otherwise it stays as
    // the handshake had it.
    if (core::PrintFileInKeyOrder(s.app, file, d.key, report, RecordsPerCycle)) call.response = core::RequestCompleted;
}

}  // namespace

void RosterAppTeamNamesReport(RosterState& s)
{
    runRosterReport(s, kReportTeamNames);
}

void RosterAppWrestlersByTeamReport(RosterState& s)
{
    runRosterReport(s, kReportWrestlersByTeam);
}

void RosterAppWrestlersByWeightReport(RosterState& s)
{
    runRosterReport(s, kReportWrestlersByWeight);
}

}  // namespace roster
