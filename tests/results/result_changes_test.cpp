// Results > Change Results: the list and the form "Change Results", and the changed result
// stored whole: How Ended alone, a winner swapped before the next bouts, a locked winner, a
// winner change along a linked match into a wrestled bout refused, and one saved from an earlier
// form taking back every result built on it.
#include "results/changes_windows/change_result_form.h"
#include "results/changes/save_result_change.h"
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
    // change, and the save takes back what it finds.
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
// wrestled: the form refuses it. Saved from a form opened before 5 was wrestled, the change
// takes back every result built on the old wrestler, every slot it filled waits again, and no
// bout is queued with a wrestler whose result was taken back.
TEST_F(ResultChanges, AWinnerChangeAlongALinkIntoAWrestledBoutIsRefusedAndAnEarlierFormTakesBackItsResults)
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

    ui.window(kChangeResults)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.find(kWinner)->enabled);
            EXPECT_EQ(w.find(kWinner)->text, "Cannot change winner");
        })
        .press("Cancel");
    app.AutoQueue = 0;
    open(4);
    EXPECT_EQ(match("103", 4).WINNER, records::MatchWinner::Top);

    ASSERT_EQ(saveEarlierChange(4, records::MatchWinner::Bottom), core::RecordSaved);
    EXPECT_EQ(slot("103", 5, 1).WRSNUM, 102);  // carried along the link
    for (auto [m, side] : std::initializer_list<std::pair<int, int>>{{9, 1}, {11, 1}, {251, 1}, {251, 2}}) {
        EXPECT_EQ(slot("103", m, side).WRSNUM, SlotNotFilled) << m << "/" << side;
        EXPECT_EQ(slot("103", m, side).TEAM, "") << m << "/" << side;
    }
    for (int m : {5, 9, 11}) {
        const records::Results r = match("103", m);
        EXPECT_EQ(r.WRESTLED, 0) << m;
        EXPECT_EQ(r.CANCHANGE, 0) << m;
        EXPECT_EQ(r.WINNERCHANGE, 1) << m;
    }
    // 5 waits again with its two wrestlers; 9 and 11 wait for theirs.
    const std::vector<long long> q = queued();
    EXPECT_NE(std::find(q.begin(), q.end(), 5), q.end());
    EXPECT_EQ(std::find(q.begin(), q.end(), 9), q.end());
    EXPECT_EQ(std::find(q.begin(), q.end(), 11), q.end());
    ASSERT_TRUE(reloadTourney());
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::EnteringResults);

    // The change list holds the results that stand, not the ones taken back.
    ui.window("Change Result")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_EQ(ListColumn(w, 1, 0), (std::vector<std::string>{"1", "2", "4"}));
        })
        .press("Close");
    ChangeResultList(app);
    EXPECT_EQ(ui.leftovers(), "");
}

// A write that fails anywhere in the change leaves every file as it was, after message 15.
TEST_F(ResultChanges, AFailedWriteDuringAChangeStoresNothing)
{
    changeFormat("103", [](records::Weights& w) { w.AUTO(4) = 1; });
    for (int m : {1, 2, 5, 4}) ASSERT_EQ(decide("103", m, 1), core::RecordSaved) << m;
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

// Below a taken-back result a bye match stays completed and passes on what its present side
// now holds: the slot it had filled waits again, and the next winner passes through it again.
TEST_F(ResultChanges, AByeMatchBelowATakenBackResultPassesOnTheEmptiedSlot)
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

    app.AutoQueue = 0;
    ASSERT_EQ(saveEarlierChange(4, records::MatchWinner::Bottom), core::RecordSaved);
    EXPECT_EQ(slot("103", 11, 1).WRSNUM, SlotNotFilled);
    EXPECT_EQ(slot("103", 251, 1).WRSNUM, SlotNotFilled);
    EXPECT_EQ(slot("103", 251, 2).WRSNUM, ByeMarker);
    EXPECT_EQ(match("103", 11).BYEMATCH, 1);
    EXPECT_EQ(match("103", 11).WRESTLED, 1);

    // 5 and 9 wrestled again: the new winner runs through the bye to first place.
    ASSERT_EQ(decide("103", 5, 1), core::RecordSaved);
    ASSERT_EQ(decide("103", 9, 1), core::RecordSaved);
    EXPECT_EQ(slot("103", 251, 1).WRSNUM, 102);
    EXPECT_EQ(ui.leftovers(), "");
}
