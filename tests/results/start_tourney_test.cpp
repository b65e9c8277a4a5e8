// Starting the tournament: the notice, the confirmation, the start pass that queues complete
// matches and completes byes, all in one transaction.
#include "results/queue/start_tourney.h"
#include "results_fixture.h"
#include "ui/progress_window.h"

using namespace results_test;

namespace {

// Drives results::StartTourney over a seeded tournament and compares the stored files and
// app.Misc.rec before and after. SetUp leaves the status at ReadyToEnterResults with an
// elimination class and a round robin placed. The start helper scripts the dialogs first, because
// StartTourney runs through them before it returns; the tests then read matches, slots and queue
// flags back from the files. Failure cases compare whole snapshots, so a partial write shows up as
// a difference. Tests that start more than once save the seeded files and restore them between
// runs.
class StartTest : public ResultsTest {
protected:
    // "103": 8 lines of double elimination with byes on lines 2 and 4; "112": a round robin of
    // 4 with a bye.
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}, {"112", "04:Round Robin"}}, records::TourneyStatus::ReadyToEnterResults);
        placeLines("103", {101, ByeMarker, 103, ByeMarker, 105, 106, 107, 108});
        placeRoundRobin4("112", {201, 202, 203, ByeMarker});
    }

    // Scripts the Ok and the progress window before the call, since both are needed while
    // StartTourney is still running. The result is 1 for a started tournament and 0 otherwise. The
    // probe's return value decides whether a write goes through; tests that expect an error script
    // its message before coming here.
    kf::Byte start(const results::WriteProbe& probe = {})
    {
        ui.message("Start Tourney").answer(ui::Ok);
        ui.window("Progress ...");
        return results::StartTourney(app, probe);
    }

    // The numbers come out in the order the match records are stored, without sorting, so the
    // lists the tests expect depend on that order as well as on the flags.
    std::vector<int> queued(const std::string& cls)
    {
        std::vector<int> found;
        for (const auto& [position, r] : snapshot().results)
            if (r.INQUEUE && r.WTCLASS == cls) found.push_back(r.MCH);
        return found;
    }

    // Reads the status from the stored record rather than from app.Misc.rec, so a test can check
    // the two separately. It needs at least one tournament record, because front() on an empty
    // list is undefined.
    kf::Byte storedStatus() { return snapshot().misc.front().second.STATUS; }
};

}  // namespace

TEST_F(StartTest, ATournamentNotYetSeededIsRefusedWithANotice)
{
    for (kf::Byte status : {records::TourneyStatus::UnOpened, records::TourneyStatus::OpenNotFullySetup}) {
        SCOPED_TRACE(int(status));
        changeTourney([&](records::Misc& m) { m.STATUS = status; });
        // Taken after the status change, so that the change itself does not count as a difference.
        const Snapshot before = snapshot();
        ui.message("N O T I C E").answer(ui::Ok);
        EXPECT_EQ(results::StartTourney(app), 0);
        const ui::MessageBox& box = ui.messages().back().box;
        EXPECT_EQ(box.text, "All Weights must be seeded before you can continue!");
        EXPECT_EQ(box.icon, ui::Icon::Exclamation);
        EXPECT_EQ(box.buttons, ui::Ok);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(app.Misc.rec.STATUS, status);
    }
    // One notice for each of the two statuses and no confirmation: the refusal comes before the
    // question is asked.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_FALSE(ui.wasSeen("Progress ..."));
}

TEST_F(StartTest, CancelAtTheConfirmationChangesNothing)
{
    const Snapshot before = snapshot();
    ui.message("Start Tourney").answer(ui::Cancel);
    EXPECT_EQ(results::StartTourney(app), 0);
    const ui::MessageBox& box = ui.messages().back().box;
    EXPECT_EQ(box.text, "Wrestlers are about to be placed in the queue|You cannot reseed without restarting!|Do you wish to continue?");
    EXPECT_EQ(box.icon, ui::Icon::Question);
    EXPECT_EQ(box.buttons, ui::Ok | ui::Cancel);
    EXPECT_EQ(box.defaultButton, ui::Ok);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_FALSE(ui.wasSeen("Progress ..."));
}

