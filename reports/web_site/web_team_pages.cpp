/*
 * Turns team records into linked pages of text rows: an index first, then four kinds of page for a
 * team. WebTeamsIndex hands its work to the page writers through two shared fields, the team in
 * app.Team.rec and the target file in app.TextFileName, so both must be set before a writer is
 * called. A writer copies the team, gathers its wrestlers or slots by key, builds the rows in
 * memory and writes the page last. A writer that gives false ends the whole run.
 */
#include "reports/web_site/web_team_pages.h"

#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "core/output/html_writer.h"
#include "reports/result_lines/result_lines.h"
#include "reports/web_page_frame/web_page_frame.h"
#include "reports/web_site/web_markup.h"
#include "reports/web_site/web_site_reads.h"
#include "text/utf8.h"

#include <array>
#include <set>
#include <cstdio>

namespace reports {
namespace {

// One kind of page. The order of the table below is both the order of the links beside a team in
// the index and the order in which the kinds are written.
struct TeamPage {
    // Joined with the team's record position to make the file name. The index link and the file
    // itself are both named from it, so they agree.
    const char* stem;
    const char* label;
    // Takes the class names so that the four writers share one signature; the lambdas below drop
    // them, and the place page alone uses them.
    bool (*write)(core::App&, const std::vector<std::string>& classes);
};
constexpr std::array<TeamPage, 4> teamPages{{
    {"rostm", "Wrestlers", [](core::App& app, const std::vector<std::string>&) { return WebTeamRosterPage(app); }},
    {"rtltm", "Results", [](core::App& app, const std::vector<std::string>&) { return WebTeamResultsPage(app); }},
    {"sumtm", "Summaries", [](core::App& app, const std::vector<std::string>&) { return WebTeamSummaryPage(app); }},
    {"plctm", "Place Winners", WebTeamPlacePage},
}};

// SCORE goes in as hundredths without conversion: a scaled value of 12550 is 125.50 points.
std::string scoreText(const records::TeamLayout& t) { return PicturedCents("n-7.2", long(t.SCORE.scaled())); }

// The team's name and score, then its deduction and adjustment where they are not zero, each
// after `gap`.
std::string scoreTitle(const records::TeamLayout& t, std::string_view gap)
{
    // The score part stays even when it is zero, unlike the two parts after it.
    std::string title = t.NAME.str() + " - " + scoreText(t) + " Points";
    // TM:DEDUCTPTS has one decimal place: tenths are ten cents.
    if (t.DEDUCTPTS.scaled() != 0)
        title += std::string(gap) + "Ded: " + PicturedCents("n-5.2", long(t.DEDUCTPTS.scaled()) * 10);
    // ADJUSTPTS is already in hundredths, so it is not multiplied as the deduction is: a scaled
    // 150 is 1.50 here, while a deduction of 1.50 is stored as 15 and needs the factor 10.
    if (t.ADJUSTPTS.scaled() != 0) title += std::string(gap) + "Adj: " + PicturedCents("n-5.2", long(t.ADJUSTPTS.scaled()));
    return title;
}

// Counts characters and not bytes, so a name with accented letters is not split inside one.
std::string cut(std::string_view text, std::size_t chars) { return std::string(text::prefix(text, chars)); }

std::string padded(std::string_view text, std::size_t chars)
{
    // Cutting first keeps the subtraction below from going under zero, which in an unsigned size
    // would ask for an enormous run of blanks. "106" padded to 5 gets two blanks; a text of 7
    // characters is cut to 5 and gets none.
    std::string out = cut(text, chars);
    out.append(chars - text::length(out), ' ');
    return out;
}

// The team's wrestlers in the order of WRS:TEAMKEY, with their record positions.
struct WebTeamWrestler {
    // The same number that a slot keeps in WRSNUM, which is how slots and wrestlers are matched
    // below.
    kf::FileBase::Position position;
    records::WrestlerLayout wrestler;
};
// Fills `out` with copies, so the caller may move the wrestlers file afterwards. A team without
// wrestlers gives an empty list and true.
bool readTeamWrestlers(core::App& app, std::string_view abbreviation, std::vector<WebTeamWrestler>& out)
{
    out.clear();
    auto& w = app.wrestlers;
    // Clearing first keeps values of an earlier record out of the key the walk starts from.
    w.clearBuffer();
    w.rec.TEAM = abbreviation;
    int code = w.setFrom(records::WRS_TEAMKEY);
    // The walk has no end mark of its own: it stops at the first record of another team, at the
    // end of the file or on an error.
    while (code == kf::Ok && (code = w.next()) == kf::Ok && kf::equalsNoCase(w.rec.TEAM.view(), abbreviation))
        out.push_back({w.position(), w.rec});
    // Ok here means that the loop met another team, NoRecord that the file ended; both are a
    // complete list. Another code is reported, and the report's false becomes the result.
    return code == kf::Ok || code == kf::NoRecord || ReportReadFailure(app, w);
}

}  // namespace

bool WebTeamsIndex(core::App& app)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results),
        weights(app, app.Weights);
    std::vector<TeamEntry> teams;
    // The teams are held in memory because the page writers move the Team buffer's file neighbours
    // and the list is gone through once for the index and again for each kind of page.
    if (!ReadTeams(app, records::TM_TMABBRVKEY, teams)) return false;
    // Read once for every team's place page, which shows no more of a class than its name.
    std::vector<std::string> classes;
    if (!ReadWeightClassNames(app, records::WT_WTNUMBERKEY, classes)) return false;
    std::vector<GridEntry> grid;
    for (const TeamEntry& t : teams) {
        GridEntry entry{t.team.NAME.str() + " " + scoreText(t.team), {}};
        for (const TeamPage& p : teamPages)
            entry.links.emplace_back(p.label, WebPageLink(app, RecordPageName(p.stem, long(t.position))));
        // The links are made before the pages they lead to exist; they hold because the loop below
        // builds the names from the same stem and position.
        grid.push_back(std::move(entry));
    }
    const bool indexWritten = WriteWebPage(app, app.TextFileName, "Teams", [&](tf::TextFile& page) {
        WriteIndexGrid(page, grid);
        page.add("<hr>");
        return true;
    });
    if (!indexWritten) return false;
    for (const TeamPage& p : teamPages)
        for (const TeamEntry& t : teams) {
            // The writers take no team argument, so the whole record is put back in the buffer
            // before each call.
            app.Team.rec = t.team;
            // Replaces the index's file name, so the index has to be written before this loop. On
            // return the field still names the last page tried.
            app.TextFileName = WebPageFile(app, RecordPageName(p.stem, long(t.position)));
            if (!p.write(app, classes)) return false;
        }
    return true;
}

