/*
 * Gathers one team's wrestlers with their headings, records and match lines, and turns those lines
 * into columns, fields or prose. ReadTeamResults walks the wrestlers first, then collects their
 * slots in one walk of xRef, and last goes back to each slot and match by position to work out
 * points, opponent and running total. These steps share the record buffers of App, so a record
 * needed after a further read is copied out first. The formatting functions at the end read no
 * file and work from the gathered lines.
 */
#include "reports/results_by_team/team_results.h"

#include "core/app/standard_messages.h"
#include "core/lookups/shared_lookups.h"
#include "reports/report_text/report_text.h"
#include "reports/result_lines/result_lines.h"
#include "results/points/match_points.h"
#include "text/utf8.h"
#include "ui/picture.h"

#include <cmath>
#include <map>

namespace reports {
namespace {

using core::App;

std::string Cut(std::string_view text, std::size_t width) { return std::string(text::prefix(text, width)); }

// Gives false whatever happens, so a caller can report and leave in one return statement;
// WalkEnded reaches it only when the code is not NoRecord.
bool Failed(App& app, const kf::FileBase& file)
{
    core::ShowRetrievalError(app, file.label());
    return false;
}

// A walk that stopped short of the end of its file.
bool WalkEnded(App& app, const kf::FileBase& file, int code) { return code == kf::NoRecord || Failed(app, file); }

// The slots of the team's wrestlers that hold wrestled matches, by wrestler, in key order: one
// walk of X:XTEAMKEY for the whole team.
struct Entry {
    long long slot = 0, match = 0;
};

// Files the slots under WRSNUM, which is the wrestler's record position, so ReadTeamResults can
// look them up by TeamWrestler::position.
bool ReadTeamEntries(App& app, std::string_view abbrv, std::map<long, std::vector<Entry>>& entries)
{
    auto& x = app.xRef;
    x.clearBuffer();
    x.rec.TEAM = abbrv;
    int code = x.setFrom(records::X_XTEAMKEY);
    while (code == kf::Ok && (code = x.next()) == kf::Ok) {
        if (!kf::equalsNoCase(x.rec.TEAM.view(), abbrv)) break;
        if (!records::SlotWrestler::HoldsWrestler(x.rec.WRSNUM)) continue;
        const long long slot = x.position();
        app.Results.rec.BIGMATCH = kf::Short(x.rec.BIGMATCH);
        const int found = app.Results.get(records::RTL_BIGMATCHKEY);
        // A slot whose bout number has no match is passed over; another error code ends the whole
        // read.
        if (found == kf::NotFound) continue;
        if (found != kf::Ok) return Failed(app, app.Results);
        if (app.Results.rec.WRESTLED == 0) continue;
        // Both positions are kept so the second pass can fetch slot and match directly, without a
        // key.
        entries[x.rec.WRSNUM].push_back({slot, app.Results.position()});
    }
    // Leaving the loop at the next team keeps code at Ok, which is as good an end as NoRecord.
    return code == kf::Ok || WalkEnded(app, x, code);
}

// The opponent's slot, wrestler and team. Leaves the xRef buffer on the opponent's slot.
bool ReadOpponent(App& app, const records::XRef& own, TeamMatchLine& line, std::map<std::string, std::string>& teamNames)
{
    auto& x = app.xRef;
    x.rec.WTCLASS = own.WTCLASS.view();
    x.rec.MCH = own.MCH;
    // The two slots of a match are numbered 1 and 2, so 3 minus one gives the other: 3 - 1 = 2, 3
    // - 2 = 1.
    x.rec.TOPBOTTOM = kf::Byte(3 - own.TOPBOTTOM);
    const int code = x.get(records::X_XCOMBO);
    // With no slot on the other side the opponent texts stay empty and the match is still listed.
    if (code == kf::NotFound) return true;
    if (code != kf::Ok) return Failed(app, x);
    if (x.rec.WRSNUM == records::SlotWrestler::SlotForfeit) {
        // opponentIsWrestler stays false here, which keeps TeamProseLine from adding a team after
        // the name.
        line.opponent = line.opponentName = std::string(records::SlotWrestler::ForfeitName);
        return true;
    }
    if (!records::SlotWrestler::HoldsWrestler(x.rec.WRSNUM)) return true;
    if (app.wrestlers.getAt(x.rec.WRSNUM) != kf::Ok) return Failed(app, app.wrestlers);
    const records::WrestlerLayout& w = app.wrestlers.rec;
    line.opponentIsWrestler = true;
    line.opponentName = w.NAME.str();
    line.opponent = Cut(w.NAME.str() + " " + w.TEAM.str(), 31);
    // The upper-case key lets abbreviations that differ only in case share one lookup. A team that
    // is not found is remembered with an empty name, so it is not searched for again.
    const std::string key = kf::upper(w.TEAM.view());
    auto known = teamNames.find(key);
    if (known == teamNames.end()) {
        std::string name;
        if (!w.TEAM.blank()) {
            // The printed team is a copy: looking up another one leaves it as it is.
            app.Team.rec.ABBRV = w.TEAM.view();
            const int found = app.Team.get(records::TM_TMABBRVKEY);
            if (found == kf::Ok)
                name = app.Team.rec.NAME.str();
            else if (found != kf::NotFound)
                return Failed(app, app.Team);
        }
        known = teamNames.emplace(key, name).first;
    }
    line.opponentTeam = known->second;
    return true;
}

// Two places as the line has always shown them, widened for a season of 100 bouts or more.
std::string RecordCount(int count) { return PictureText(count < 100 ? "n2" : "n3", count); }

// Adds the two win counts and the two loss counts: wins of 12 and 3 with losses of 4 and 1 give 15
// and 5.
std::string RecordText(App& app, const records::WrestlerLayout& w, long position)
{
    std::string text = "  Record: " + RecordCount(w.WINLOSE(1, 1) + w.WINLOSE(1, 2)) + "-" +
                       RecordCount(w.WINLOSE(2, 1) + w.WINLOSE(2, 2)) + "  " + core::WrestlerPlaceText(app, position);
    // Trailing blanks go first, so they do not use up the 40 characters before the tag.
    if (w.SCORER == 0) text = std::string(kf::clip(text)) + " (NonScorer)";
    return Cut(text, 40);
}

}  // namespace

// On false, out may be partly filled. The file buffers are left on whatever was read last, Team
// possibly on an opponent's team, so a caller walking teams must keep its own place.
bool ReadTeamResults(App& app, const records::TeamLayout& team, TeamResults& out)
{
    out.team = team;
    out.wrestlers.clear();
    core::CachedWeightClasses classes(app);
    const std::string abbrv = team.ABBRV.str();
    const records::Misc& misc = app.Misc.rec;

    // The wrestlers first: the place text moves the xRef buffer, so it is taken before the slots.
    auto& wr = app.wrestlers;
    wr.clearBuffer();
    wr.rec.TEAM = abbrv;
    int code = wr.setFrom(records::WRS_TEAMKEY);
    while (code == kf::Ok && (code = wr.next()) == kf::Ok) {
        if (!kf::equalsNoCase(wr.rec.TEAM.view(), abbrv)) break;
        if (records::IsByeName(wr.rec.NAME.view())) continue;
        const records::WrestlerLayout w = wr.rec;
        const long position = long(wr.position());
        TeamWrestler t;
        t.position = position;
        // Five characters of weight and a blank leave 16 of the 22 for the name.
        t.heading = Cut(Padded(w.WEIGHT.view(), 5) + " " + w.NAME.str(), 22);
        t.scorer = w.SCORER != 0;
        t.record = RecordText(app, w, position);
        out.wrestlers.push_back(std::move(t));
        // The place text read xRef, not wrestlers: the walk goes on from the wrestler read.
    }
    if (code != kf::Ok && !WalkEnded(app, wr, code)) return false;
    if (out.wrestlers.empty()) return true;

    std::map<long, std::vector<Entry>> entries;
    if (!ReadTeamEntries(app, abbrv, entries)) return false;

    std::map<std::string, std::string> teamNames;
    const bool teamScores = misc.TEAMSCORES != 0, forfeitByes = misc.FORFEITBYES != 0;
    for (TeamWrestler& t : out.wrestlers) {
        // A wrestler without slots gets an empty list from the map, so he stays in the result with
        // no lines.
        for (const Entry& e : entries[t.position]) {
            if (app.xRef.getAt(e.slot) != kf::Ok) return Failed(app, app.xRef);
            // A copy, because ReadOpponent moves the xRef buffer to the other slot.
            const records::XRef own = app.xRef.rec;
            if (app.Results.getAt(e.match) != kf::Ok) return Failed(app, app.Results);
            const records::Results match = app.Results.rec;
            // The match and its weight class must be in their buffers before ComputeMatchPoints,
            // which is handed nothing but app.
            if (!core::LoadResultWeight(app)) return Failed(app, app.Weights);
            const records::Weights& wt = app.Weights.rec;
            // Drops matches numbered past the end of the last session: if that session stops at
            // 60, match 60 stays and 61 goes. The test for zero sessions comes first, so STARTSTOP
            // is not asked for session 0.
            if (wt.SESSIONS == 0 || own.MCH > wt.STARTSTOP(wt.SESSIONS, 2)) continue;
            if (match.DBLBYE != 0) continue;

            const results::MatchPoints p = results::ComputeMatchPoints(app);
            const int side = own.TOPBOTTOM == 2 ? 2 : 1;
            const double ownDeduction = RoundedToCents(side == 1 ? p.deductTop : p.deductBottom);
            const double earned = RoundedToCents(p.advancement + p.bonus + p.placement);

            TeamMatchLine line;
            line.bout = match.BIGMATCH;
            if (match.BYEMATCH != 0) {
                // A bye is listed only when it carries placement points.
                if (p.placement == 0) continue;
                line.kind = TeamMatchLine::Kind::Bye;
                line.how = "Advance Bye";
                // With advancement 1, placement 3 and a deduction of 0.5, a bye gives 3.5 when
                // FORFEITBYES is set and 3 when it is not.
                line.points = RoundedToCents(forfeitByes ? earned - ownDeduction : p.placement);
                if (t.scorer) t.total = RoundedToCents(t.total + line.points);
            } else {
                line.how = Cut(std::string(kf::clip(HowEndedAbbreviation(misc, match.HOWENDED, ResultList::TeamWrestlers))) +
                                   " " + match.ENDMSG.str(),
                               16);
                if (!ReadOpponent(app, own, line, teamNames)) return false;
                // A double forfeit has no winner to write a sentence about, so it is kept out of
                // the prose outputs.
                line.prose = match.WINNER != records::MatchWinner::DoubleForfeit;
                if (match.WINNER == side) {
                    line.kind = TeamMatchLine::Kind::Won;
                    line.points = RoundedToCents(earned - ownDeduction);
                    // Rounding after each addition keeps binary fractions from building up in the
                    // total.
                    if (t.scorer) t.total = RoundedToCents(t.total + line.points);
                } else {
                    // Whatever WINNER holds other than this side counts as a loss, a double
                    // forfeit included.
                    line.kind = TeamMatchLine::Kind::Lost;
                    line.points = -ownDeduction;
                    // A loss can only cost: a deduction of 1 takes a total of 6 to 5. This does
                    // not depend on the scorer flag.
                    t.total = RoundedToCents(t.total - ownDeduction);
                }
            }
            if (teamScores && t.scorer) line.pointsText = PictureText("n-5.1b", line.points);
            t.lines.push_back(std::move(line));
        }
    }
    return true;
}

namespace {

const char* WonLost(const TeamMatchLine& line)
{
    switch (line.kind) {
    case TeamMatchLine::Kind::Won: return "Won";
    case TeamMatchLine::Kind::Lost: return "Lost";
    default: return "";
    }
}

}  // namespace

// The widths add up to 6 + 1 + 5 + 3 + 31 + 2 + 16 + 2 + 7 = 73; the captions in the header are
// spaced to match, so change them together.
std::string TeamMatchColumns(const TeamMatchLine& line)
{
    return PictureText("n6", double(line.bout)) + " " + Padded(WonLost(line), 5) + "   " + Padded(line.opponent, 31) + "  " +
           Padded(line.how, 16) + "  " + Padded(line.pointsText, 7);
}

std::vector<std::string> TeamMatchFields(const TeamMatchLine& line)
{
    return {PictureText("n6", double(line.bout)), Padded(WonLost(line), 5), Padded(line.opponent, 31), Padded(line.how, 16),
            Padded(line.pointsText, 7)};
}

// 55 + 6 + 5 = 66 characters stand before the figure, as many as stand before the points in
// TeamMatchColumns.
std::string TeamTotalLine(double total) { return std::string(55, ' ') + "Total:" + std::string(5, ' ') + PictureText("n-5.1", total); }

// Anything but a win reads as "Lost to", so pass only lines whose prose flag is set; byes and
// double forfeits have it false. A win by forfeit without a score text reads "Defeated Forfeit by
// Frft".
std::string TeamProseLine(const TeamMatchLine& line)
{
    std::string text = line.kind == TeamMatchLine::Kind::Won ? "Defeated " : "Lost to ";
    text += kf::clip(line.opponentName);
    if (line.opponentIsWrestler) text += ", " + std::string(kf::clip(line.opponentTeam));
    return text + " by " + std::string(kf::clip(line.how));
}

}  // namespace reports
