/*
 * Writes an index page for pairings and one for results, then the pages of each session behind
 * them. The indexes read the session table into the Weights buffer and copy it; before each page
 * they put the copy back and set app.TextFileName, since the page functions take both from there.
 * A page function first collects its matches and names, and opens the page only when that has
 * succeeded. Pairings pick matches by the session's range of match numbers, results by the session
 * number stored in the match.
 */
#include "reports/web_site/web_session_pages.h"

#include "core/app/open_data_file.h"
#include "core/output/html_writer.h"
#include "reports/result_lines/result_lines.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/web_markup.h"
#include "reports/web_site/web_site_reads.h"

#include <cstdio>
#include <map>

namespace reports {
namespace {

// The session table: the first weight class in list order. False when there is no class (the
// site then has no session pages) or it cannot be read (reported).
bool readSessionTable(core::App& app, bool& found)
{
    found = false;
    auto& w = app.Weights;
    int code = w.set(records::WT_WTNUMBERKEY);
    if (code == kf::Ok) code = w.next();
    // No weight class is a success with found left false; the caller then writes an index without
    // sessions. When found is true, the record stays in the Weights buffer for the caller to copy.
    if (code == kf::NoRecord) return true;
    if (code != kf::Ok) return ReportReadFailure(app, w);
    found = true;
    return true;
}

std::vector<int> listedSessions(const records::Weights& table)
{
    std::vector<int> sessions;
    // Both bounds apply: a table with SESSIONS at 40 is still looked through only to 32. Sessions
    // not in use are left out, so the numbers returned may have gaps.
    for (int s = 1; s <= table.SESSIONS && s <= 32; ++s)
        if (records::SessionUsed(table, s)) sessions.push_back(s);
    return sessions;
}

// Links and file names both come from this name, so a link and the page it leads to cannot drift
// apart.
std::string sessionPage(std::string_view stem, int session) { return RecordPageName(stem, session); }

std::string sessionName(const records::Weights& table, int session) { return table.SSNNAME(session).str(); }

// Every match of the tournament in record order that `take` keeps.
template <class Take>
bool readMatches(core::App& app, Take take, std::vector<records::Results>& matches)
{
    // Set without a key, the walk goes through the whole file in record order. Matches are added
    // to the list, which is not cleared here.
    auto& r = app.Results;
    int code = r.set();
    while (code == kf::Ok && (code = r.next()) == kf::Ok)
        if (take(r.rec)) matches.push_back(r.rec);
    // The loop cannot end with Ok, so anything but NoRecord is a read failure and the list must
    // not be used.
    return code == kf::NoRecord || ReportReadFailure(app, r);
}

// A session's decided matches, grouped by weight class in record order, beside the classes in
// text order: one walk of Results gives what the pages show class by class.
struct SessionResults {
    std::vector<WeightClassEntry> classes;
    std::map<std::string, std::vector<WebResult>> byClass;  // upper-cased class
};
// Uses the Weights and Results buffers as it works. The session table is put back into Weights on
// success only; Results is left at the last match kept.
bool readSessionResults(core::App& app, int session, SessionResults& out)
{
    // ReadWeightClasses walks the same file and overwrites the buffer that holds the session
    // table.
    const records::Weights table = app.Weights.rec;
    if (!ReadWeightClasses(app, records::WT_WEIGHTKEY, out.classes)) return false;
    std::vector<records::Results> matches;
    if (!readMatches(app, [&](const records::Results& m) { return m.SESSION == session && KindOfMatch(m) == MatchKind::Decided; },
                     matches))
        return false;
    for (const records::Results& m : matches) {
        // ReadWebResult takes its match from the Results buffer, so each collected match is put
        // there first.
        app.Results.rec = m;
        out.byClass[kf::upper(m.WTCLASS.view())].push_back(ReadWebResult(app));
    }
    app.Weights.rec = table;
    return true;
}

// The reference points into `s`, or to a shared empty list when the class has no decided match, so
// `s` must outlive its use. The class is upper-cased just as when the results were stored.
const std::vector<WebResult>& resultsOf(const SessionResults& s, const records::Weights& w)
{
    static const std::vector<WebResult> none;
    const auto found = s.byClass.find(kf::upper(w.CLASS.view()));
    return found == s.byClass.end() ? none : found->second;
}

}  // namespace

// The index is written before the session pages; if it fails, no session page is tried. The files
// are taken into use here for the whole run.
bool WebPairingsIndex(core::App& app)
{
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    bool found = false;
    if (!readSessionTable(app, found)) return false;
    const records::Weights table = app.Weights.rec;
    // Without a weight class the table was never read, so it is not consulted and the list stays
    // empty.
    const std::vector<int> sessions = found ? listedSessions(table) : std::vector<int>{};
    std::vector<std::pair<std::string, std::string>> links;
    // The links are made before the page is written, from the same session list that the loop
    // below uses, so each link has its page.
    for (int s : sessions) links.emplace_back(sessionName(table, s), WebPageLink(app, sessionPage("pr", s)));
    const bool indexWritten = WriteWebPage(app, app.TextFileName, "Pairings", [&](tf::TextFile& page) {
        core::WriteHtml(app, page, core::SectionBar, "Select Round");
        WriteLinkList(page, links);
        page.add("<hr>");
        return true;
    });
    if (!indexWritten) return false;
    for (int s : sessions) {
        // The session page reads its table from this buffer and its file name from
        // app.TextFileName, so both are set anew for each session.
        app.Weights.rec = table;
        app.TextFileName = WebPageFile(app, sessionPage("pr", s));
        if (!WebPairingsRoundPages(app, s)) return false;
    }
    return true;
}

// Matches, slots, wrestlers and team names are all turned into text rows before WriteWebPage is
// called; the callback only lays the rows out.
bool WebPairingsRoundPages(core::App& app, int session)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results);
    const records::Weights table = app.Weights.rec;
    // The session's first and last match numbers, both included: with 33 and 48, matches 33 to 48
    // of every weight class are candidates.
    const int first = table.STARTSTOP(session, 1), last = table.STARTSTOP(session, 2);
    std::vector<records::Results> matches;
    if (!readMatches(app,
                     [&](const records::Results& m) {
                         // A match appears once it is queued or wrestled, so a session not yet
                         // drawn up gives an empty page with a notice.
                         return m.MCH >= first && m.MCH <= last && (m.INQUEUE != 0 || m.WRESTLED != 0);
                     },
                     matches))
        return false;
    TeamNames teams;
    if (!teams.load(app)) return false;

    struct Match {
        std::string weightClass;
        std::vector<std::string> top, bottom;
    };
    std::vector<Match> rows;
    for (const records::Results& m : matches) {
        Match row{m.WTCLASS.str(), {}, {}};
        for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
            std::vector<std::string>& cells = side == records::Side::Top ? row.top : row.bottom;
            char bout[16] = "";
            // The bout number stands on the top wrestler's row only; the bottom row's first cell
            // stays blank.
            if (side == records::Side::Top) std::snprintf(bout, sizeof bout, "%6d", int(m.BIGMATCH));
            // A slot that cannot be read counts as not filled, which gives a row without a name
            // rather than an error.
            const kf::Long held = ReadSlot(app, m.WTCLASS.view(), m.MCH, side) ? app.xRef.rec.WRSNUM : records::SlotWrestler::SlotNotFilled;
            // Byes and forfeits are markers instead of wrestler positions, so they are handled
            // before the wrestler file is asked.
            if (held == records::SlotWrestler::ByeMarker || held == records::SlotWrestler::SlotForfeit) {
                cells = {bout, held == records::SlotWrestler::ByeMarker ? "Bye" : std::string(records::SlotWrestler::ForfeitName), "",
                         "", "-"};
            } else {
                const records::WrestlerLayout w = WrestlerAt(app, held);
                // An unfilled slot yields a blank wrestler; its record cell is left blank too, so
                // that it does not read as "0-0".
                cells = {bout, w.NAME.str(), teams.nameOf(w.TEAM.view()), w.YEAR.str(),
                         w.NAME.blank() ? std::string() : std::string(kf::clip(RecordText(SeasonWins(w), SeasonLosses(w))))};
            }
        }
        rows.push_back(std::move(row));
    }
    return WriteWebPage(app, app.TextFileName, sessionName(table, session), [&](tf::TextFile& page) {
        bool open = false;
        std::string lastClass;
        for (const Match& m : rows) {
            // Only neighbouring rows are compared, ignoring letter case. The rows are in record
            // order, so a class that comes back after another one starts a new bar and table.
            if (!open || !kf::equalsNoCase(m.weightClass, lastClass)) {
                if (open) core::WriteHtml(app, page, core::TableEnd, "");
                core::WriteHtml(app, page, core::SectionBar, m.weightClass);
                core::WriteHtml(app, page, core::TableHeader, "5|7%|Match|35%|Wrestler|35%|School|15%|Year|8%|Record");
                open = true;
                lastClass = m.weightClass;
            }
            WriteWebRow(page, m.top);
            WriteWebRow(page, m.bottom);
            WriteWebSpacerRow(page, 5);
        }
        // Here `open` also tells whether there was any row: the last table is closed, or the
        // notice stands in place of a table.
        if (open)
            core::WriteHtml(app, page, core::TableEnd, "");
        else
            core::WriteHtml(app, page, core::SubHeading, "Matches not yet available");
        page.add("<hr>");
        return true;
    });
}