bool WebTeamRosterPage(core::App& app)
{
    core::FileUse wrestlers(app, app.wrestlers);
    // A copy, so the title and the key value do not depend on what later reads leave in the shared
    // buffer.
    const records::TeamLayout team = app.Team.rec;
    std::vector<WebTeamWrestler> members;
    if (!readTeamWrestlers(app, team.ABBRV.view(), members)) return false;
    return WriteWebPage(app, app.TextFileName, team.NAME.view(), [&](tf::TextFile& page) {
        page.add("<br>");
        // The leading 4 is the number of columns, followed by a width and a title for each. The
        // rows below must supply the same number of cells in the same order.
        core::WriteHtml(app, page, core::TableHeader, "4|20%|Weight|40%|Name|20%|Year|20%|Record");
        for (const WebTeamWrestler& m : members) {
            const records::WrestlerLayout& w = m.wrestler;
            WriteWebRow(page, {w.WEIGHT.str(), w.NAME.str(), w.YEAR.str(), RecordText(SeasonWins(w), SeasonLosses(w))});
        }
        core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

bool WebTeamResultsPage(core::App& app)
{
    core::FileUse team(app, app.Team), wrestlers(app, app.wrestlers), slots(app, app.xRef), results(app, app.Results),
        weights(app, app.Weights);
    const records::TeamLayout thisTeam = app.Team.rec;
    std::vector<WebTeamWrestler> members;
    if (!readTeamWrestlers(app, thisTeam.ABBRV.view(), members)) return false;

    // The team's slots in the order of X:XTEAMKEY, by wrestler.
    std::map<kf::Long, std::vector<records::XRef>> slotsOf;
    {
        // One walk over the team's slots replaces a search for each wrestler. Within a wrestler
        // the slots keep the order of the key, and so do his rows on the page.
        auto& x = app.xRef;
        x.clearBuffer();
        x.rec.TEAM = thisTeam.ABBRV;
        int code = x.setFrom(records::X_XTEAMKEY);
        while (code == kf::Ok && (code = x.next()) == kf::Ok && kf::equalsNoCase(x.rec.TEAM.view(), thisTeam.ABBRV.view()))
            slotsOf[x.rec.WRSNUM].push_back(x.rec);
        // Without this check a walk broken off halfway would give a page that lacks bouts but
        // looks complete.
        if (code != kf::Ok && code != kf::NoRecord) return ReportReadFailure(app, x);
    }

    // The last bout of each class's format, read once a class (a team's wrestlers are in every
    // class, and their bouts would read the classes over and over).
    std::map<std::string, int> lastBouts;
    auto lastBoutOf = [&lastBouts](core::App& a) {
        // Upper case makes the spellings of one class share an entry, as the keys compare without
        // regard to case.
        const std::string cls = kf::upper(a.Results.rec.WTCLASS.view());
        if (const auto known = lastBouts.find(cls); known != lastBouts.end()) return known->second;
        // Stays -1 when the class cannot be loaded. That value is remembered too, so a bad class
        // is tried once for the page and its bouts are passed over.
        int last = -1;
        // The class is found through the Results buffer, which must hold the bout in question; its
        // last session's second bound is the last bout.
        if (core::LoadResultWeight(a)) last = a.Weights.rec.STARTSTOP(a.Weights.rec.SESSIONS, 2);
        return lastBouts[cls] = last;
    };

    struct Section {
        std::string bar;
        std::vector<std::vector<std::string>> rows;
    };
    std::vector<Section> sections;
    for (const WebTeamWrestler& m : members) {
        const records::WrestlerLayout& w = m.wrestler;
        if (IsByeRecord(w)) continue;
        // Weight takes 5 columns and a blank follows, which leaves 16 of the 22 for the name.
        const std::string heading = cut(padded(w.WEIGHT.view(), 5) + " " + w.NAME.str(), 22);
        char counts[32];
        std::snprintf(counts, sizeof counts, "%2ld-%2ld", SeasonWins(w), SeasonLosses(w));
        std::string information =
            cut("  Record: " + std::string(counts) + "  " + cut(core::WrestlerPlaceText(app, kf::Long(m.position)), 10), 40);
        // The limit of 40 leaves room for the note: with two-digit counts the text is 10 + 5 + 2
        // characters plus at most 10 for the place, 27 in all, and the note adds 12 to make 39.
        if (w.SCORER == 0) information = cut(std::string(kf::clip(information)) + " (NonScorer)", 40);
        Section section{heading + "  " + information, {}};
        // A wrestler without slots gets an empty list here, so his section still appears with a
        // heading and no rows.
        for (const records::XRef& slot : slotsOf[kf::Long(m.position)]) {
            auto& r = app.Results;
            r.clearBuffer();
            r.rec.BIGMATCH = kf::Short(slot.BIGMATCH);
            // A slot without a match number, one whose match cannot be found and one not yet
            // wrestled give no row; none of them stops the page.
            if (slot.BIGMATCH == 0 || r.get(records::RTL_BIGMATCHKEY) != kf::Ok || r.rec.WRESTLED == 0) continue;
            const int last = lastBoutOf(app);
            if (last < 0 || slot.MCH > last) continue;  // a class that cannot be read, a place slot
            if (KindOfMatch(r.rec) != MatchKind::Decided) continue;
            // Copied before the opponent is looked up, so the row does not rely on the buffer
            // afterwards.
            const records::Results match = r.rec;
            const int otherSide = slot.TOPBOTTOM == records::Side::Top ? records::Side::Bottom : records::Side::Top;
            const ResultSide opponent = ReadResultSide(app, otherSide);
            const std::string how = cut(
                std::string(kf::clip(HowEndedAbbreviation(app.Misc.rec, match.HOWENDED, ResultList::TeamWrestlers))) + " " +
                    match.ENDMSG.str(),
                16);
            // A WINNER other than this slot's own side counts as lost. How the bout ended is
            // clipped once more, since an empty end message leaves a blank behind the
            // abbreviation.
            section.rows.push_back({slot.TOPBOTTOM == match.WINNER ? "Won" : "Lost",
                                    opponent.forfeit ? std::string(records::SlotWrestler::ForfeitName) : opponent.name,
                                    opponent.forfeit ? std::string() : opponent.teamName, std::string(kf::clip(how))});
        }
        sections.push_back(std::move(section));
    }
    return WriteWebPage(app, app.TextFileName, scoreTitle(thisTeam, " "), [&](tf::TextFile& page) {
        for (const Section& s : sections) {
            core::WriteHtml(app, page, core::SectionBar, s.bar);
            core::WriteHtml(app, page, core::TableHeader, "4|15%|Result|30%|Opponent|35%|School|25%|How");
            for (const auto& row : s.rows) WriteWebRow(page, row);
            core::WriteHtml(app, page, core::TableEnd, "");
            page.add("<br>");
        }
        page.add("<hr>");
        return true;
    });
}

bool WebTeamSummaryPage(core::App& app)
{
    core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef);
    const records::TeamLayout team = app.Team.rec;
    std::vector<WebTeamWrestler> members;
    if (!readTeamWrestlers(app, team.ABBRV.view(), members)) return false;
    std::vector<std::vector<std::string>> rows;
    for (const WebTeamWrestler& m : members) {
        const records::WrestlerLayout& w = m.wrestler;
        // Non-scorers and bye records are left out here, while the roster page lists both.
        if (w.SCORER == 0 || IsByeRecord(w)) continue;
        rows.push_back({w.WEIGHT.str(), w.NAME.str(), w.YEAR.str(), RecordText(SeasonWins(w), SeasonLosses(w)),
                        core::WrestlerPlaceText(app, kf::Long(m.position))});
    }
    return WriteWebPage(app, app.TextFileName, scoreTitle(team, "     "), [&](tf::TextFile& page) {
        page.add("<br>");
        core::WriteHtml(app, page, core::TableHeader, "5|15%|Weight|30%|Name|15%|Year|15%|Record|25%|Place");
        for (const auto& row : rows) WriteWebRow(page, row);
        core::WriteHtml(app, page, core::TableEnd, "");
        page.add("<hr>");
        return true;
    });
}

bool WebTeamPlacePage(core::App& app, const std::vector<std::string>& classes)
{
    core::FileUse wrestlers(app, app.wrestlers), slots(app, app.xRef);
    const records::TeamLayout team = app.Team.rec;
    // The places the team's own slots stand for, found through X:XTEAMKEY, so that a page costs
    // the team's slots and not every class's place slots; each is then read as the class shows it.
    std::set<std::pair<std::string, int>> placed;  // (class in upper case, place)
    {
        auto& x = app.xRef;
        x.clearBuffer();
        x.rec.TEAM = team.ABBRV;
        int code = x.setFrom(records::X_XTEAMKEY);
        // PlaceOfSlot gives 0 for an ordinary bracket slot, which is passed over. A slot for third
        // place in class "106" is kept as the pair ("106", 3).
        while (code == kf::Ok && (code = x.next()) == kf::Ok && kf::equalsNoCase(x.rec.TEAM.view(), team.ABBRV.view()))
            if (const int place = records::PlaceOfSlot(x.rec.MCH, x.rec.TOPBOTTOM); place != 0)
                placed.emplace(kf::upper(kf::clip(x.rec.WTCLASS.view())), place);
        if (code != kf::Ok && code != kf::NoRecord) return ReportReadFailure(app, x);
    }
    std::vector<std::vector<std::string>> rows;
    // Going by class and then place sets the order of the rows, whatever order the slots were
    // found in.
    for (const std::string& cls : classes)
        for (int place = 1; place <= 8; ++place) {
            if (!PlaceShown(app.Misc.rec, place)) continue;
            // The class must be clipped and put in upper case exactly as it was when stored, or
            // the pair is not found and the place is lost from the page.
            if (!placed.contains({kf::upper(kf::clip(cls)), place})) continue;
            const records::SlotSide at = records::PlaceSlotOfPlace(place);
            if (!ReadSlot(app, cls, at.match, at.side)) continue;
            const records::XRef slot = app.xRef.rec;
            // The team alone is not enough: a slot turned into a bye can still carry the team of
            // the wrestler who is out.
            if (!records::SlotWrestler::HoldsWrestler(slot.WRSNUM) || !kf::equalsNoCase(slot.TEAM.view(), team.ABBRV.view()))
                continue;
            const records::WrestlerLayout w = WrestlerAt(app, slot.WRSNUM);
            // A wrestler who cannot be read still gets his row, with class and place but no
            // record, so that zeros are not shown as his wins and losses.
            rows.push_back({cls, w.NAME.str(), w.YEAR.str(),
                            w.NAME.blank() ? std::string() : RecordText(SeasonWins(w), SeasonLosses(w)),
                            std::string(PlaceLabel(place))});
        }
    return WriteWebPage(app, app.TextFileName, "Team Place Winners: " + team.NAME.str(), [&](tf::TextFile& page) {
        page.add("<br>");
        if (rows.empty()) {
            core::WriteHtml(app, page, core::BoldParagraph, "No Place Winners");
        } else {
            core::WriteHtml(app, page, core::TableHeader, "5|10%|Weight|40%|Wrestler|10%|Year|20%|Record|20%|Place");
            for (const auto& row : rows) WriteWebRow(page, row);
            core::WriteHtml(app, page, core::TableEnd, "");
        }
        page.add("<hr>");
        return true;
    });
}

}  // namespace reports