// Matches 1 and 2 hold a bye each: completed, their wrestlers meet in semifinal 5, which is
// queued with the two quarterfinals that have two wrestlers. The byes their losers leave meet
// in consolation match 7, a double bye, whose bye goes on to 9 and the 7th-place bout.
TEST_F(StartTest, ByesAreCompletedAndCompleteMatchesQueuedWhateverAutoQueue)
{
    // A start alters the seeded matches, so the second pass needs the files put back to be
    // comparable with the first.
    saveFiles("seeded");
    Snapshot started[2];
    for (kf::Byte autoQueue : {0, 1}) {
        SCOPED_TRACE(int(autoQueue));
        restoreFiles("seeded");
        // The first pass left EnteringResults in app.Misc.rec, and restoring files does not touch
        // memory. A change that sets no field brings the record in memory back in line with the
        // restored file.
        changeTourney([](records::Misc&) {});
        app.AutoQueue = autoQueue;
        ASSERT_EQ(start(), 1);
        EXPECT_EQ(queued("103"), (std::vector<int>{3, 4, 5}));
        for (int m : {1, 2}) {
            const records::Results r = match("103", m);
            EXPECT_TRUE(r.WRESTLED && r.BYEMATCH && !r.DBLBYE && !r.INQUEUE && !r.CANCHANGE) << m;
            EXPECT_EQ(r.WINNER, records::Side::Top) << m;
        }
        const records::Results semifinal = match("103", 5);
        EXPECT_EQ(semifinal.MISSEDAD(1), 1);
        EXPECT_EQ(semifinal.MISSEDAD(2), 2);
        EXPECT_EQ(semifinal.MISSEDSSN(1), 1);
        EXPECT_EQ(slot("103", 5, 1).WRSNUM, 101);
        EXPECT_EQ(slot("103", 5, 2).WRSNUM, 103);
        const records::Results consolation = match("103", 7);
        EXPECT_TRUE(consolation.WRESTLED && consolation.BYEMATCH && consolation.DBLBYE);
        EXPECT_EQ(slot("103", 9, 1).WRSNUM, ByeMarker);
        EXPECT_EQ(slot("103", 11, 1).WRSNUM, ByeMarker);
        // One side of match 9 is a bye and the other still waits for a loser, so 9 cannot be
        // completed yet, unlike match 7 where both sides were byes.
        EXPECT_EQ(slot("103", 9, 2).WRSNUM, SlotNotFilled);
        EXPECT_EQ(storedStatus(), records::TourneyStatus::EnteringResults);
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::EnteringResults);
        EXPECT_EQ(ui.seen("Progress ...").find(ui::ProgressWindow::kText)->shown, "Placing Wrestlers in Queue");
        started[autoQueue] = snapshot();
    }
    // Compares all the stored data of the two runs, which catches an effect of AutoQueue in
    // records the checks above do not look at.
    EXPECT_EQ(started[0], started[1]);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(StartTest, AWaitingSlotLeavesItsMatchAloneAndSkippedPlaceBoutsAreNotQueued)
{
    placeLines("103", {101, 102, 103, 104, 105, 106, SlotNotFilled, 108});
    setSlot("103", 4, 1, SlotNotFilled);
    // Both bouts for 5th and 7th place already hold their wrestlers.
    for (int m : {11, 12}) {
        setSlot("103", m, 1, 201);
        setSlot("103", m, 2, 202);
    }
    // Full slots would otherwise qualify 11 and 12 for the queue, so their absence from the list
    // below can be put down to these two settings.
    changeTourney([](records::Misc& m) {
        m.SKIP5TH = 1;
        m.SKIP7TH = 1;
    });
    ASSERT_EQ(start(), 1);
    EXPECT_EQ(queued("103"), (std::vector<int>{1, 2, 3}));
    const records::Results waiting = match("103", 4);
    EXPECT_FALSE(waiting.WRESTLED || waiting.BYEMATCH);
    // The winner of match 4 goes to the bottom of 6. Had the waiting slot been treated as a bye,
    // 108 would already stand there.
    EXPECT_EQ(slot("103", 6, 2).WRSNUM, SlotNotFilled);
}

