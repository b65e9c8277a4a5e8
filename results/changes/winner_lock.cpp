#include "results/changes/winner_lock.h"

#include "results/advancing/format_copy_rules.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace results {
namespace {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotNotFilled;

// The walk from the changed match over the slots whose wrestler the change replaces.
class ChangeReach {
public:
    explicit ChangeReach(StepFiles& files) : files_(files), app_(files.app()) {}

    int from(const records::Results& changed, kf::Byte was, kf::Byte now, bool& locked, kf::Short& decidedBout)
    {
        const records::Weights& w = app_.Weights.rec;
        const int m = changed.MCH;
        reach(WinnerDestination(w, m));
        // A first-session loser who is out leaves a bye there, whoever won.
        if (!loserOut(changed.SESSION)) reach(LoserDestination(w, m));
        // The links the result carries follow the side that won it: each sends its other
        // wrestler on.
        std::vector<int> moved;
        if (const int e = LinksMovedByChange(files_, m, was, now, moved); e != kf::Ok) return e;
        for (const int a : moved) {
            if (const int e = files_.readMatch(a); e != kf::Ok) return e;
            sendOnFromLink(a, app_.Results.rec.SESSION, 0);
        }
        while (!pending_.empty()) {
            const SlotRef slot = pending_.back();
            pending_.pop_back();
            if (const int e = step(slot, locked, decidedBout); e != kf::Ok || locked) return e;
        }
        return kf::Ok;
    }

private:
    bool loserOut(int session) const { return session == 1 && app_.Misc.rec.FIRSTADVANCE == 0; }

    void reach(SlotRef slot)
    {
        if (slot.match == 0 || !seen_.insert({slot.match, slot.side}).second) return;
        pending_.push_back(slot);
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

    // A slot whose wrestler changes: its bout, when it has a result, locks the change; when it
    // passes its wrestlers on without one of its own, the walk goes on there.
    int step(SlotRef slot, bool& locked, kf::Short& decidedBout)
    {
        const records::Weights& w = app_.Weights.rec;
        const int n = slot.match;
        if (n > LastBout(w)) return kf::Ok;  // a place: no bout there
        auto& r = app_.Results;
        if (const int e = files_.readMatch(n); e != kf::Ok) return e;
        if (EmptySession(w, r.rec.SESSION)) return kf::Ok;
        if (r.rec.BYEMATCH != 0) {
            // Its present wrestler goes on; its loser's slot holds a bye either way.
            reach(WinnerDestination(w, n));
            return kf::Ok;
        }
        if (r.rec.WRESTLED != 0) {
            locked = true;
            decidedBout = r.rec.BIGMATCH;
            return kf::Ok;
        }
        if (!ResolvedByLink(w, n)) return kf::Ok;  // it waits to be wrestled: nothing went on yet
        const kf::Byte session = r.rec.SESSION;
        int taken = 0;
        if (const int e = resolvedSide(n, taken); e != kf::Ok || taken == 0) return e;
        sendOnFromLink(n, session, slot.side, taken);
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
        if (const int e = files_.readMatch(ChainStart(app_.Weights.rec, n)); e != kf::Ok) return e;
        if ((r.rec.WRESTLED == 0 && r.rec.BYEMATCH == 0) || r.rec.WINNER < records::MatchWinner::Top ||
            r.rec.WINNER > records::MatchWinner::DoubleForfeit)
            return kf::Ok;
        side = r.rec.WINNER == records::MatchWinner::DoubleForfeit ? int(records::Side::Top) : int(r.rec.WINNER);
        return kf::Ok;
    }

    StepFiles& files_;
    core::App& app_;
    std::set<std::pair<int, int>> seen_;
    std::vector<SlotRef> pending_;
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
    for (const int a : LinksCarriedBy(w, m)) {
        if (a > LastBout(w)) continue;  // a place: no bout there
        if (const int e = files.readMatch(a); e != kf::Ok) return e;
        if (app.Results.rec.BYEMATCH != 0) continue;  // a bye decided it, and still does
        moved.push_back(a);
    }
    return kf::Ok;
}

int WinnerChangeLocked(StepFiles& files, kf::Byte was, kf::Byte now, bool& locked, kf::Short* decidedBout)
{
    core::App& app = files.app();
    kf::Short bout = 0;
    if (decidedBout) *decidedBout = 0;
    locked = app.Results.rec.WINNERCHANGE == 0;
    if (locked) return kf::Ok;
    KeptResults kept(app);
    if (const int e = files.readMatchWeight(); e != kf::Ok) return e;
    const int e = ChangeReach(files).from(kept.record(), was, now, locked, bout);
    if (decidedBout) *decidedBout = bout;
    return e;
}

}  // namespace results
