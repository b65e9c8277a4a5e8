// The queue of a weight class computed again from its matches and slots, as a result change
// needs it.
#include "results/queue/weight_queue.h"
#include "results_fixture.h"

#include <map>

using namespace results_test;

TEST_F(ResultsTest, RebuildingAWeightsQueueAppliesTheQueueRuleToEveryMatch)
{
    build({{"103", "08:Dbl Elim 8 Places"}, {"112", "04:Round Robin"}});
    placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
    placeRoundRobin4("112", {201, 202, 203, 204});
    changeTourney([](records::Misc& m) { m.SKIP5TH = 1; });
    // Wrestled, queued all the same: it leaves the queue whatever its slots hold.
    changeMatch("103", 1, [](records::Results& r) { r.WRESTLED = r.INQUEUE = 1; });
    setSlot("103", 5, 1, 101);
    setSlot("103", 5, 2, ByeMarker);
    changeMatch("103", 5, [](records::Results& r) { r.INQUEUE = 1; });
    setSlot("103", 6, 2, 107);
    changeMatch("103", 6, [](records::Results& r) { r.INQUEUE = 1; });
    setSlot("103", 9, 1, SlotForfeit);
    setSlot("103", 9, 2, 104);
    for (int m : {11, 12}) {
        setSlot("103", m, 1, 102);
        setSlot("103", m, 2, 106);
        changeMatch("103", m, [](records::Results& r) { r.INQUEUE = 1; });
    }

    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    ASSERT_TRUE(findMatch("112", 3));
    const kf::FileBase::Position current = app.Results.position();
    app.Results.rec.ENDMSG = "not stored";
    results::StepFiles files(app);
    ASSERT_EQ(app.session.beginTransaction({&app.Results, &app.xRef}), kf::Ok);
    ASSERT_EQ(results::RebuildWeightQueue(files, "103"), kf::Ok);
    ASSERT_EQ(app.session.commit(), kf::Ok);

    // The record current before, as stored.
    EXPECT_EQ(app.Results.position(), current);
    EXPECT_EQ(app.Results.rec.MCH, 3);
    EXPECT_EQ(app.Results.rec.WTCLASS, "112");
    EXPECT_TRUE(app.Results.rec.ENDMSG.blank());
    EXPECT_EQ(app.Weights.rec.CLASS, "103");

    std::vector<int> queued;
    for (int m = 1; m <= 14; ++m)
        if (match("103", m).INQUEUE) queued.push_back(m);
    // 2, 3 and 4 hold two wrestlers; 9 a forfeit and a wrestler; 11 the 7th-place bout. Not 1
    // (wrestled), 5 (a bye), 6 (a slot waiting) nor 12 (the 5th-place bout, skipped).
    EXPECT_EQ(queued, (std::vector<int>{2, 3, 4, 9, 11}));
    EXPECT_FALSE(match("112", 3).INQUEUE);  // another class is not touched
}

TEST_F(ResultsTest, RebuildingAWeightsQueueStopsAtAMissingSlot)
{
    build({{"103", "08:Dbl Elim 8 Places"}});
    placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    // The slot of match 3's bottom side is gone.
    ASSERT_TRUE(findSlot("103", 3, 2));
    ASSERT_EQ(app.xRef.erase(), kf::Ok);
    results::StepFiles files(app);
    EXPECT_EQ(results::RebuildWeightQueue(files, "103"), kf::NotFound);
    ASSERT_TRUE(files.failure());
    EXPECT_EQ(files.failure()->label, "xRef");
    EXPECT_EQ(files.failure()->error.text, "Weight class 103 has no slot for the bottom of match 3");
}

// Every class with matches gets the queue rule, the last one in key order too; the record current
// before is in the buffer afterwards, as stored.
TEST_F(ResultsTest, RebuildingEveryWeightsQueueReachesEachClass)
{
    build({{"103", "08:Dbl Elim 8 Places"}, {"112", "04:Round Robin"}, {"119", "08:Dbl Elim 4 Places"}});
    placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
    placeRoundRobin4("112", {201, 202, 203, 204});
    placeLines("119", {301, 302, 0, 303});
    for (int m : {3, 4})
        for (int side : {1, 2}) setSlot("119", m, side, SlotNotFilled);
    core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
    ASSERT_TRUE(findMatch("103", 2));
    const kf::FileBase::Position current = app.Results.position();
    results::StepFiles files(app);
    ASSERT_EQ(app.session.beginTransaction({&app.Results, &app.xRef}), kf::Ok);
    ASSERT_EQ(results::RebuildEveryWeightQueue(files), kf::Ok);
    ASSERT_EQ(app.session.commit(), kf::Ok);

    EXPECT_EQ(app.Results.position(), current);
    EXPECT_EQ(app.Results.rec.INQUEUE, 1);  // as stored now
    std::map<std::string, std::vector<int>> queued;
    for (const auto& [position, r] : snapshot().results)
        if (r.INQUEUE) queued[r.WTCLASS.str()].push_back(r.MCH);
    // 119: bout 1 only; bout 2 holds a bye, 3 and 4 wait for their wrestlers.
    EXPECT_EQ(queued, (std::map<std::string, std::vector<int>>{
                          {"103", {1, 2, 3, 4}}, {"112", {1, 2, 3, 4, 5, 6}}, {"119", {1}}}));
}