// Works as WebPairingsIndex does, but with two pages per session. The index links both before
// either is written, and the first page that fails ends the run.
bool WebResultsIndex(core::App& app)
{
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    bool found = false;
    if (!readSessionTable(app, found)) return false;
    const records::Weights table = app.Weights.rec;
    const std::vector<int> sessions = found ? listedSessions(table) : std::vector<int>{};
    const bool indexWritten = WriteWebPage(app, app.TextFileName, "Results", [&](tf::TextFile& page) {
        for (int s : sessions) {
            core::WriteHtml(app, page, core::SectionBar, sessionName(table, s));
            WriteLinkList(page, {{"Standard", WebPageLink(app, sessionPage("rtlstd", s))},
                                 {"AP Style", WebPageLink(app, sessionPage("rtlap", s))}});
        }
        page.add("<hr>");
        return true;
    });
    if (!indexWritten) return false;
    for (int s : sessions) {
        app.Weights.rec = table;
        app.TextFileName = WebPageFile(app, sessionPage("rtlstd", s));
        if (!WebResultsStandardPage(app, s)) return false;
        // Put back again, because the standard page has used the Weights file in between.
        app.Weights.rec = table;
        app.TextFileName = WebPageFile(app, sessionPage("rtlap", s));
        if (!WebResultsApPage(app, s)) return false;
    }
    return true;
}

