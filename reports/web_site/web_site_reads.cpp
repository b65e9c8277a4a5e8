/*
 * Holds the file reads that the site's pages share, together with the small rules for places and
 * result cells. The list readers clear their output, walk a key to its end and treat NoRecord as
 * success; another code is reported once and comes back as false. Single lookups report nothing:
 * they give a blank value or false. The reads work through the app's file buffers, so a caller
 * that needs a buffer's earlier record must copy it first.
 */
#include "reports/web_site/web_site_reads.h"

#include "core/app/standard_messages.h"
#include "reports/result_lines/result_lines.h"

namespace reports {

// The result is always false, so a reader can report and fail in one return statement.
bool ReportReadFailure(core::App& app, const kf::FileBase& file)
{
    core::ShowRetrievalError(app, file.label());
    return false;
}

// After a failure the list holds the classes read up to then; the return value tells whether it is
// complete.
bool ReadWeightClasses(core::App& app, const kf::KeyDecl& key, std::vector<WeightClassEntry>& classes)
{
    classes.clear();
    auto& w = app.Weights;
    int code = w.set(key);
    while (code == kf::Ok && (code = w.next()) == kf::Ok) classes.push_back({w.position(), w.rec});
    return code == kf::NoRecord || ReportReadFailure(app, w);
}

bool ReadWeightClassNames(core::App& app, const kf::KeyDecl& key, std::vector<std::string>& names)
{
    names.clear();
    auto& w = app.Weights;
    int code = w.set(key);
    while (code == kf::Ok && (code = w.next()) == kf::Ok) names.push_back(w.rec.CLASS.str());
    return code == kf::NoRecord || ReportReadFailure(app, w);
}

bool ReadTeams(core::App& app, const kf::KeyDecl& key, std::vector<TeamEntry>& teams)
{
    teams.clear();
    auto& t = app.Team;
    int code = t.set(key);
    // Teams without an abbreviation are left out, so no blank key enters the TeamNames table.
    while (code == kf::Ok && (code = t.next()) == kf::Ok)
        if (!t.rec.ABBRV.blank()) teams.push_back({t.position(), t.rec});
    return code == kf::NoRecord || ReportReadFailure(app, t);
}

bool TeamNames::load(core::App& app)
{
    // Cleared before the read, so after a failure each lookup finds nothing rather than names from
    // an earlier load.
    names_.clear();
    std::vector<TeamEntry> teams;
    if (!ReadTeams(app, records::TM_TMABBRVKEY, teams)) return false;
    for (const TeamEntry& t : teams) names_.emplace(kf::upper(t.team.ABBRV.view()), t.team.NAME.str());
    return true;
}

std::string TeamNames::nameOf(std::string_view abbreviation) const
{
    const auto found = names_.find(kf::upper(kf::clip(abbreviation)));
    return found == names_.end() ? std::string() : found->second;
}

records::WrestlerLayout WrestlerAt(core::App& app, kf::Long position)
{
    // Markers such as a bye are no positions and are turned away before the file is read. A failed
    // read gives the same blank wrestler, so callers test the name.
    if (!records::SlotWrestler::HoldsWrestler(position) || app.wrestlers.getAt(position) != kf::Ok) return {};
    return app.wrestlers.rec;
}

bool IsByeRecord(const records::WrestlerLayout& w) { return kf::upper(w.NAME.view()) == "BYE"; }

bool PlaceShown(const records::Misc& tourney, int place)
{
    // Places go in pairs: with SKIP5TH set, 5 and 6 are hidden while 7 and 8 still depend on
    // SKIP7TH alone.
    if ((place == 5 || place == 6) && tourney.SKIP5TH != 0) return false;
    if ((place == 7 || place == 8) && tourney.SKIP7TH != 0) return false;
    return place >= 1 && place <= 8;
}

std::string_view PlaceLabel(int place)
{
    static constexpr std::string_view labels[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    return place >= 1 && place <= 8 ? labels[place - 1] : std::string_view();
}

bool ReadSlot(core::App& app, std::string_view weightClass, int match, int side)
{
    // The three fields together form the key of one slot. On success the slot is in the xRef
    // buffer and should be used before the next call replaces it.
    auto& x = app.xRef;
    x.rec.WTCLASS = weightClass;
    x.rec.MCH = kf::Byte(match);
    x.rec.TOPBOTTOM = kf::Byte(side);
    return x.get(records::X_XCOMBO) == kf::Ok;
}

WebResult ReadWebResult(core::App& app)
{
    const records::Results match = app.Results.rec;
    // Any winner value but Bottom counts as Top, so callers pass decided matches only.
    const int winnerSide = match.WINNER == records::Side::Bottom ? records::Side::Bottom : records::Side::Top;
    const ResultSide winner = ReadResultSide(app, winnerSide);
    // The two side numbers add up to 3, so this gives the other side: 2 from 1, and 1 from 2.
    const ResultSide loser = ReadResultSide(app, 3 - winnerSide);
    WebResult r;
    r.winner = winner.name;
    r.winnerTeam = winner.teamName;
    r.abbreviation = std::string(kf::clip(HowEndedAbbreviation(app.Misc.rec, match.HOWENDED, ResultList::Matches)));
    r.loserForfeit = loser.forfeit;
    r.loser = loser.forfeit ? std::string(records::SlotWrestler::ForfeitName) : loser.name;
    // A forfeit has no losing wrestler to describe, so team and year stay blank.
    if (!loser.forfeit) {
        r.loserTeam = loser.teamName;
        r.loserYear = std::string(kf::clip(WrestlerAt(app, loser.slot).YEAR.view()));
    }
    r.endMessage = std::string(kf::clip(match.ENDMSG.view()));
    return r;
}

std::vector<std::string> ResultTableCells(const WebResult& r)
{
    // A loser "Jones" with year "Jr" becomes "Jones, (Jr)"; without a year the name stands alone.
    const std::string year = r.loserYear.empty() ? std::string() : ", (" + r.loserYear + ")";
    return {r.winner, r.winnerTeam, r.abbreviation, r.loser + year, r.loserTeam, r.endMessage};
}

}  // namespace reports
