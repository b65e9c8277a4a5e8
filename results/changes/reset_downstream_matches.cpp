#include "results/changes/reset_downstream_matches.h"

#include "results/advancing/format_copy_rules.h"
#include "results/changes/winner_lock.h"

#include <string>
#include <vector>

namespace results {
namespace {

using records::SlotWrestler::ByeMarker;
using records::SlotWrestler::SlotNotFilled;

// Far beyond the longest road through a sound format.
constexpr int kMostNestedResets = 2000;

class TakeBack {
public:
    TakeBack(StepFiles& files, kf::Short changedBout, const ChangeMoves& moves)
        : files_(files), app_(files.app()), changedBout_(changedBout), moves_(moves)
    {
    }

    // Match n's slots were rewritten: what its result placed is given back. The walk goes only
    // where the change moves something, as the change's own walk found it.
    int giveBack(int n)
    {
        const records::Weights& w = app_.Weights.rec;
        if (n <= 0 || n > LastBout(w) || !moves_.bouts.contains(n)) return kf::Ok;
        if (++depth_ > kMostNestedResets) return tooDeep();
        const int e = walk(n);
        --depth_;
        return e;
    }

private:
    int walk(int n)
    {
        const records::Weights& w = app_.Weights.rec;
        auto& r = app_.Results;
        if (const int e = files_.readMatch(n); e != kf::Ok) return e;
        if (EmptySession(w, r.rec.SESSION)) return kf::Ok;
        if (r.rec.BYEMATCH != 0) return byeMatch(n);
        if (r.rec.WRESTLED == 0) return ResolvedByLink(w, app_.Misc.rec, n) ? linkLeftWaiting(n) : kf::Ok;
        // A wrestled result is never taken back: a change that would reach one is refused whole.
        return RefuseWinnerChange(files_, changedBout_, r.rec.BIGMATCH);
    }

    // A bye match passes on what its present side now holds, as its completion did.
    int byeMatch(int n)
    {
        const records::Weights& w = app_.Weights.rec;
        kf::Long slot[3] = {};
        std::string team[3];
        for (int side : {1, 2}) {
            if (const int e = files_.readSlot(n, side); e != kf::Ok) return e;
            slot[side] = app_.xRef.rec.WRSNUM;
            team[side] = app_.xRef.rec.TEAM.str();
        }
        if (slot[1] != ByeMarker && slot[2] != ByeMarker) {
            // Its bye was replaced by a wrestler: the completion no longer holds.
            auto& r = app_.Results;
            if (const int e = files_.readMatch(n); e != kf::Ok) return e;
            r.rec.BYEMATCH = 0;
            r.rec.DBLBYE = 0;
            r.rec.WINNER = records::MatchWinner::NoResult;
            if (const int e = takeBackMatch(); e != kf::Ok) return e;
            return emptyDestinations(n, LinksCarriedBy(w, app_.Misc.rec, n));
        }
        const int present = slot[1] != ByeMarker ? 1 : 2;
        if (const SlotRef to = WinnerDestination(w, n); to.match != 0) {
            if (const int e = put(to, slot[present], team[present]); e != kf::Ok) return e;
            if (const int e = giveBack(to.match); e != kf::Ok) return e;
        }
        if (const SlotRef to = LoserDestination(w, n); to.match != 0) {
            if (const int e = put(to, ByeMarker, ""); e != kf::Ok) return e;
            if (const int e = giveBack(to.match); e != kf::Ok) return e;
        }
        return kf::Ok;
    }

    // A linked match is never wrestled, yet its chain sent its wrestlers on: once one of them is
    // taken back it waits again, and so does what it sent.
    int linkLeftWaiting(int n)
    {
        for (int side : {1, 2}) {
            if (const int e = files_.readSlot(n, side); e != kf::Ok) return e;
            if (app_.xRef.rec.WRSNUM == SlotNotFilled) return emptyDestinations(n, {});
        }
        return kf::Ok;
    }

    // The match in the Results buffer has no result any more.
    int takeBackMatch()
    {
        auto& r = app_.Results.rec;
        r.WRESTLED = 0;
        r.INQUEUE = 0;
        r.CANCHANGE = 0;
        r.WINNERCHANGE = 1;
        return files_.write(app_.Results);
    }

    // What match n's result placed waits again: its own destinations and those of the links
    // it carried along, which no result resolves any more.
    int emptyDestinations(int n, const std::vector<int>& links)
    {
        const records::Weights& w = app_.Weights.rec;
        if (const int e = empty(WinnerDestination(w, n)); e != kf::Ok) return e;
        if (const int e = empty(LoserDestination(w, n)); e != kf::Ok) return e;
        for (const int a : links) {
            if (const int e = empty(WinnerDestination(w, a)); e != kf::Ok) return e;
            // The walk left a loser destination that is marked left out as it was.
            if (const SlotRef to = LoserDestination(w, a); !MarkedLeftOut(w, to.match))
                if (const int e = empty(to); e != kf::Ok) return e;
        }
        return kf::Ok;
    }

    int empty(SlotRef to)
    {
        if (to.match == 0) return kf::Ok;
        if (const int e = put(to, SlotNotFilled, ""); e != kf::Ok) return e;
        return giveBack(to.match);
    }

    int put(SlotRef to, kf::Long value, const std::string& team)
    {
        if (const int e = files_.readSlot(to.match, to.side); e != kf::Ok) return e;
        if (app_.xRef.rec.WRSNUM == value && app_.xRef.rec.TEAM.view() == team) return kf::Ok;
        app_.xRef.rec.WRSNUM = value;
        app_.xRef.rec.TEAM = team;
        return files_.write(app_.xRef);
    }

    int tooDeep()
    {
        return files_.fail(app_.Weights, kf::Error{kf::BadLayout,
                                                   "The bracket format of weight class " + app_.Weights.rec.CLASS.str() +
                                                       " sends wrestlers round in a circle",
                                                   0, {}, {}});
    }

    StepFiles& files_;
    core::App& app_;
    kf::Short changedBout_;
    const ChangeMoves& moves_;
    int depth_ = 0;
};

}  // namespace

int ResetDownstreamMatches(StepFiles& files, int k, const ChangeMoves& moves)
{
    KeptResults kept(files.app());
    const records::Weights& w = files.app().Weights.rec;
    TakeBack walk(files, kept.record().BIGMATCH, moves);
    if (const int e = walk.giveBack(WinnerDestination(w, k).match); e != kf::Ok) return e;
    return walk.giveBack(LoserDestination(w, k).match);
}

}  // namespace results
