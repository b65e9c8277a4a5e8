/*
 * Turns the match in the Results buffer into a ResultLine, the values a result list prints.
 * ReadResultLine classifies the match, reads both sides through their slots, then adds up the
 * points in whole cents; the text methods format those values later. The reads go through the
 * shared xRef, wrestlers and Team buffers, which the second side overwrites, so take a side's data
 * from the line and not from the buffers.
 */
#include "reports/result_lines/result_lines.h"

#include "core/records/xref_layout.h"
#include "text/utf8.h"
#include "ui/picture.h"

#include <array>
#include <cmath>

namespace reports {
namespace {

struct Abbreviation {
    int howEnded;
    std::string_view matches, teamWrestlers;
};

// RTL:HOWENDED 1 to 8; 9 is the tournament's own.
constexpr std::array<Abbreviation, 8> Abbreviations{{
    {records::HowEnded::Decision, "Dec", "Dec"},
    {records::HowEnded::MajorDecision, "M-Dec", "M-Dec"},
    {records::HowEnded::TechFall, "T-Fall", "T-Fall"},
    {records::HowEnded::Fall, "Fall", "Fall"},
    {records::HowEnded::Default, "Def", "Def"},
    {records::HowEnded::Disqualification, "DQ", "DQ"},
    {records::HowEnded::Forfeit, "Forf", "Frft"},
    {records::HowEnded::Prior, "P-Dec", "P-Dec"},
}};

// Whole cents make sums and tests for zero exact: 2.5 points become 250.
long Cents(double points) { return std::lround(points * 100); }

// Reads that fail leave the buffer cleared, so nothing of an earlier record shows.
bool ReadSlot(core::App& app, const records::Results& match, int side)
{
    app.xRef.clearBuffer();
    app.xRef.rec.WTCLASS = match.WTCLASS.view();
    app.xRef.rec.MCH = kf::Byte(match.MCH);
    app.xRef.rec.TOPBOTTOM = kf::Byte(side);
    if (app.xRef.get(records::X_XCOMBO) == kf::Ok) return true;
    app.xRef.clearBuffer();
    return false;
}

}  // namespace

std::string FixedWidth(std::string_view text, std::size_t width)
{
    std::string out(text::prefix(text, width));
    out.append(width - text::length(out), ' ');
    return out;
}

std::string PicturedCents(std::string_view picture, long cents)
{
    return ui::Picture::parse(picture).format(ui::Value(double(cents) / 100));
}

std::string HowEndedAbbreviation(const records::Misc& tourney, int howEnded, ResultList list)
{
    if (howEnded == records::HowEnded::UserDefined) return tourney.USERABBRV.str();
    for (const Abbreviation& a : Abbreviations)
        if (a.howEnded == howEnded) return std::string(list == ResultList::Matches ? a.matches : a.teamWrestlers);
    return {};
}

std::string HowEndedText(std::string_view abbreviation, std::string_view endMessage, std::size_t width)
{
    // The message is padded to 12 before the whole is cut, so "M-Dec" gives 5 + 1 + 12 = 18
    // characters, and a smaller width cuts from the end of the message.
    return FixedWidth(std::string(kf::clip(abbreviation)) + " " + FixedWidth(endMessage, 12), width);
}

MatchKind KindOfMatch(const records::Results& match)
{
    // The order decides mixed flags: a double bye is dropped even when BYEMATCH is set, and a bye
    // stays a bye whatever its WINNER says.
    if (match.WRESTLED == 0 || match.DBLBYE != 0) return MatchKind::NotAResult;
    if (match.BYEMATCH != 0) return MatchKind::Bye;
    if (match.WINNER == records::MatchWinner::DoubleForfeit) return MatchKind::DoubleForfeit;
    return MatchKind::Decided;
}

bool SessionInUse(const records::Weights& weight, int session)
{
    // The range test comes first so that STARTSTOP is not indexed with a session outside 1 to 32.
    return session >= 1 && session <= 32 && weight.STARTSTOP(session, 1) >= 0;
}

std::string ResultSide::sideText(std::size_t width) const
{
    if (forfeit) return FixedWidth(records::SlotWrestler::ForfeitName, width);
    return FixedWidth(name + " " + team, width);
}

ResultSide ReadResultSide(core::App& app, int side)
{
    ResultSide s;
    if (!ReadSlot(app, app.Results.rec, side)) return s;
    s.slot = app.xRef.rec.WRSNUM;
    if (s.slot == records::SlotWrestler::SlotForfeit) {
        s.forfeit = true;
        s.name = records::SlotWrestler::ForfeitName;
        return s;
    }
    if (!records::SlotWrestler::HoldsWrestler(s.slot) || app.wrestlers.getAt(s.slot) != kf::Ok) {
        // Cleared so that no earlier wrestler shows; the side keeps its slot number with blank
        // texts.
        app.wrestlers.clearBuffer();
        return s;
    }
    const records::WrestlerLayout& w = app.wrestlers.rec;
    s.name = w.NAME.str();
    s.team = w.TEAM.str();
    s.scorer = w.SCORER != 0;
    if (!w.TEAM.blank()) {
        app.Team.rec.ABBRV = s.team;
        if (app.Team.get(records::TM_TMABBRVKEY) == kf::Ok)
            s.teamName = app.Team.rec.NAME.str();
        else
            app.Team.clearBuffer();
    }
    return s;
}

std::string ResultLine::pointsText() const
{
    return showsPoints ? PicturedCents("n-5.1b", winnerCents) : std::string(5, ' ');
}

bool ResultLine::printsByWeightByeLine(const records::Misc& tourney) const
{
    if (kind != MatchKind::Bye || winner.forfeit || earnedCents == 0 || !showsPoints) return false;
    // With advancement 1.0 and no placement, earnedCents is 100: the line prints with FORFEITBYES
    // on, but not with it off, when placement alone counts.
    return (tourney.FORFEITBYES != 0 ? earnedCents : Cents(points.placement)) != 0;
}

std::string ResultLine::byWeightByePointsText(const records::Misc& tourney) const
{
    if (!printsByWeightByeLine(tourney)) return std::string(5, ' ');
    if (tourney.FORFEITBYES != 0) return PicturedCents("n-5.1b", earnedCents);
    return PicturedCents("n5.1b", Cents(points.placement));
}

ResultLine ReadResultLine(core::App& app, ResultList list)
{
    ResultLine line;
    // A copy, because it is put back after ComputeMatchPoints; until then the side reads use the
    // match still in the buffer.
    const records::Results match = app.Results.rec;
    line.kind = KindOfMatch(match);
    if (line.kind == MatchKind::NotAResult) return line;
    // Any value other than Bottom, a double forfeit included, takes the top side as winner; 3 -
    // winnerSide then gives the opposite side.
    const int winnerSide = match.WINNER == records::MatchWinner::Bottom ? 2 : 1;
    line.winner = ReadResultSide(app, winnerSide);
    line.loser = ReadResultSide(app, 3 - winnerSide);
    line.abbreviation = HowEndedAbbreviation(app.Misc.rec, match.HOWENDED, list);
    line.endMessage = match.ENDMSG.str();
    line.points = results::ComputeMatchPoints(app);
    app.Results.rec = match;
    // Each part is rounded before adding. Advancement 2, bonus 1.5, no placement and a deduction
    // of 1 give 350 earned and 250 for the winner.
    line.earnedCents = Cents(line.points.advancement) + Cents(line.points.bonus) + Cents(line.points.placement);
    const long deduction = Cents(winnerSide == 1 ? line.points.deductTop : line.points.deductBottom);
    line.winnerCents = line.earnedCents - deduction;
    line.showsPoints = app.Misc.rec.TEAMSCORES != 0 && line.winner.scorer && !line.winner.forfeit;
    return line;
}

}  // namespace reports
