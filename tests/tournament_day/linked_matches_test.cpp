// A tournament on a custom format whose first round is one chain of three links (1 to 2, 2 to 3,
// 3 to 4), loaded through Load Custom: results carried through the chain, the linked bouts kept
// out of the queue, a winner change at the chain's start before and after a later bout is
// wrestled (refused after, from any form), a result taken back below a link, a restart;
// check_tourney after every step.
#include "checked_faults.h"
#include "linked_format.h"
#include "result_windows_fixture.h"
#include "results/advancing/format_copy_rules.h"
#include "results/changes/reset_downstream_matches.h"
#include "results/changes/save_result_change.h"
#include "results/queue/start_tourney.h"
#include "results/queue/weight_queue.h"
#include "results/restart/reset_weights.h"

using namespace results_test;

namespace {

constexpr const char* kForm = "Change Results";

class LinkedChain : public ResultsTest {
protected:
    // Eight wrestlers on the eight lines, 101 (line 1) to 108 (line 8), the tournament started.
    void SetUp() override
    {
        ResultsTest::SetUp();
        const records::FormatLayout linked = testing_support::LinkedChainFormat(catalogue.formats);
        testing_support::LoadCustomFormat(app, ui, linked);
        catalogue.formats.push_back(linked);  // where Load Custom put it: the catalogue's last record
        build({{"103", testing_support::LinkedChainFormatName}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        changeTourney([](records::Misc& m) { m.TOURNEYNUM = 1; });
        start();
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        format = app.Weights.rec;
    }

    void start()
    {
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
    }

    std::string faults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder);
    }

    std::vector<int> queued()
    {
        std::vector<int> q;
        for (const auto& [position, r] : snapshot().results)
            if (r.INQUEUE == 1) q.push_back(r.MCH);
        return q;
    }

    // The two wrestlers of a match, top first.
    std::pair<kf::Long, kf::Long> pairing(int m) { return {slot("103", m, 1).WRSNUM, slot("103", m, 2).WRSNUM}; }
    kf::Long at(results::SlotRef to) { return slot("103", to.match, to.side).WRSNUM; }

    // The wrestler each first-round bout sent to its winner's and its loser's next slot.
    struct Sent {
        int bout;
        kf::Long winner, loser;
    };
    void expectSent(const std::vector<Sent>& sent)
    {
        for (const Sent& s : sent) {
            EXPECT_EQ(at(results::WinnerDestination(format, s.bout)), s.winner) << "winner of " << s.bout;
            EXPECT_EQ(at(results::LoserDestination(format, s.bout)), s.loser) << "loser of " << s.bout;
        }
    }

    // Opens "Change Results" on match m.
    void openChange(int m)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m));
        OpenChangeResultForm(app);
    }

    void changeWinner(int m, kf::Byte winner)
    {
        ui.window(kForm)
            .inspect([](const ui::WindowModel& w) { EXPECT_TRUE(w.find(results::kWinner)->enabled); })
            .choose(WinnerRadio(winner))
            .press("Ok");
        openChange(m);
        EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
        EXPECT_EQ(match("103", m).WINNER, winner);
    }

    records::Weights format;
};

}  // namespace

