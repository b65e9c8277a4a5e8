// Results > Change Results: the list and the form "Change Results", and the changed result
// stored whole: How Ended alone, a winner swapped before the next bouts, a locked winner, a
// winner change along a linked match into a wrestled bout refused, from the form and from a form
// opened before that bout was wrestled alike.
#include "results/changes_windows/change_result_form.h"
#include "results/changes/reset_downstream_matches.h"
#include "results/changes/save_result_change.h"
#include "results/queue/weight_queue.h"
#include "result_windows_fixture.h"

using namespace results_test;
using namespace results;

namespace {

constexpr const char* kChangeResults = "Change Results";

class ResultChanges : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}});
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
    }

    // Opens the form on match m as the list does.
    void open(int m)
    {
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", m));
        OpenChangeResultForm(app);
    }

    // Saves a change of m's winner as a form does that was opened before the bouts below the
    // change were wrestled (another station entered them meanwhile): the form let the winner
    // change, and the save finds it locked.
    kf::Byte saveEarlierChange(int m, kf::Byte winner)
    {
        core::FileUse results(app, app.Results);
        EXPECT_TRUE(findMatch("103", m));
        app.Results.watch();
        EXPECT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        const kf::Byte opening = app.Results.rec.WINNER;
        app.Results.rec.WINNER = winner;
        return SaveResultChange(app, opening, 1);
    }

    std::vector<long long> queued()
    {
        std::vector<long long> q;
        for (const auto& [position, r] : snapshot().results)
            if (r.INQUEUE == 1) q.push_back(r.MCH);
        return q;
    }
};

}  // namespace

TEST_F(ResultChanges, ChangingHowItEndedRewritesTheSameDestinationsAndUnwrestlesNothing)
{
    ASSERT_EQ(decide("103", 1, 1), core::RecordSaved);
    ASSERT_EQ(decide("103", 2, 2), core::RecordSaved);
    changeTourney([](records::Misc& m) { m.USERDEFINED = "UserDef"; });
    const Snapshot before = snapshot();
    ui.window(kChangeResults)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(w.find(kDoubleForfeitRadio)->text, "Double Forfeit");
            EXPECT_TRUE(w.find(kWinner)->enabled);
            EXPECT_FALSE(w.find(kUserDefinedRadio)->visible);
        })
        .choose(HowEndedRadio(records::HowEnded::Fall))
        .type(kScoreTime, "1:35")
        .press("Ok");
    open(1);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    const Snapshot after = snapshot();
    EXPECT_EQ(after.slots, before.slots);
    EXPECT_EQ(match("103", 1).HOWENDED, records::HowEnded::Fall);
    EXPECT_EQ(match("103", 1).ENDMSG, "1:35");
    for (const auto& [position, r] : after.results) EXPECT_EQ(r.WRESTLED, r.MCH <= 2 ? 1 : 0) << r.MCH;
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultChanges, ASwappedWinnerExchangesTheNextSlotsAndAQueuedBoutStaysQueued)
{
    ASSERT_EQ(decide("103", 1, 1), core::RecordSaved);
    ASSERT_EQ(decide("103", 2, 1), core::RecordSaved);
    ASSERT_EQ(match("103", 5).INQUEUE, 1);
    ui.window(kChangeResults).choose(kBottomRadio).press("Ok");
    app.AutoQueue = 0;  // as the change list leaves it
    open(1);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, 102);
    EXPECT_EQ(slot("103", 5, 1).TEAM, "T102");
    EXPECT_EQ(slot("103", 7, 1).WRSNUM, 101);
    EXPECT_EQ(match("103", 5).INQUEUE, 1);
    EXPECT_EQ(match("103", 1).WINNER, records::MatchWinner::Bottom);

    // A double forfeit now: How Ended follows and both destinations receive forfeits.
    ui.window(kChangeResults)
        .choose(kDoubleForfeitRadio)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.find(kHowEnded)->enabled);
            EXPECT_EQ(w.find(kHowEnded)->value.asNumber(), 7);
        })
        .press("Ok");
    open(1);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, SlotForfeit);
    EXPECT_EQ(slot("103", 7, 1).WRSNUM, SlotForfeit);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultChanges, AWinnerWhoWrestledAgainCannotBeChangedButHowItEndedCan)
{
    ASSERT_EQ(decide("103", 1, 1), core::RecordSaved);
    ASSERT_EQ(decide("103", 2, 1), core::RecordSaved);
    ASSERT_EQ(decide("103", 5, 1), core::RecordSaved);
    ui.window(kChangeResults)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.find(kWinner)->enabled);
            EXPECT_EQ(w.find(kWinner)->text, "Cannot change winner");
            EXPECT_TRUE(w.find(kHowEnded)->enabled);
        })
        .choose(HowEndedRadio(records::HowEnded::TechFall))
        .showTab(kDeductTab)
        .type(kTopDeduct, "1.5")
        .type(kBottomDeduct, "12")
        .press("Ok");
    open(1);
    EXPECT_EQ(ui.beeps(), 1);  // 12 is beyond the deduction's range
    const records::Results m = match("103", 1);
    EXPECT_EQ(m.HOWENDED, records::HowEnded::TechFall);
    EXPECT_EQ(m.DEDUCTPTS(1).text(), "1.50");
    EXPECT_EQ(m.DEDUCTPTS(2).text(), "0.00");
    EXPECT_EQ(m.WINNER, records::MatchWinner::Top);
    EXPECT_EQ(m.WINNERCHANGE, 0);
}

