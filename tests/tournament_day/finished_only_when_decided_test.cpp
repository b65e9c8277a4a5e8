// "Tourney Completed" and status 4 only once nothing is left to wrestle: an empty queue while a
// bout still waits finishes nothing, and check_tourney finds a finished tournament with a bout
// undecided. An empty queue that lost a due bout (as an earlier version left a tournament it
// stalled) gets it back from the queue rule when Select Match finds it so, whole or not at all,
// and the tournament is wrestled out to "Tourney Completed".
#include "checked_faults.h"
#include "file_size_limit.h"
#include "result_windows_fixture.h"
#include "results/match_entry/select_match.h"
#include "results/queue/start_tourney.h"

#include <optional>

using namespace results_test;
using results::FinishTest;

namespace {

constexpr const char* kSelectMatchCaption = "Select Match";
constexpr const char* kResultForm = "Enter Match Results";
constexpr ui::Id kQueueList = 1, kQueueSelect = 4;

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

    // The finish test as Select Match runs it, with the files it holds.
    FinishTest finishTest(const results::WriteProbe& probe = {})
    {
        core::FileUse weights(app, app.Weights);
        return results::FinishWhenNothingQueued(app, "All matches completed", probe);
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
    EXPECT_EQ(finishFaults(), "103 match 4: is due but not in the queue\n");

    // A tournament stored as finished while a bout waits is a fault of its own.
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::Finished; });
    EXPECT_NE(finishFaults().find("103 match 4: is undecided in a finished tournament"), std::string::npos)
        << finishFaults();
    changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::EnteringResults; });

    // Select Match opened on it declares nothing: the queue rule puts bout 4 back in the queue.
    EXPECT_EQ(finishTest(), FinishTest::Requeued);
    EXPECT_EQ(ui.messages().size(), shownBefore);
    EXPECT_EQ(storedStatus(), records::TourneyStatus::EnteringResults);
    EXPECT_EQ(match("103", 4).INQUEUE, 1);
    EXPECT_EQ(finishFaults(), "");

    // The rest is wrestled and the last result finishes the tournament.
    wrestleQueue();
    EXPECT_EQ(storedStatus(), records::TourneyStatus::Finished);
    EXPECT_EQ(finishFaults(), "");
    ui.message("Tourney Completed").answer(ui::Ok);
    EXPECT_EQ(finishTest(), FinishTest::Finished);
    EXPECT_EQ(ui.leftovers(), "");
}

// A bout that waits for a wrestler who never comes is not due: the queue rule queues nothing, the
// finish test writes nothing and declares nothing, and the list stays empty.
TEST_F(FinishedOnlyWhenDecided, AnEmptyQueueWithNothingDueStaysEmptyAndFinishesNothing)
{
    changeMatch("103", 4, [](records::Results& r) { r.INQUEUE = 0; });
    setSlot("103", 4, 2, SlotNotFilled);
    wrestleQueue();
    const Snapshot before = snapshot();
    EXPECT_EQ(finishTest(), FinishTest::GoesOn);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(ui.messages().size(), 1u);  // the start's confirmation only
    ui.window(kSelectMatchCaption)
        .inspect([](const ui::WindowModel& w) {
            EXPECT_TRUE(w.find(kQueueList)->rows.empty());
            EXPECT_FALSE(w.find(kQueueSelect)->enabled);
        })
        .press("Close");
    results::SelectMatch(app);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(storedStatus(), records::TourneyStatus::EnteringResults);
    EXPECT_EQ(ui.leftovers(), "");
}

