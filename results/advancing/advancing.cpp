#include "results/advancing/advancing.h"

namespace results {
namespace {

// Far beyond the longest road through a sound format (every match once, each with its link).
constexpr int MostNested = 2000;

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotForfeit;
using records::SlotWrestler::SlotNotFilled;

}  // namespace

Advancing::Advancing(StepFiles& files) : files_(files), app_(files.app()) {}

int Advancing::tooDeep()
{
    return files_.fail(app_.Weights, kf::Error{kf::BadLayout,
                                               "The bracket format of weight class " + app_.Weights.rec.CLASS.str() +
                                                   " sends wrestlers round in a circle",
                                               0, {}, {}});
}

int Advancing::putInSlot(SlotRef slot, kf::Long wrestler, std::string_view team)
{
    if (const int e = files_.readSlot(slot.match, slot.side); e != kf::Ok) return e;
    app_.xRef.rec.WRSNUM = wrestler;
    app_.xRef.rec.TEAM = team;
    return files_.write(app_.xRef);
}

int Advancing::copySlot(int match, int side, SlotRef to)
{
    if (const int e = files_.readSlot(match, side); e != kf::Ok) return e;
    const kf::Long wrestler = app_.xRef.rec.WRSNUM;
    const std::string team = app_.xRef.rec.TEAM.str();
    return putInSlot(to, wrestler, team);
}

int Advancing::AdvanceAfterResult(int m, kf::Byte code, kf::Long winner, kf::Long loser, std::string_view winnerTeam,
                                  std::string_view loserTeam)
{
    const records::Weights& w = app_.Weights.rec;
    if (const int e = AdvanceWinnerSlot(m, code, winner, loser, winnerTeam, loserTeam); e != kf::Ok) return e;
    if (const int e = AdvanceLoserSlot(m, code, winner, loser, winnerTeam, loserTeam); e != kf::Ok) return e;
    // The winner's walk took the links a1, a3, ...; this one takes a2, a4, ...
    if (StartsChain(w, app_.Misc.rec, m))
        if (const int e = AdvanceAutoChain(LinkedMatch(w, m), code); e != kf::Ok) return e;
    return LockFeedingMatches(m);
}

int Advancing::AdvanceWinnerSlot(int m, kf::Byte code, kf::Long winner, kf::Long, std::string_view winnerTeam,
                                 std::string_view)
{
    const records::Weights& w = app_.Weights.rec;
    if (const SlotRef to = WinnerDestination(w, m); to.match != 0) {
        const kf::Long who = code == records::MatchWinner::DoubleForfeit ? SlotForfeit : winner;
        if (const int e = putInSlot(to, who, winnerTeam); e != kf::Ok) return e;
        if (const int e = CheckNextMatch(to.match); e != kf::Ok) return e;
    }
    return StartsChain(w, app_.Misc.rec, m) ? AdvanceAutoChain(m, code) : kf::Ok;
}

int Advancing::AdvanceLoserSlot(int m, kf::Byte code, kf::Long, kf::Long loser, std::string_view,
                                std::string_view loserTeam)
{
    const SlotRef to = LoserDestination(app_.Weights.rec, m);
    if (to.match == 0) return kf::Ok;
    // Without first-round advancement a first-session loser is out: his consolation slot
    // becomes a bye that still carries his team.
    const bool out = app_.Results.rec.SESSION == 1 && app_.Misc.rec.FIRSTADVANCE == 0;
    const kf::Long who = out ? ByeMarker : code == records::MatchWinner::DoubleForfeit ? SlotForfeit : loser;
    if (const int e = putInSlot(to, who, loserTeam); e != kf::Ok) return e;
    return CheckNextMatch(to.match);
}

int Advancing::AdvanceAutoChain(int x, kf::Byte side)
{
    Depth depth(*this);
    if (depth_ > MostNested) return tooDeep();
    const records::Weights& w = app_.Weights.rec;
    const int a = LinkedMatch(w, x);
    if (a == 0 || x > LastBout(w) || MarkedLeftOut(w, WinnerDestination(w, a).match)) return kf::Ok;
    if (side == records::MatchWinner::DoubleForfeit) side = records::Side::Top;
    if (const int e = resolveLink(a, side); e != kf::Ok) return e;
    return AdvanceAutoChain(LinkedMatch(w, a), side);
}

// Linked match a, whose chain's start was won on `side`, is resolved on the bracket as if the
// wrestler on that side had won it: once both its wrestlers are known, over any result it was
// given on its own. One still waiting for a wrestler is resolved when he arrives
// (CheckNextMatch); one completed as a bye stays as every bye match is, for a bye never wins.
int Advancing::resolveLink(int a, kf::Byte side)
{
    Depth depth(*this);
    if (depth_ > MostNested) return tooDeep();
    const records::Weights& w = app_.Weights.rec;
    KeptResults kept(app_);
    int session = 0;
    if (a <= LastBout(w)) {
        const auto& r = app_.Results.rec;
        if (const int e = files_.readMatch(a); e != kf::Ok) return e;
        if (EmptySession(w, r.SESSION) || r.BYEMATCH != 0) return kf::Ok;
        session = r.SESSION;
    }
    for (int s : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (const int e = files_.readSlot(a, s); e != kf::Ok) return e;
        if (app_.xRef.rec.WRSNUM == SlotNotFilled || app_.xRef.rec.WRSNUM == ByeMarker) return kf::Ok;
    }
    if (const SlotRef to = WinnerDestination(w, a); to.match != 0) {
        if (const int e = copySlot(a, side, to); e != kf::Ok) return e;
        if (const int e = CheckNextMatch(to.match); e != kf::Ok) return e;
    }
    if (const SlotRef to = LoserDestination(w, a); to.match != 0 && !MarkedLeftOut(w, to.match)) {
        // Its loser lost a first-session bout on the bracket: without first-round advancement he
        // is out as the loser of a wrestled one is, a bye that keeps his team going down instead.
        if (session == 1 && app_.Misc.rec.FIRSTADVANCE == 0) {
            if (const int e = files_.readSlot(a, 3 - side); e != kf::Ok) return e;
            const std::string team = app_.xRef.rec.TEAM.str();
            if (const int e = putInSlot(to, ByeMarker, team); e != kf::Ok) return e;
        } else if (const int e = copySlot(a, 3 - side, to); e != kf::Ok) {
            return e;
        }
        if (const int e = CheckNextMatch(to.match); e != kf::Ok) return e;
    }
    return leaveQueue(a);
}

// The side on which the start of linked match a's chain was won (side 1 after a double
// forfeit), or 0 while the start is undecided. The Results buffer is the caller's to keep.
int Advancing::chainStartSide(int a, int& side)
{
    side = 0;
    auto& r = app_.Results;
    if (const int e = files_.readMatch(ChainStart(app_.Weights.rec, app_.Misc.rec, a)); e != kf::Ok) return e;
    if ((r.rec.WRESTLED == 0 && r.rec.BYEMATCH == 0) || r.rec.WINNER < records::MatchWinner::Top ||
        r.rec.WINNER > records::MatchWinner::DoubleForfeit)
        return kf::Ok;
    side = r.rec.WINNER == records::MatchWinner::DoubleForfeit ? int(records::Side::Top) : int(r.rec.WINNER);
    return kf::Ok;
}

// A linked match is resolved by its chain, never wrestled: one a tournament queued before it
// knew that leaves the queue, so no result entered for it overwrites what the chain carried.
int Advancing::leaveQueue(int match)
{
    if (match > LastBout(app_.Weights.rec)) return kf::Ok;
    KeptResults kept(app_);
    auto& r = app_.Results;
    if (const int e = files_.readMatch(match); e != kf::Ok) return e;
    if (r.rec.INQUEUE == 0) return kf::Ok;
    r.rec.INQUEUE = 0;
    return files_.write(r);
}

int Advancing::CheckNextMatch(int n)
{
    Depth depth(*this);
    if (depth_ > MostNested) return tooDeep();
    const records::Weights& w = app_.Weights.rec;
    if (n <= 0 || n > LastBout(w)) return kf::Ok;
    KeptResults kept(app_);
    auto& r = app_.Results;
    if (const int e = files_.readMatch(n); e != kf::Ok) return e;
    if (EmptySession(w, r.rec.SESSION)) return kf::Ok;

    kf::Long wrestler[3] = {};
    std::string team[3];
    int byeSide = 0, byes = 0;
    for (int side : {int(records::Side::Top), int(records::Side::Bottom)}) {
        if (const int e = files_.readSlot(n, side); e != kf::Ok) return e;
        const kf::Long value = app_.xRef.rec.WRSNUM;
        if (value == SlotNotFilled) return kf::Ok;  // it waits for its other wrestler
        if (value == ByeMarker) {
            byeSide = 3 - side;
            ++byes;
        } else {
            wrestler[side] = value;
            team[side] = app_.xRef.rec.TEAM.str();
        }
    }
    if (byes == 2) return AdvanceByeMatch(n, records::Side::Top, ByeMarker, "");
    if (byes == 1) return AdvanceByeMatch(n, kf::Byte(byeSide), wrestler[byeSide], team[byeSide]);

    // Both wrestlers are known (a forfeit counts as one). A linked match whose second wrestler
    // arrives after its chain's start was decided is resolved now: nothing else would ask for it.
    if (ResolvedByLink(w, app_.Misc.rec, n)) {
        int side = 0;
        if (const int e = chainStartSide(n, side); e != kf::Ok) return e;
        return side == 0 ? kf::Ok : resolveLink(n, kf::Byte(side));
    }
    // A match with a result is never queued.
    if (KeptOutOfQueue(w, app_.Misc.rec, n) || app_.AutoQueue == 0 || r.rec.WRESTLED != 0 || r.rec.INQUEUE == 1)
        return kf::Ok;
    r.rec.INQUEUE = 1;
    return files_.write(r);
}

int Advancing::AdvanceByeMatch(int n, kf::Byte side, kf::Long present, std::string_view team)
{
    Depth depth(*this);
    if (depth_ > MostNested) return tooDeep();
    const records::Weights& w = app_.Weights.rec;
    const int last = LastBout(w);
    if (n <= 0 || n > last) return kf::Ok;
    KeptResults kept(app_);
    auto& r = app_.Results;
    if (const int e = files_.readMatch(n); e != kf::Ok) return e;
    if (EmptySession(w, r.rec.SESSION)) return kf::Ok;

    if (present == ByeMarker) r.rec.DBLBYE = 1;
    r.rec.WINNER = side;
    r.rec.BYEMATCH = 1;
    // A place bout the tournament skips stays without a result, though its wrestler places.
    r.rec.WRESTLED = IsSkippedPlaceBout(w, app_.Misc.rec, n) ? 0 : 1;
    for (int s = 1; s <= 2; ++s) {
        r.rec.DEDUCTPTS(s) = {};
        r.rec.TMWARNING(s) = 0;
    }
    if (const int e = files_.write(r); e != kf::Ok) return e;
    const kf::Byte session = r.rec.SESSION;

    if (const SlotRef to = WinnerDestination(w, n); to.match != 0) {
        if (const int e = putInSlot(to, present, team); e != kf::Ok) return e;
        // The match he moves into notes the bye he skipped, on his side only; a place slot or a
        // round robin's winner slot has no match record.
        if (to.match <= last && (to.side == records::Side::Top || to.side == records::Side::Bottom)) {
            if (const int e = files_.readMatch(to.match); e != kf::Ok) return e;
            r.rec.MISSEDSSN(to.side) = session;
            r.rec.MISSEDAD(to.side) = kf::Short(n);
            if (const int e = files_.write(r); e != kf::Ok) return e;
        }
        if (const int e = CheckNextMatch(to.match); e != kf::Ok) return e;
    }
    if (const SlotRef to = LoserDestination(w, n); to.match != 0) {
        if (const int e = putInSlot(to, ByeMarker, ""); e != kf::Ok) return e;
        if (const int e = CheckNextMatch(to.match); e != kf::Ok) return e;
    }
    // Both walks, as for a result: one walk alone carries only every second link of the chain.
    if (!StartsChain(w, app_.Misc.rec, n)) return kf::Ok;
    if (const int e = AdvanceAutoChain(n, side); e != kf::Ok) return e;
    return AdvanceAutoChain(LinkedMatch(w, n), side);
}

int Advancing::lockMatch(int match, bool& byeMatch, int& presentSide)
{
    auto& r = app_.Results;
    if (const int e = files_.readMatch(match); e != kf::Ok) return e;
    byeMatch = r.rec.BYEMATCH != 0;
    presentSide = r.rec.WINNER;
    if (r.rec.WINNERCHANGE == 0) return kf::Ok;
    r.rec.WINNERCHANGE = 0;
    return files_.write(r);
}

// A wrestler who reached the decided match through bye matches came from the match that fed
// the present side of the first of them: changing that winner would push another wrestler
// through the byes into a decided match, so it is locked too.
int Advancing::lockPresentFeeder(int byeMatch, int side)
{
    Depth depth(*this);
    if (depth_ > MostNested) return tooDeep();
    const records::Weights& w = app_.Weights.rec;
    const SlotRef present{byeMatch, side};
    for (int j = 1; j < byeMatch; ++j) {
        if (WinnerDestination(w, j) != present && LoserDestination(w, j) != present) continue;
        bool bye = false;
        int from = 0;
        if (const int e = lockMatch(j, bye, from); e != kf::Ok) return e;
        if (bye)
            if (const int e = lockPresentFeeder(j, from); e != kf::Ok) return e;
    }
    return kf::Ok;
}

int Advancing::LockFeedingMatches(int m)
{
    KeptResults kept(app_);
    const records::Weights& w = app_.Weights.rec;
    for (int i = 1; i < m && i <= 255; ++i) {
        if (WinnerDestination(w, i).match != m && LoserDestination(w, i).match != m) continue;
        bool bye = false;
        int present = 0;
        if (const int e = lockMatch(i, bye, present); e != kf::Ok) return e;
        if (bye)
            if (const int e = lockPresentFeeder(i, present); e != kf::Ok) return e;
    }
    return kf::Ok;
}

int AdvanceAfterResult(core::App& app, int m, kf::Byte code, kf::Long winner, kf::Long loser,
                       std::string_view winnerTeam, std::string_view loserTeam)
{
    StepFiles files(app);
    const int e = Advancing(files).AdvanceAfterResult(m, code, winner, loser, winnerTeam, loserTeam);
    if (e != kf::Ok) app.session.fail(files.failure()->error);
    return e;
}

}  // namespace results