// A hand-made chain: match 4 is linked to match 1, whose winner went on through 5 and 9 to 11
// and the place slots. Changing 4's winner would carry 1's other wrestler into 5, which has been
// wrestled: the form refuses it (a double forfeit, which the chain follows as the top's win, stays
// open). Saved from a form opened before 5 was wrestled, the change is
// refused the same way ("Cannot change winner"), nothing is stored, and every result built on the
// old wrestler stands.
TEST_F(ResultChanges, AWinnerChangeAlongALinkIntoAWrestledBoutIsRefusedFromAnyForm)
{
    changeFormat("103", [](records::Weights& w) {
        w.AUTO(4) = 1;
        w.WA(5, 1) = 9, w.WA(5, 2) = 1, w.LA(5, 1) = 0, w.LA(5, 2) = 0;
        w.WA(9, 1) = 11, w.WA(9, 2) = 1, w.LA(9, 1) = 0, w.LA(9, 2) = 0;
        w.WA(11, 1) = 251, w.WA(11, 2) = 1, w.LA(11, 1) = 251, w.LA(11, 2) = 2;
    });
    setSlot("103", 9, 2, 201);
    setSlot("103", 11, 2, 202);
    for (int m : {1, 2, 5, 9, 11, 4}) ASSERT_EQ(decide("103", m, 1), core::RecordSaved) << m;
    ASSERT_EQ(slot("103", 251, 1).WRSNUM, 101);
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::Finished; });
    const Snapshot before = snapshot();

    ui.window(kChangeResults)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_TRUE(w.find(kWinner)->enabled);
            EXPECT_FALSE(w.find(kBottomRadio)->enabled);
            EXPECT_TRUE(w.find(kDoubleForfeitRadio)->enabled);
        })
        .press("Cancel");
    app.AutoQueue = 0;
    open(4);
    EXPECT_EQ(match("103", 4).WINNER, records::MatchWinner::Top);

    ui.message("Cannot change winner").answer(ui::Ok);
    ASSERT_EQ(saveEarlierChange(4, records::MatchWinner::Bottom), core::SaveRefused);
    EXPECT_EQ(ui.messages().back().box.text,
              "The winner of bout 4 cannot change: bout 5, which it reaches, has been wrestled.|How it ended, the score and "
              "the deductions can still be changed.");
    EXPECT_EQ(app.Results.rec.WINNER, records::MatchWinner::Bottom);  // the change, for the form to put back
    EXPECT_EQ(snapshot(), before);
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::Finished);
    EXPECT_EQ(ui.leftovers(), "");
}

// A form opened before a bout the change reaches was wrestled at another station: its Ok is told
// the winner cannot change any more, the winner goes back, the option is locked, and what else was
// changed is saved with the next Ok.
TEST_F(ResultChanges, AFormWhoseWinnerWasLockedSinceItOpenedKeepsTheOtherChanges)
{
    changeFormat("103", [](records::Weights& w) { w.AUTO(4) = 1; });
    for (int m : {1, 2, 4}) ASSERT_EQ(decide("103", m, 1), core::RecordSaved) << m;
    ui.window(kChangeResults)
        .inspect([this](const ui::WindowModel& w) {
            EXPECT_TRUE(w.find(kWinner)->enabled);
            // Another station enters bout 5 meanwhile: 1's winner, carried by 4's chain, wrestled
            // there. The form's record stays in its buffer.
            KeptResults kept(app);
            changeMatch("103", 5, [](records::Results& r) {
                r.WRESTLED = 1;
                r.WINNER = records::MatchWinner::Top;
            });
        })
        .choose(WinnerRadio(records::MatchWinner::Bottom))
        .choose(HowEndedRadio(records::HowEnded::Fall))
        .press("Ok")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.find(kWinner)->enabled);
            EXPECT_EQ(w.find(kWinner)->text, "Cannot change winner");
            EXPECT_EQ(w.find(kWinner)->value.asNumber(), records::MatchWinner::Top);
        })
        .press("Ok");
    ui.message("Cannot change winner").answer(ui::Ok);
    app.AutoQueue = 0;
    open(4);
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    const records::Results four = match("103", 4);
    EXPECT_EQ(four.WINNER, records::MatchWinner::Top);
    EXPECT_EQ(four.HOWENDED, records::HowEnded::Fall);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, 101);
    EXPECT_EQ(match("103", 5).WRESTLED, 1);
    EXPECT_EQ(ui.messages().back().box.caption, "Cannot change winner");
    EXPECT_EQ(ui.leftovers(), "");
}

