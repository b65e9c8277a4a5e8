// A whole tournament started and wrestled out result by result, its queue and brackets checked
// after every one.
#include "results/advancing/format_copy_rules.h"
#include "results/queue/start_tourney.h"
#include "results_fixture.h"

#include <map>
#include <set>

using namespace results_test;

namespace {

// Builds a tournament of four weight classes, starts it, then keeps taking the first queued bout,
// deciding it and judging a fresh snapshot until the queue is empty. The judging works out from
// the slots alone which bouts should be queued and compares that with the stored flags, so an
// empty string means no fault. The class records are read once after the build and reused for
// every check.
class Replay : public ResultsTest {
protected:
    std::map<std::string, records::Weights> formats()
    {
        // Records are copied out under their class name because each next() refills the one shared
        // buffer.
        std::map<std::string, records::Weights> found;
        core::FileUse weights(app, app.Weights);
        EXPECT_EQ(app.Weights.set(), kf::Ok);
        while (app.Weights.next() == kf::Ok) found[app.Weights.rec.CLASS.str()] = app.Weights.rec;
        return found;
    }

    // The queue holds exactly the matches without a result whose two slots hold wrestlers
    // (a forfeit counts) and that are no skipped place bouts; in an elimination bracket no
    // wrestler stands in two matches still to be wrestled. Returns the faults.
    std::string faults(const Snapshot& s, const std::map<std::string, records::Weights>& weights)
    {
        // Match numbers repeat from class to class, so the key needs both. A match with no slot at
        // all makes the later at() throw and fails the test.
        std::map<std::pair<std::string, int>, std::pair<kf::Long, kf::Long>> slots;
        for (const auto& [position, x] : s.slots) {
            auto& pair = slots[{x.WTCLASS.str(), x.MCH}];
            (x.TOPBOTTOM == 1 ? pair.first : pair.second) = x.WRSNUM;
        }
        // A forfeit passes here, so a bout against one is due, while a bout against a bye or an
        // open slot is not.
        auto filled = [](kf::Long v) { return v != ByeMarker && v != SlotNotFilled; };
        std::string out;
        std::map<std::pair<std::string, kf::Long>, int> waitingIn;
        for (const auto& [position, r] : s.results) {
            const std::string cls = r.WTCLASS.str();
            const records::Weights& w = weights.at(cls);
            const auto [top, bottom] = slots.at({cls, r.MCH});
            // With 105 and 106 in its slots an undecided bout is due; with 101 and a bye it is
            // not.
            const bool due = r.WRESTLED == 0 && filled(top) && filled(bottom) &&
                             !results::KeptOutOfQueue(w, app.Misc.rec, r.MCH);
            if (bool(r.INQUEUE) != due)
                out += cls + " match " + std::to_string(r.MCH) + (due ? " is not queued\n" : " is queued\n");
            // A round robin is exempt because its wrestlers wait in several bouts at once. Testing
            // for exactly 2 reports a wrestler once, even if a third bout turns up.
            if (r.WRESTLED == 0 && !records::IsRoundRobinFormat(w.FORMATNAME.view()))
                for (kf::Long v : {top, bottom})
                    if (records::SlotWrestler::HoldsWrestler(v) && ++waitingIn[{cls, v}] == 2)
                        out += cls + " wrestler " + std::to_string(v) + " stands in two matches\n";
        }
        return out;
    }
};

}  // namespace

TEST_F(Replay, EveryResultKeepsTheQueueAndTheBracketsSoundAndTheLastFinishesTheTournament)
{
    build({{"103", "08:Dbl Elim 8 Places"},
           {"112", "04:Round Robin"},
           {"119", "16:Dbl Elim 8 Places"},
           {"125", "12:Dbl Elim 6 Places"}},
          records::TourneyStatus::ReadyToEnterResults);
    placeLines("103", {101, ByeMarker, 103, ByeMarker, 105, 106, 107, 108});
    placeRoundRobin4("112", {201, 202, 203, ByeMarker});
    std::vector<kf::Long> lines;
    // Five byes leave eleven wrestlers, numbered 301 to 315 by line.
    for (int line = 1; line <= 16; ++line)
        lines.push_back(line == 2 || line == 6 || line == 10 || line == 14 || line == 16 ? ByeMarker : 300 + line);
    placeLines("119", lines);
    for (int line = 1; line <= 16; ++line)  // the format's forced byes: lines 2, 7, 10 and 15
        lines[std::size_t(line - 1)] = line == 2 || line == 7 || line == 10 || line == 15 ? ByeMarker : 400 + line;
    placeLines("125", lines);
    // Skipping the 7th-place bouts gives the closing check bouts that must stay without a result.
    changeTourney([](records::Misc& m) {
        m.FIRSTADVANCE = 0;
        m.SKIP7TH = 1;
        m.RESTTIME = 20;
    });
    const auto weights = formats();

    ui.message("Start Tourney").answer(ui::Ok);
    ui.window("Progress ...");
    ASSERT_EQ(results::StartTourney(app), 1);
    EXPECT_EQ(faults(snapshot(), weights), "");

    int entered = 0;
    Queued q;
    while (firstQueued(q)) {
        SCOPED_TRACE(q.cls + " match " + std::to_string(q.match));
        ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::EnteringResults);
        ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout), {}, replayEnded(q.bout)), core::RecordSaved);
        ++entered;
        const Snapshot now = snapshot();
        // This has to stop the test: a decided bout still queued would be picked again without
        // end.
        ASSERT_EQ(faults(now, weights), "");
        // This overwrites q, which does no harm because the loop condition looks it up again.
        const bool last = !firstQueued(q);
        EXPECT_EQ(now.misc.front().second.STATUS,
                  last ? records::TourneyStatus::Finished : records::TourneyStatus::EnteringResults);
        // The record in memory must agree with the stored one.
        EXPECT_EQ(app.Misc.rec.STATUS, now.misc.front().second.STATUS);
    }
    EXPECT_GT(entered, 40);

    // Every match has its result, but the 7th-place bouts the tournament skips.
    for (const auto& [position, r] : snapshot().results) {
        // The comparison works both ways, so a skipped bout with a result fails too.
        const bool skipped = results::IsSkippedPlaceBout(weights.at(r.WTCLASS.str()), app.Misc.rec, r.MCH);
        EXPECT_EQ(bool(r.WRESTLED), !skipped) << r.WTCLASS << " match " << r.MCH;
    }
    // The one message is the start's own; no decision may have raised another.
    EXPECT_TRUE(ui.messages().size() == 1u);
}
