/*
 * Finds the two sides of a match and words the result as prose, press text or separate fields.
 * RoundSideReads::read takes the match from the Results buffer, settles which side won, and has
 * side() go from the slot in xRef to the wrestler and on to his team. The formatting functions use
 * just the finished RoundResult and read no file.
 */
#include "reports/results_by_round/round_result_line.h"

#include "core/app/standard_messages.h"
#include "reports/result_lines/result_lines.h"

namespace reports {

std::string RoundSide::yearPart() const
{
    if (!year.empty()) return " (" + year + "),";
    // A wrestler without a year still needs the comma between his name and his team: "Joe Smith,
    // Central".
    return wrestler ? "," : "";
}

bool RoundSideReads::fail(const kf::FileBase& file)
{
    core::ShowRetrievalError(app_, file.label());
    return false;
}

// A slot that is missing or holds no wrestler is no error: the side stays empty, as cleared at the
// top, and the result is true. False means that a read failed and was reported.
bool RoundSideReads::side(std::string_view cls, int match, int top, RoundSide& out)
{
    out = {};
    auto& x = app_.xRef;
    x.rec.WTCLASS = cls;
    x.rec.MCH = kf::Byte(match);
    x.rec.TOPBOTTOM = kf::Byte(top);
    const int code = x.get(records::X_XCOMBO);
    if (code == kf::NotFound) return true;
    if (code != kf::Ok) return fail(x);
    if (x.rec.WRSNUM == records::SlotWrestler::SlotForfeit) {
        out.teamName = std::string(records::SlotWrestler::ForfeitName);
        return true;
    }
    if (!records::SlotWrestler::HoldsWrestler(x.rec.WRSNUM)) return true;
    // WRSNUM is used directly as the position of the record in wrestlers, so the values that stand
    // for no wrestler must be sorted out before this.
    if (app_.wrestlers.getAt(x.rec.WRSNUM) != kf::Ok) return fail(app_.wrestlers);
    const records::WrestlerLayout& w = app_.wrestlers.rec;
    out.wrestler = true;
    out.name = w.NAME.str();
    out.abbrv = w.TEAM.str();
    out.year = w.YEAR.str();
    // Capitals make "Cen" and "CEN" share one entry. An abbreviation that Team does not hold is
    // kept with an empty name, so it is looked up just once; a failed read returns before anything
    // is kept.
    const std::string key = kf::upper(out.abbrv);
    auto known = teamNames_.find(key);
    if (known == teamNames_.end()) {
        std::string name;
        if (!out.abbrv.empty()) {
            app_.Team.rec.ABBRV = out.abbrv;
            const int found = app_.Team.get(records::TM_TMABBRVKEY);
            if (found == kf::Ok)
                name = app_.Team.rec.NAME.str();
            else if (found != kf::NotFound)
                return fail(app_.Team);
        }
        known = teamNames_.emplace(key, name).first;
    }
    out.teamName = known->second;
    return true;
}

bool RoundSideReads::read(std::string_view cls, RoundResult& result)
{
    const records::Results match = app_.Results.rec;
    result = {};
    result.bout = match.BIGMATCH;
    result.abbreviation = HowEndedAbbreviation(app_.Misc.rec, match.HOWENDED, ResultList::Matches);
    result.endMessage = match.ENDMSG.str();
    // Any value other than 2 counts as side 1, and 3 - winner gives the opposite side: 3 - 1 = 2,
    // 3 - 2 = 1.
    const int winner = match.WINNER == 2 ? 2 : 1;
    return side(cls, match.MCH, winner, result.winner) && side(cls, match.MCH, 3 - winner, result.loser);
}

std::string RoundProseLine(const RoundResult& r)
{
    std::string line = r.winner.name + r.winner.yearPart() + " " + r.winner.teamName + " " + r.abbreviation + " " +
                       r.loser.name + r.loser.yearPart() + " " + r.loser.teamName;
    if (!r.endMessage.empty()) line += ", " + r.endMessage;
    return line;
}

std::string RoundPressLine(const RoundResult& r)
{
    std::string line = r.winner.name + " " + r.winner.teamName + " " + r.abbreviation + " " + r.loser.name + " " +
                       r.loser.teamName;
    if (!r.endMessage.empty()) line += ", " + r.endMessage;
    return line;
}

std::vector<std::string> RoundCommaFields(const RoundResult& r)
{
    return {r.winner.name, r.winner.abbrv, r.winner.year, r.abbreviation,
            r.loser.name,  r.loser.abbrv,  r.loser.year,  r.endMessage};
}

namespace {

// Adds four fields whatever the side holds, so the later columns do not shift: 4 + 1 + 4 + 1 makes
// the ten of MatchCommaFields.
void AddMatchSide(std::vector<std::string>& fields, const RoundSide& s)
{
    fields.push_back(s.name);
    fields.push_back(s.year.empty() ? "" : " (" + s.year + ")");
    fields.push_back("");
    fields.push_back(s.teamName);
}

}  // namespace

std::vector<std::string> MatchCommaFields(const RoundResult& r)
{
    std::vector<std::string> fields;
    AddMatchSide(fields, r.winner);
    fields.push_back(r.abbreviation);
    AddMatchSide(fields, r.loser);
    fields.push_back(r.endMessage);
    return fields;
}

bool PrintsResultLine(const records::Results& match)
{
    return match.WRESTLED != 0 && match.DBLBYE == 0 && match.BYEMATCH == 0 &&
           match.WINNER != records::MatchWinner::DoubleForfeit;
}

}  // namespace reports
