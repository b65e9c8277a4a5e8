// "Tourney Completed" and status 4 only once nothing is left to wrestle: an empty queue while a
// bout still waits, as a queue that lost a due bout leaves it, finishes nothing, and check_tourney
// finds a finished tournament with a bout undecided.
#include "checked_faults.h"
#include "results/match_entry/select_match.h"
#include "results/queue/start_tourney.h"
#include "results_fixture.h"

using namespace results_test;

namespace {

class FinishedOnlyWhenDecided : public ResultsTest {
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 4 Places"}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
    }

    std::string finishFaults()
    {
        closeFiles();
        return day::CheckedFaults(app.ProgramFolder);
    }

    // Enters the queued bouts, the first in the queue each time, until none is left.
    void wrestleQueue()
    {
        Queued q;
        while (firstQueued(q)) ASSERT_EQ(decide(q.cls, q.match, replayWinner(q.bout)), core::RecordSaved);
    }

    kf::Byte storedStatus()
    {
        EXPECT_TRUE(reloadTourney());
        return app.Misc.rec.STATUS;
    }
};

}  // namespace

TEST_F(FinishedOnlyWhenDecided, AnEmptyQueueWithABoutStillWaitingFinishesNothing)
{
    // Bout 4 lost its place in the queue: once the rest is wrestled the queue is empty, but the
    // semifinal bout 4 feeds, and every bout after it, wait.
    changeMatch("103", 4, [](records::Results& r) { r.INQUEUE = 0; });
    wrestleQueue();
    const std::size_t shownBefore = ui.messages().size();
    EXPECT_EQ(match("103", 4).WRESTLED, 0);
    EXPECT_EQ(storedStatus(), records::TourneyStatus::EnteringResults);
    {
        // Select Match opened on it lists an empty queue and declares nothing.
        core::FileUse weights(app, app.Weights);
        EXPECT_FALSE(results::FinishWhenNothingQueued(app, "All matches completed"));
    }
    EXPECT_EQ(ui.messages().size(), shownBefore);
    EXPECT_EQ(storedStatus(), records::TourneyStatus::EnteringResults);
    EXPECT_EQ(finishFaults(), "103 match 4: is due but not in the queue\n");

    // A tournament stored as finished while a bout waits is a fault of its own.
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::Finished; });
    EXPECT_NE(finishFaults().find("103 match 4: is undecided in a finished tournament"), std::string::npos)
        << finishFaults();

    // Back in the queue, the rest is wrestled and the last result finishes the tournament.
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::EnteringResults; });
    changeMatch("103", 4, [](records::Results& r) { r.INQUEUE = 1; });
    wrestleQueue();
    EXPECT_EQ(storedStatus(), records::TourneyStatus::Finished);
    EXPECT_EQ(finishFaults(), "");
    {
        core::FileUse weights(app, app.Weights);
        ui.message("Tourney Completed").answer(ui::Ok);
        EXPECT_TRUE(results::FinishWhenNothingQueued(app, "All matches completed"));
    }
    EXPECT_EQ(ui.leftovers(), "");
}