// A write that fails anywhere in the change leaves every file as it was, after message 15.
TEST_F(ResultChanges, AFailedWriteDuringAChangeStoresNothing)
{
    changeFormat("103", [](records::Weights& w) { w.AUTO(4) = 1; });
    for (int m : {1, 2, 4}) ASSERT_EQ(decide("103", m, 1), core::RecordSaved) << m;
    const Snapshot before = snapshot();
    for (int failAt : {1, 3, 6}) {
        int writes = 0;
        const WriteProbe probe = [&](const kf::FileBase* f) { return f && ++writes == failAt ? int(kf::FileSystem) : int(kf::Ok); };
        ui.message("Update Operation Error").answer(ui::Ok);
        core::FileUse results(app, app.Results);
        ASSERT_TRUE(findMatch("103", 4));
        app.Results.watch();
        ASSERT_EQ(app.Results.getAt(app.Results.position()), kf::Ok);
        app.Results.rec.WINNER = records::MatchWinner::Bottom;
        EXPECT_EQ(SaveResultChange(app, records::MatchWinner::Top, 1, probe), core::SaveFailed) << failAt;
        EXPECT_EQ(app.Results.rec.WINNER, records::MatchWinner::Bottom);
        EXPECT_EQ(snapshot(), before) << failAt;
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ResultChanges, WithoutResultsTheListSaysSoAndOpensNothing)
{
    ui.message("No Matches").answer(ui::Ok);
    ChangeResultList(app);
    EXPECT_EQ(ui.messages().back().box.text, "No Matches to Change");
    EXPECT_FALSE(ui.wasSeen("Change Result"));
}

// The walk that gives back what a changed link had sent on goes only where the change's own walk
// found something moving: told nothing moves, it writes nothing. And it never takes back a
// wrestled result: told every bout moves, meeting one (here bout 5, below link 1 of 4's chain, a
// bye match further on) it refuses the change, "Cannot change winner" naming the bout, and has
// written nothing.
TEST_F(ResultChanges, TheWalkBelowAChangedLinkRefusesToTakeBackAWrestledResult)
{
    changeFormat("103", [](records::Weights& w) {
        w.AUTO(4) = 1;
        w.WA(5, 1) = 9, w.WA(5, 2) = 1, w.LA(5, 1) = 0, w.LA(5, 2) = 0;
        w.WA(9, 1) = 11, w.WA(9, 2) = 1, w.LA(9, 1) = 0, w.LA(9, 2) = 0;
        w.WA(11, 1) = 251, w.WA(11, 2) = 1, w.LA(11, 1) = 251, w.LA(11, 2) = 2;
    });
    setSlot("103", 9, 2, 201);
    setSlot("103", 11, 2, ByeMarker, "");
    for (int m : {1, 2, 5, 9, 4}) ASSERT_EQ(decide("103", m, 1), core::RecordSaved) << m;
    ASSERT_EQ(match("103", 11).BYEMATCH, 1);
    ASSERT_EQ(slot("103", 251, 1).WRSNUM, 101);
    const Snapshot before = snapshot();
    {
        core::FileUse results(app, app.Results), slots(app, app.xRef), weights(app, app.Weights);
        ASSERT_TRUE(findMatch("103", 4));
        StepFiles files(app);
        ASSERT_EQ(files.readMatchWeight(), kf::Ok);
        ASSERT_EQ(ResetDownstreamMatches(files, 1, ChangeMoves{}), kf::Ok);
        ChangeMoves everything;
        for (int m = 1; m <= 14; ++m) everything.bouts.insert(m);
        ASSERT_EQ(ResetDownstreamMatches(files, 1, everything), StepRefused);
        ASSERT_TRUE(files.refusal());
        EXPECT_EQ(files.refusal()->caption, "Cannot change winner");
        EXPECT_EQ(files.refusal()->text.substr(0, files.refusal()->text.find('|')),
                  "The winner of bout " + std::to_string(match("103", 4).BIGMATCH) + " cannot change: bout " +
                      std::to_string(match("103", 5).BIGMATCH) + ", which it reaches, has been wrestled.");
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ui.leftovers(), "");
}