// The queue rebuilt when a write fails, the commit fails or the disk is full: message 15 naming
// Results, every record as it was, no transaction left open; without the fault it is rebuilt.
TEST_F(FinishedOnlyWhenDecided, AQueueRebuildThatFailsStoresNothingAndSaysSo)
{
    changeMatch("103", 4, [](records::Results& r) { r.INQUEUE = 0; });
    wrestleQueue();
    const Snapshot before = snapshot();
    struct Case {
        const char* what;
        results::WriteProbe probe;
        bool diskFull = false;
    };
    const std::vector<Case> cases{
        {"a queue flag's write fails",
         [this](const kf::FileBase* f) { return f == &app.Results ? int(kf::FileSystem) : int(kf::Ok); }},
        {"the commit fails", [](const kf::FileBase* f) { return f ? int(kf::Ok) : int(kf::FileSystem); }},
        {"the disk is full", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.message("Update Operation Error").answer(ui::Ok);
        {
            std::optional<testing_support::FileSizeLimit> full;
            if (c.diskFull) full.emplace(0);
            EXPECT_EQ(finishTest(c.probe), FinishTest::GoesOn);
        }
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().back().box.caption, "Update Operation Error");
        EXPECT_NE(ui.messages().back().box.text.find("Probable Cause: Results."), std::string::npos)
            << ui.messages().back().box.text;
        EXPECT_FALSE(app.session.inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(finishTest(), FinishTest::Requeued);
    EXPECT_EQ(match("103", 4).INQUEUE, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

namespace {

// A class of wrestlers 101 to 108 that an earlier version stalled: the queue empty but for
// `leftQueued` bouts, while bout `lost`, whose wrestlers are both known, waits outside it; class
// 103 beside it wrestled out.
class StalledQueue : public FinishedOnlyWhenDecided {
protected:
    void SetUp() override { ResultsTest::SetUp(); }

    struct Stall {
        const char* what;
        const char* format;
        std::vector<std::pair<int, int>> links;  // the class's copy of its format: link from, to
        bool skip7th;
        int lost;
        std::size_t leftQueued;
    };

    void stall(const Stall& s)
    {
        build({{"103", "08:Dbl Elim 4 Places"}, {"112", s.format}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {201, 202, 203, 204, 205, 206, 207, 208});
        placeLines("112", {101, 102, 103, 104, 105, 106, 107, 108});
        changeFormat("112", [&](records::Weights& w) {
            for (const auto& [from, to] : s.links) w.AUTO(from) = kf::Byte(to);
        });
        changeTourney([&](records::Misc& m) { m.SKIP7TH = s.skip7th ? 1 : 0; });
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        ASSERT_EQ(results::StartTourney(app), 1);
        // As that version played it: the lost bout never called, whenever its wrestlers came.
        for (;;) {
            if (match("112", s.lost).INQUEUE != 0)
                changeMatch("112", s.lost, [](records::Results& r) { r.INQUEUE = 0; });
            std::size_t queued = 0;
            for (const auto& [position, r] : snapshot().results) queued += r.INQUEUE;
            Queued q;
            if (queued <= s.leftQueued || !firstQueued(q)) break;
            ASSERT_EQ(decide(q.cls, q.match, records::MatchWinner::Top), core::RecordSaved);
        }
        const records::Results lost = match("112", s.lost);
        ASSERT_EQ(lost.WRESTLED, 0);
        ASSERT_TRUE(records::SlotWrestler::HoldsWrestler(slot("112", s.lost, 1).WRSNUM));
        ASSERT_TRUE(records::SlotWrestler::HoldsWrestler(slot("112", s.lost, 2).WRSNUM));
    }

    // How many bouts are left to enter: counted on a copy of the files, the lost bout given back
    // to the queue by hand and everything queued wrestled out.
    int boutsLeft(const Stall& s)
    {
        saveFiles("stalled");
        changeMatch("112", s.lost, [](records::Results& r) { r.INQUEUE = 1; });
        int n = 0;
        Queued q;
        while (firstQueued(q) && n < 100) {
            EXPECT_EQ(decide(q.cls, q.match, records::MatchWinner::Top), core::RecordSaved);
            ++n;
        }
        EXPECT_EQ(storedStatus(), records::TourneyStatus::Finished);
        restoreFiles("stalled");
        EXPECT_TRUE(reloadTourney());
        return n;
    }
};

}  // namespace

// Select Match on a stalled tournament, opened on its empty queue or left with one by the last
// queued result: the lost bout is listed, entered from the list like any other, and the bouts it
// feeds follow it to "Tourney Completed"; check_tourney, which found the bout due but not queued,
// finds nothing at the end.
TEST_F(StalledQueue, SelectMatchListsTheLostBoutAndTheTournamentIsWrestledOut)
{
    const std::vector<Stall> stalls{
        {"a bout's queue flag lost, the queue empty at opening", "08:Dbl Elim 4 Places", {}, false, 4, 0},
        {"a bout's queue flag lost, a result empties the queue", "08:Dbl Elim 4 Places", {}, false, 4, 1},
        {"a chain from the skipped 7th-place bout, the queue empty at opening",
         "08:Dbl Elim 8 Places",
         {{11, 9}},
         true,
         9,
         0},
        {"a chain from the skipped 7th-place bout, a result empties the queue",
         "08:Dbl Elim 8 Places",
         {{11, 9}},
         true,
         9,
         1},
    };
    saveFiles("empty");
    for (const Stall& s : stalls) {
        SCOPED_TRACE(s.what);
        restoreFiles("empty");
        stall(s);
        EXPECT_NE(finishFaults().find("112 match " + std::to_string(s.lost) + ": is due but not in the queue"),
                  std::string::npos)
            << finishFaults();
        const int left = boutsLeft(s);
        ASSERT_GT(left, 1);

        // The bouts each list shows, as class and bout number, before each Select.
        std::vector<std::vector<std::string>> lists;
        ui::WindowScript& list = ui.window(kSelectMatchCaption);
        for (int n = 0; n < left; ++n) {
            list.inspect([&](const ui::WindowModel& w) {
                    std::vector<std::string> shown;
                    for (const ui::Row& r : w.find(kQueueList)->rows)
                        shown.push_back(r.cells[1].asText() + " " + r.cells[0].asText());
                    lists.push_back(shown);
                })
                .selectRow(kQueueList, 1)
                .press("&Select");
            ui.window(kResultForm).press("Ok");
        }
        ui.message("Tourney Completed").answer(ui::Ok);
        results::SelectMatch(app);
        EXPECT_EQ(ui.leftovers(), "");
        ASSERT_EQ(lists.size(), std::size_t(left));
        const std::string lost = "112 " + std::to_string(match("112", s.lost).BIGMATCH);
        if (s.leftQueued == 0) {
            EXPECT_EQ(lists.front(), std::vector<std::string>{lost});
        } else {
            ASSERT_EQ(lists.front().size(), 1u);
            EXPECT_NE(lists.front().front(), lost);
            EXPECT_EQ(lists[1], std::vector<std::string>{lost});
        }
        EXPECT_EQ(ui.messages().back().box.text, "All Matches Completed");
        EXPECT_EQ(match("112", s.lost).WRESTLED, 1);
        EXPECT_EQ(storedStatus(), records::TourneyStatus::Finished);
        EXPECT_EQ(finishFaults(), "");
    }
}