// Bout 1 decides the whole first round: every linked bout is resolved as if the side that won
// bout 1 had won it. The linked bouts are never queued, so none of them is entered over what the
// chain carried, and the tournament finishes when the bouts that are wrestled are done.
TEST_F(LinkedChain, ResultsRunThroughTheChainAndTheLinkedBoutsAreNeverQueued)
{
    EXPECT_EQ(queued(), std::vector<int>{1});
    EXPECT_EQ(faults(), "");

    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    EXPECT_EQ(pairing(5), std::make_pair(kf::Long(101), kf::Long(103)));
    EXPECT_EQ(pairing(6), std::make_pair(kf::Long(105), kf::Long(107)));
    expectSent({{1, 101, 102}, {2, 103, 104}, {3, 105, 106}, {4, 107, 108}});
    for (int m : {2, 3, 4}) {
        EXPECT_EQ(match("103", m).WRESTLED, 0) << m;
        EXPECT_EQ(match("103", m).INQUEUE, 0) << m;
    }
    EXPECT_EQ(queued(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(faults(), "");

    Queued q;
    while (firstQueued(q)) {
        ASSERT_NE(q.match, 2);
        ASSERT_NE(q.match, 3);
        ASSERT_NE(q.match, 4);
        ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
        ASSERT_EQ(faults(), "") << "after match " << q.match;
    }
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
}

// Before any later bout is wrestled, bout 1's winner can change: every link of the chain follows
// the new side. Changed back, every slot is as it was.
TEST_F(LinkedChain, AWinnerChangeAtTheChainsStartBeforeALaterBoutIsWrestledCarriesTheWholeChain)
{
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    const Snapshot first = snapshot();
    app.AutoQueue = 0;  // as the change list leaves it

    changeWinner(1, records::MatchWinner::Bottom);
    EXPECT_EQ(pairing(5), std::make_pair(kf::Long(102), kf::Long(104)));
    EXPECT_EQ(pairing(6), std::make_pair(kf::Long(106), kf::Long(108)));
    expectSent({{1, 102, 101}, {2, 104, 103}, {3, 106, 105}, {4, 108, 107}});
    EXPECT_EQ(queued(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(faults(), "");

    changeWinner(1, records::MatchWinner::Top);
    EXPECT_EQ(snapshot().slots, first.slots);
    EXPECT_EQ(queued(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// Bout 6 was wrestled between wrestlers the chain carried from bouts 3 and 4: bout 1's winner
// cannot go to the bottom, though bout 1 itself fed no decided bout; a double forfeit, which the
// chain follows as the top's win, still can. How it ended can still change.
TEST_F(LinkedChain, AWinnerChangeAtTheChainsStartAfterALaterBoutIsWrestledIsRefused)
{
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    ASSERT_EQ(decide("103", 6, records::MatchWinner::Top), core::RecordSaved);
    EXPECT_EQ(faults(), "");
    const Snapshot before = snapshot();

    ui.window(kForm)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_TRUE(w.find(results::kWinner)->enabled);
            EXPECT_EQ(w.find(results::kWinner)->text, "Winner");
            EXPECT_TRUE(w.find(results::kTopRadio)->enabled);
            EXPECT_FALSE(w.find(results::kBottomRadio)->enabled);
            EXPECT_TRUE(w.find(results::kDoubleForfeitRadio)->enabled);
            EXPECT_TRUE(w.find(results::kHowEnded)->enabled);
        })
        .choose(HowEndedRadio(records::HowEnded::Fall))
        .press("Ok");
    app.AutoQueue = 0;
    openChange(1);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(match("103", 1).HOWENDED, records::HowEnded::Fall);
    EXPECT_EQ(match("103", 1).WINNER, records::MatchWinner::Top);
    EXPECT_EQ(snapshot().slots, before.slots);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// A form opened on bout 1 before bout 6 was entered at another station still offers the winner:
// its save finds bout 6, which the chain reaches, wrestled and refuses the change, so no bout
// stays decided between wrestlers who are no longer in it and no result is taken back.
TEST_F(LinkedChain, AChangeSavedFromAnEarlierFormIsRefusedWhenALinkLeadsToAWrestledBout)
{
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    ASSERT_EQ(decide("103", 6, records::MatchWinner::Top), core::RecordSaved);
    app.AutoQueue = 0;
    const Snapshot before = snapshot();
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", 1));
        app.Results.watch();
        ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        app.Results.rec.WINNER = records::MatchWinner::Bottom;
        ui.message("Cannot change winner").answer(ui::Ok);
        ASSERT_EQ(results::SaveResultChange(app, records::MatchWinner::Top, 1), core::SaveRefused);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(pairing(6), std::make_pair(kf::Long(105), kf::Long(107)));
    EXPECT_EQ(match("103", 6).WRESTLED, 1);
    EXPECT_EQ(faults(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

// Giving back what link 1 sent on never takes back a wrestled result below it: told that every
// bout moves, the walk meets bout 5 (which starts a chain of its own to bout 6, or sent the final
// 14, linked from semifinal 6, its top wrestler) and refuses, writing nothing; the check finds
// nothing.
TEST_F(LinkedChain, GivingBackWhatALinkSentOnTakesBackNoWrestledResult)
{
    struct Case {
        const char* what;
        int start, link;
        std::vector<int> decided;
    };
    const Case cases[] = {
        {"bout 5 starts a chain to 6", 5, 6, {1, 2, 3, 4, 5}},
        {"the final linked from semifinal 6", 6, 14, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    saveFiles("first round");
    const records::Weights delivered = format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restoreFiles("first round");
        format = delivered;
        changeFormat("103", [&](records::Weights& w) {
            w.AUTO(1) = w.AUTO(2) = w.AUTO(3) = 0;
            w.AUTO(c.start) = kf::Byte(c.link);
        });
        format.AUTO(1) = format.AUTO(2) = format.AUTO(3) = 0;
        format.AUTO(c.start) = kf::Byte(c.link);
        for (int m : c.decided) ASSERT_EQ(decide("103", m, records::MatchWinner::Top), core::RecordSaved) << m;
        EXPECT_EQ(faults(), "");
        const Snapshot before = snapshot();
        {
            core::FileUse results(app, app.Results), slots(app, app.xRef), weights(app, app.Weights);
            ASSERT_TRUE(findMatch("103", 1));
            results::StepFiles files(app);
            ASSERT_EQ(files.readMatchWeight(), kf::Ok);
            results::ChangeMoves everything;
            for (int m = 1; m <= results::LastBout(format); ++m) everything.bouts.insert(m);
            EXPECT_EQ(results::ResetDownstreamMatches(files, 1, everything), results::StepRefused);
        }
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(match("103", 5).WRESTLED, 1);
        EXPECT_EQ(faults(), "");
    }
}

// A restart empties what the chain carried and keeps the first round; started again, only bout 1
// is queued and the chain runs as before.
TEST_F(LinkedChain, ARestartEmptiesWhatTheChainCarried)
{
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    ASSERT_EQ(decide("103", 6, records::MatchWinner::Top), core::RecordSaved);
    std::vector<results::ZeroedAdjustment> zeroed;
    ASSERT_TRUE(results::ResetTourneyFiles(app, {}, zeroed));
    for (int m = 5; m <= results::LastBout(format); ++m) EXPECT_EQ(pairing(m), std::make_pair(SlotNotFilled, SlotNotFilled)) << m;
    EXPECT_EQ(faults(), "");

    start();
    EXPECT_EQ(queued(), std::vector<int>{1});
    EXPECT_EQ(faults(), "");
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Bottom), core::RecordSaved);
    expectSent({{1, 102, 101}, {2, 104, 103}, {3, 106, 105}, {4, 108, 107}});
    EXPECT_EQ(faults(), "");
}

// A tournament that queued its linked bouts before it knew better: bout 1's result takes them
// off the queue.
TEST_F(LinkedChain, LinkedBoutsQueuedBeforeLeaveTheQueueWhenTheChainResolvesThem)
{
    for (int m : {2, 3, 4}) changeMatch("103", m, [](records::Results& r) { r.INQUEUE = 1; });
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    EXPECT_EQ(queued(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(faults(), "");
}

// What check_tourney finds wrong along a chain: a destination that holds another wrestler than
// the one the link carried, and a linked bout in the queue.
TEST_F(LinkedChain, TheCheckFindsAChainThatCarriedTheWrongWrestlerOrAQueuedLinkedBout)
{
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    const results::SlotRef to = results::WinnerDestination(format, 3);
    setSlot("103", to.match, to.side, 106);
    EXPECT_NE(faults().find("holds wrestler 106 instead of the winner of match 3 (wrestler 105)"), std::string::npos)
        << faults();
    setSlot("103", to.match, to.side, 105);
    changeMatch("103", 4, [](records::Results& r) { r.INQUEUE = 1; });
    EXPECT_EQ(faults(), "103 match 4: is in the queue but not due\n");
}

// Without first-round advancement the loser of a first-session bout is out, the loser of a
// linked first-round bout as much as bout 1's: each consolation slot they would have gone to gets
// a bye that keeps his team, and the consolation plays on with byes to the finished tournament.
TEST_F(LinkedChain, WithoutFirstRoundAdvancementTheLosersOfTheLinkedFirstRoundBoutsAreOutToo)
{
    changeTourney([](records::Misc& m) { m.FIRSTADVANCE = 0; });
    ASSERT_EQ(decide("103", 1, records::MatchWinner::Top), core::RecordSaved);
    expectSent({{1, 101, ByeMarker}, {2, 103, ByeMarker}, {3, 105, ByeMarker}, {4, 107, ByeMarker}});
    for (int m : {2, 3, 4}) {
        const results::SlotRef down = results::LoserDestination(format, m);
        EXPECT_EQ(slot("103", down.match, down.side).TEAM, slot("103", m, 2).TEAM) << m;
    }
    EXPECT_EQ(faults(), "");
    Queued q;
    while (firstQueued(q)) {
        ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
        ASSERT_EQ(faults(), "") << "after match " << q.match;
    }
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    // No loser of the first round wrestled again.
    for (int m = 5; m <= results::LastBout(format); ++m) {
        const records::Results r = match("103", m);
        if (r.WRESTLED == 0 || r.BYEMATCH != 0) continue;
        for (kf::Long lost : {102, 104, 106, 108})
            EXPECT_TRUE(pairing(m).first != lost && pairing(m).second != lost)
                << "match " << m << ", wrestler " << lost;
    }
}

// Bout 1 completed as a bye at the start carries every link of its chain along, not every second
// one.
TEST_F(LinkedChain, AByeAtTheChainsStartCarriesEveryLink)
{
    std::vector<results::ZeroedAdjustment> zeroed;
    ASSERT_TRUE(results::ResetTourneyFiles(app, {}, zeroed));
    setSlot("103", 1, 2, ByeMarker, "");
    start();
    EXPECT_EQ(match("103", 1).BYEMATCH, 1);
    expectSent({{1, 101, ByeMarker}, {2, 103, 104}, {3, 105, 106}, {4, 107, 108}});
    EXPECT_EQ(queued(), (std::vector<int>{5, 6, 8}));
    EXPECT_EQ(faults(), "");
}
