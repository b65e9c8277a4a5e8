// The result advancing engine: once a match is decided it writes the winner and the loser into
// the bracket slots the weight class's format copy names, completes matches that hold a bye,
// carries wrestlers along linked matches, queues every match whose two wrestlers are now known
// and locks the winners of the matches that fed the decided one.
//
// It works on the App's buffers: the Weights buffer holds the match's weight class, the Misc
// buffer the open tournament, and for AdvanceAfterResult the Results buffer the decided match.
// It frames nothing and shows nothing: each routine returns 0, or the error code of the first
// read or write that failed, which ends it (the StepFiles keep that failure). Its caller holds
// Results and xRef open and frames the writes (one transaction, or a stream).
#pragma once

#include "results/advancing/format_copy_rules.h"
#include "results/advancing/step_files.h"

#include <string_view>

namespace results {

class Advancing {
public:
    explicit Advancing(StepFiles& files);

    // Code: MatchWinner 1, 2 or 3. For 1 and 2, winner and loser are the contents of the winning
    // and the losing slot of m with their teams; for 3 (double forfeit) the top's and the
    // bottom's.
    int AdvanceAfterResult(int m, kf::Byte code, kf::Long winner, kf::Long loser, std::string_view winnerTeam,
                           std::string_view loserTeam);
    int AdvanceWinnerSlot(int m, kf::Byte code, kf::Long winner, kf::Long loser, std::string_view winnerTeam,
                          std::string_view loserTeam);
    int AdvanceLoserSlot(int m, kf::Byte code, kf::Long winner, kf::Long loser, std::string_view winnerTeam,
                         std::string_view loserTeam);

    // Completes n as a bye match whose present wrestler stands on `side`, and moves him on.
    int AdvanceByeMatch(int n, kf::Byte side, kf::Long present, std::string_view team);
    // Examines match n after one of its slots was written: completes it as a bye match, or
    // once both its wrestlers are known queues it, or resolves it when it is a linked match
    // whose chain's start is decided.
    int CheckNextMatch(int n);
    // Carries the slots of the matches linked from x on to their destinations, every second
    // link; a link still waiting for a wrestler, or completed as a bye, is left as it is.
    int AdvanceAutoChain(int x, kf::Byte side);
    // Locks the winners of the matches that fed m.
    int LockFeedingMatches(int m);

private:
    int putInSlot(SlotRef slot, kf::Long wrestler, std::string_view team);
    int copySlot(int match, int side, SlotRef to);
    int resolveLink(int a, kf::Byte side);
    int chainStartSide(int a, int& side);
    int leaveQueue(int match);
    int lockPresentFeeder(int byeMatch, int side);
    int lockMatch(int match, bool& byeMatch, int& presentSide);

    // Every recursion passes through here: a damaged format copy that sends wrestlers round in
    // a circle ends the step with a failure instead of never ending.
    class Depth {
    public:
        explicit Depth(Advancing& a) : a_(a) { ++a_.depth_; }
        ~Depth() { --a_.depth_; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        Advancing& a_;
    };
    int tooDeep();

    StepFiles& files_;
    core::App& app_;
    int depth_ = 0;
};

// The engine for callers outside this subsystem: AdvanceAfterResult on the App's buffers. The
// session's current error is the failure's when it returns an error code.
int AdvanceAfterResult(core::App& app, int m, kf::Byte code, kf::Long winner, kf::Long loser,
                       std::string_view winnerTeam, std::string_view loserTeam);

}  // namespace results
