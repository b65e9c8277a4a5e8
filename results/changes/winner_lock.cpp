#include "results/changes/winner_lock.h"

#include "results/advancing/format_copy_rules.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace results {
namespace {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotNotFilled;

// The walk from the changed match over the slots whose wrestler the change replaces (or empties).
class ChangeReach {
public:
    ChangeReach(StepFiles& files, ChangeMoves& moves) : files_(files), app_(files.app()), moves_(moves) {}

    int from(const records::Results& changed, kf::Byte was, kf::Byte now)
    {
        const records::Weights& w = app_.Weights.rec;
        const int m = changed.MCH;
        reach(WinnerDestination(w, m));
        // A first-session loser who is out leaves a bye there, whoever won.
        if (!loserOut(changed.SESSION)) reach(LoserDestination(w, m));
        // The links the result carries follow the side that won it: each sends its other
        // wrestler on.
        if (const int e = LinksMovedByChange(files_, m, was, now, moves_.links); e != kf::Ok) return e;
        for (const int a : moves_.links) {
            if (const int e = files_.readMatch(a); e != kf::Ok) return e;
            sendOnFromLink(a, app_.Results.rec.SESSION, 0);
        }
        while (!pending_.empty()) {
            const Reached slot = pending_.back();
            pending_.pop_back();
            if (const int e = step(slot); e != kf::Ok || moves_.decidedBout != 0) return e;
        }
        return kf::Ok;
    }

private:
    // A slot the change writes: `emptied` when it waits again for a wrestler (what a bout that is
    // decided no more had sent on), else it holds another wrestler.
    struct Reached {
        SlotRef slot;
        bool emptied = false;
    };

    bool loserOut(int session) const { return session == 1 && app_.Misc.rec.FIRSTADVANCE == 0; }

    void reach(SlotRef slot, bool emptied = false)
    {
        if (slot.match == 0 || !seen_.insert({slot.match, slot.side, emptied}).second) return;
        if (slot.match <= LastBout(app_.Weights.rec)) moves_.bouts.insert(slot.match);
        pending_.push_back({slot, emptied});
    }

    // Linked match a sends its wrestlers on: `side` 0 when both of them change sides (its chain's
    // start changed), else the side of the one wrestler that changed.
    void sendOnFromLink(int a, int session, int changedSide, int takenSide = 0)
    {
        const records::Weights& w = app_.Weights.rec;
        const SlotRef loser = LoserDestination(w, a);
        const bool loserMoves = !MarkedLeftOut(w, loser.match) && !loserOut(session);
        if (changedSide == 0 || changedSide == takenSide) reach(WinnerDestination(w, a));
        if ((changedSide == 0 || changedSide != takenSide) && loserMoves) reach(loser);
    }

    // Everything match n and the links it carried sent on waits again.
    void emptyFrom(int n, const std::vector<int>& links)
    {
        const records::Weights& w = app_.Weights.rec;
        reach(WinnerDestination(w, n), true);
        reach(LoserDestination(w, n), true);
        for (const int a : links) {
            reach(WinnerDestination(w, a), true);
            if (const SlotRef to = LoserDestination(w, a); !MarkedLeftOut(w, to.match)) reach(to, true);
        }
    }

    // A slot whose wrestler changes: its bout, when it has a result, locks the change; when it
    // passes its wrestlers on without one of its own, the walk goes on there.
    int step(Reached reached)
    {
        const records::Weights& w = app_.Weights.rec;
        const int n = reached.slot.match;
        if (n > LastBout(w)) return kf::Ok;  // a place: no bout there
        auto& r = app_.Results;
        if (const int e = files_.readMatch(n); e != kf::Ok) return e;
        if (EmptySession(w, r.rec.SESSION)) return kf::Ok;
        if (r.rec.BYEMATCH != 0) {
            if (const int e = files_.readSlot(n, reached.slot.side); e != kf::Ok) return e;
            // Its bye replaced, it is decided no more; else its present wrestler goes on, and its
            // loser's slot holds a bye either way.
            if (app_.xRef.rec.WRSNUM == ByeMarker)
                emptyFrom(n, LinksCarriedBy(w, app_.Misc.rec, n));
            else
                reach(WinnerDestination(w, n), reached.emptied);
            return kf::Ok;
        }
        if (r.rec.WRESTLED != 0) {
            moves_.decidedBout = r.rec.BIGMATCH;
            return kf::Ok;
        }
        if (!ResolvedByLink(w, app_.Misc.rec, n)) return kf::Ok;  // it waits to be wrestled: nothing went on yet
        if (reached.emptied) {
            emptyFrom(n, {});  // it waits again, and so does what its chain sent on
            return kf::Ok;
        }
        const kf::Byte session = r.rec.SESSION;
        int taken = 0;
        if (const int e = resolvedSide(n, taken); e != kf::Ok || taken == 0) return e;
        sendOnFromLink(n, session, reached.slot.side, taken);
        return kf::Ok;
    }

