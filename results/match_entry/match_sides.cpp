/*
 * Finds who stands on each side of a match and forms the texts the result windows show. A side is
 * followed from the Results buffer to its xRef slot and from there to the wrestler's record; the
 * text functions then work on the MatchSide this yields.
 */
#include "results/match_entry/match_sides.h"

#include "text/utf8.h"

namespace results {

MatchSide ReadMatchSide(core::App& app, int side)
{
    MatchSide s;
    auto& x = app.xRef;
    x.rec.WTCLASS = app.Results.rec.WTCLASS.view();
    x.rec.MCH = kf::Byte(app.Results.rec.MCH);
    x.rec.TOPBOTTOM = kf::Byte(side);
    if (x.get(records::X_XCOMBO) != kf::Ok) return s;
    s.slot = x.rec.WRSNUM;
    s.slotTeam = x.rec.TEAM.str();
    if (s.slot == records::SlotWrestler::SlotForfeit) {
        s.forfeit = true;
        s.name = records::SlotWrestler::ForfeitName;
        return s;
    }
    // An unfilled slot has no record to read, so team and name stay blank while slot and slotTeam
    // keep what xRef holds.
    if (s.slot > 0 && app.wrestlers.getAt(s.slot) == kf::Ok) {
        s.team = app.wrestlers.rec.TEAM.str();
        s.name = app.wrestlers.rec.NAME.str();
    }
    return s;
}

std::string SideRadioText(const MatchSide& side, bool padTeam)
{
    if (side.forfeit) return side.name;
    std::string team = side.team;
    // The n < 8 test also keeps the unsigned 8 - n from wrapping. A team of 3 characters gets 5
    // blanks, so with the separating blank the name starts at the tenth character.
    if (const std::size_t n = text::length(team); padTeam && n < 8) team.append(8 - n, ' ');
    return std::string(text::prefix(team + " " + side.name, 31));
}

std::string SideTeamName(core::App& app, const MatchSide& side)
{
    if (side.forfeit || side.team.empty()) return {};
    app.Team.rec.ABBRV = side.team;
    if (app.Team.get(records::TM_TMABBRVKEY) != kf::Ok) return {};
    return std::string(text::prefix(app.Team.rec.NAME.str(), 20));
}

}  // namespace results