TEST_F(StartTest, ARoundRobinIsQueuedWholeAndItsByeBoutsCompleted)
{
    ASSERT_EQ(start(), 1);
    // Position 4 is a bye: its bouts 2, 4 and 5 send the other wrestler to their winner slots.
    EXPECT_EQ(queued("112"), (std::vector<int>{1, 3, 6}));
    const std::pair<int, kf::Long> byes[] = {{2, 203}, {4, 202}, {5, 201}};
    for (const auto& [bout, present] : byes) {
        SCOPED_TRACE(bout);
        const records::Results r = match("112", bout);
        EXPECT_TRUE(r.WRESTLED && r.BYEMATCH);
        EXPECT_EQ(r.WINNER, records::Side::Top);
        // The winner slots are numbered after the six bouts: the winner of bout 2 is found under
        // 8, those of 4 and 5 under 10 and 11.
        EXPECT_EQ(slot("112", 6 + bout, 1).WRSNUM, present);
        EXPECT_EQ(slot("112", 6 + bout, 1).TEAM, teamOf(present));
    }
}

// Every write of the start pass, and its commit, failing in turn: reported, nothing stored,
// status 2; started afterwards all the same.
TEST_F(StartTest, AFailedWriteLeavesTheTournamentUnstarted)
{
    saveFiles("seeded");
    int writes = 0;
    // A first run in which nothing fails counts the probe calls and gives the state that a later
    // successful start must reproduce.
    ASSERT_EQ(start([&](const kf::FileBase*) { return ++writes, kf::Ok; }), 1);
    const Snapshot after = snapshot();
    // Guards the loop below, which would pass without testing anything if the probe were not
    // called.
    ASSERT_GT(writes, 10);
    for (int k = 1; k <= writes; ++k) {
        SCOPED_TRACE(k);
        restoreFiles("seeded");
        changeTourney([](records::Misc&) {});
        const Snapshot before = snapshot();
        int seen = 0;
        // The probe receives no file at the commit, and the error then names Results. For a
        // failing write the label is replaced by that of the file being written.
        std::string label = "Results";
        ui.message("Update Operation Error").answer(ui::Ok);
        // Fails the k-th call alone; earlier writes go through, so there is something to roll back
        // when k is above 1.
        EXPECT_EQ(start([&](const kf::FileBase* file) {
                      if (++seen != k) return int(kf::Ok);
                      if (file) label = file->label();
                      return int(kf::FileSystem);
                  }),
                  0);
        EXPECT_NE(ui.messages().back().box.text.find("Probable Cause: " + label + "."), std::string::npos)
            << ui.messages().back().box.text;
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
        EXPECT_FALSE(app.session.inTransaction());
        // A leftover transaction or a half-changed record in memory would make this second start
        // fail or end in a different state.
        ASSERT_EQ(start(), 1);
        EXPECT_EQ(snapshot(), after);
    }
}

TEST_F(StartTest, AFormatCopyNamingASlotThatDoesNotExistIsReported)
{
    changeFormat("103", [](records::Weights& w) { w.WA(1, 1) = 200; });
    const Snapshot before = snapshot();
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(start(), 0);
    const std::string text = ui.messages().back().box.text;
    // The missing match is discovered when the slot is looked up, so the cause named is xRef,
    // although the altered entry is in the Weights record.
    EXPECT_NE(text.find("Weight class 103 has no slot for the top of match 200"), std::string::npos) << text;
    EXPECT_NE(text.find("Probable Cause: xRef."), std::string::npos) << text;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
}

TEST_F(StartTest, AFileThatCannotBeOpenedOrFramedIsReported)
{
    saveFiles("seeded");
    // No snapshot is compared in this half, since one of the files is gone until the restore
    // below.
    std::filesystem::remove(app.xRef.name());
    ui.message("File Access Error").answer(ui::Ok);
    EXPECT_EQ(start(), 0);
    EXPECT_NE(ui.messages().back().box.text.find(app.xRef.name().string()), std::string::npos);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);

    restoreFiles("seeded");
    const Snapshot before = snapshot();
    core::FileUse slots(app, app.xRef);
    // A file in stream mode cannot join a transaction, so the frame fails before anything is
    // written. The FileUse above keeps xRef open, and with it the mode, during the start.
    ASSERT_EQ(app.xRef.stream(), kf::Ok);
    ui.message("Transaction Framing Error").answer(ui::Ok);
    EXPECT_EQ(start(), 0);
    EXPECT_NE(ui.messages().back().box.text.find("attempting to frame the start transaction on Results."),
              std::string::npos)
        << ui.messages().back().box.text;
    // Ends the stream mode before the files are read again for the comparison.
    ASSERT_EQ(app.xRef.flush(), kf::Ok);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
}