    // The side linked match n is resolved on: the side that won its chain's start (the top after
    // a double forfeit) once that start is decided and n holds its two wrestlers; else 0.
    int resolvedSide(int n, int& side)
    {
        side = 0;
        for (int s : {int(records::Side::Top), int(records::Side::Bottom)}) {
            if (const int e = files_.readSlot(n, s); e != kf::Ok) return e;
            const kf::Long held = app_.xRef.rec.WRSNUM;
            if (held == SlotNotFilled || held == ByeMarker) return kf::Ok;
        }
        auto& r = app_.Results;
        if (const int e = files_.readMatch(ChainStart(app_.Weights.rec, app_.Misc.rec, n)); e != kf::Ok) return e;
        if ((r.rec.WRESTLED == 0 && r.rec.BYEMATCH == 0) || r.rec.WINNER < records::MatchWinner::Top ||
            r.rec.WINNER > records::MatchWinner::DoubleForfeit)
            return kf::Ok;
        side = r.rec.WINNER == records::MatchWinner::DoubleForfeit ? int(records::Side::Top) : int(r.rec.WINNER);
        return kf::Ok;
    }

    StepFiles& files_;
    core::App& app_;
    ChangeMoves& moves_;
    std::set<std::tuple<int, int, bool>> seen_;
    std::vector<Reached> pending_;
};

}  // namespace

int RefuseWinnerChange(StepFiles& files, kf::Short changedBout, kf::Short decidedBout)
{
    const std::string why = decidedBout == 0
                                ? "a bout it fed has been wrestled"
                                : "bout " + std::to_string(decidedBout) + ", which it reaches, has been wrestled";
    return files.refuse("Cannot change winner",
                        "The winner of bout " + std::to_string(changedBout) + " cannot change: " + why +
                            ".|How it ended, the score and the deductions can still be changed.");
}

int ChainSide(kf::Byte winner)
{
    if (winner == records::MatchWinner::DoubleForfeit) return records::Side::Top;
    return winner == records::MatchWinner::Top || winner == records::MatchWinner::Bottom ? int(winner) : 0;
}

int LinksMovedByChange(StepFiles& files, int m, kf::Byte was, kf::Byte now, std::vector<int>& moved)
{
    moved.clear();
    if (ChainSide(was) == ChainSide(now)) return kf::Ok;
    core::App& app = files.app();
    const records::Weights& w = app.Weights.rec;
    KeptResults kept(app);
    for (const int a : LinksCarriedBy(w, app.Misc.rec, m)) {
        if (a > LastBout(w)) continue;  // a place: no bout there
        if (const int e = files.readMatch(a); e != kf::Ok) return e;
        if (app.Results.rec.BYEMATCH != 0) continue;  // a bye decided it, and still does
        moved.push_back(a);
    }
    return kf::Ok;
}

int WhatChangeMoves(StepFiles& files, kf::Byte was, kf::Byte now, ChangeMoves& moves)
{
    moves = {};
    KeptResults kept(files.app());
    return ChangeReach(files, moves).from(kept.record(), was, now);
}

int WinnerChangeLocked(StepFiles& files, kf::Byte was, kf::Byte now, bool& locked, kf::Short* decidedBout,
                       ChangeMoves* moves)
{
    core::App& app = files.app();
    ChangeMoves walked;
    if (decidedBout) *decidedBout = 0;
    if (moves) *moves = {};
    locked = app.Results.rec.WINNERCHANGE == 0;
    if (locked) return kf::Ok;
    if (const int e = files.readMatchWeight(); e != kf::Ok) return e;
    const int e = WhatChangeMoves(files, was, now, walked);
    locked = walked.decidedBout != 0;
    if (decidedBout) *decidedBout = walked.decidedBout;
    if (moves) *moves = std::move(walked);
    return e;
}

}  // namespace results