// Expects the session table in the Weights buffer and copies it first, since the session's name is
// needed after the classes have been read.
bool WebResultsStandardPage(core::App& app, int session)
{
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    const records::Weights table = app.Weights.rec;
    SessionResults found;
    if (!readSessionResults(app, session, found)) return false;
    return WriteWebPage(app, app.TextFileName, sessionName(table, session), [&](tf::TextFile& page) {
        // Each weight class gets its bar and table, even with no decided match: resultsOf then
        // gives an empty list and the table has headings only.
        for (const WeightClassEntry& c : found.classes) {
            core::WriteHtml(app, page, core::SectionBar, "Weight Class:  " + c.weight.CLASS.str());
            core::WriteHtml(app, page, core::TableHeader, ResultTableHeader);
            for (const WebResult& r : resultsOf(found, c.weight)) WriteWebRow(page, ResultTableCells(r));
            core::WriteHtml(app, page, core::TableEnd, "");
            page.add("<br>");
        }
        page.add("<hr>");
        return true;
    });
}

// Reads the session afresh, just as the standard page does, and writes one line of running text
// per match instead of a table row.
bool WebResultsApPage(core::App& app, int session)
{
    core::FileUse weights(app, app.Weights), team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef),
        results(app, app.Results);
    const records::Weights table = app.Weights.rec;
    SessionResults found;
    if (!readSessionResults(app, session, found)) return false;
    const records::Misc& m = app.Misc.rec;
    return WriteWebPage(app, app.TextFileName, sessionName(table, session), [&](tf::TextFile& page) {
        for (const std::string& heading : {m.NAME.str(), m.LOCATION.str(), m.DATE.str(), sessionName(table, session)})
            core::WriteHtml(app, page, core::TextLine, heading);
        for (const WeightClassEntry& c : found.classes) {
            core::WriteHtml(app, page, core::TextLine, "Weight: " + c.weight.CLASS.str());
            for (const WebResult& r : resultsOf(found, c.weight)) {
                // The order is winner, winner's team, how it ended, loser, loser's team. For a
                // forfeit the team is blank and `loser` already holds the forfeit name, so that
                // name is written once, in the team's place.
                std::string line = r.winner + " " + r.winnerTeam + " " + r.abbreviation + " " +
                                   (r.loserForfeit ? std::string() : r.loser) + " " +
                                   (r.loserForfeit ? std::string(records::SlotWrestler::ForfeitName) : r.loserTeam);
                // The comma comes only with an end message, so a line without one does not end in
                // a stray comma.
                if (!r.endMessage.empty()) line += ", " + r.endMessage;
                core::WriteHtml(app, page, core::TextLine, kf::clip(line));
            }
        }
        page.add("<hr>");
        return true;
    });
}

}  // namespace reports
