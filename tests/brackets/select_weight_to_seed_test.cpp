// Setup > Seed Tourney: the weight selection with its counts, marks, seed method and reseed
// guard, and SeedWeight, which opens the window of the method.
#include "brackets/seeding_windows/select_weight_to_seed.h"
#include "seeding_windows_fixture.h"

#include <cstdio>

using namespace testing_support;
using namespace brackets;

namespace {

const std::string kSelectWeight = "Select Weight ...";
const std::string kAutomaticSeeding = "Automatic Seeding ...";
// Control numbers of the selection window. The tests below also use 1, the Select button, and 2,
// the seed method, as bare numbers.
constexpr ui::Id kWeightList = 6;

// These tests call SeedWeight directly on the current weight record, without going through the
// selection window.
class SeedWeightDispatch : public SeedingWindowsTest {};

// Adds helpers that put classes and matches into a wanted state and read the selection window back
// as plain values.
class SelectWeight : public SeedingWindowsTest {
protected:
    // Writes the state alone and draws no bracket. An ASSERT in a helper leaves only the helper,
    // so a failed write is reported but the calling test goes on.
    void setSeedState(const std::string& cls, kf::Byte state)
    {
        // select makes the class the current record. Without it the put below would store the
        // state in whichever class was current before.
        select(cls);
        app.Weights.rec.HASSEEDED = state;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    // The rows of the weight list: mark and class.
    static std::vector<std::string> rows(const ui::WindowModel& m)
    {
        std::vector<std::string> shown;
        // A class without a mark gives an empty first part: "|103" is not seeded, "»|103" is
        // seeded and "®|112" must be reseeded.
        for (const ui::Row& r : m.find(kWeightList)->rows) shown.push_back(r.cells[0].asText() + "|" + r.cells[1].asText());
        return shown;
    }
    // No match queued or wrestled.
    void clearStarts()
    {
        // Holds the results file open for this function and lets it go on return, so the guard
        // under test starts with a use count of its own.
        core::FileUse use(app, app.Results);
        EXPECT_EQ(app.Results.set(), kf::Ok);
        while (app.Results.next() == kf::Ok) {
            // Records that are already clear are passed over, so only changed ones are written.
            if (app.Results.rec.INQUEUE == 0 && app.Results.rec.WRESTLED == 0) continue;
            app.Results.rec.INQUEUE = 0;
            app.Results.rec.WRESTLED = 0;
            ASSERT_EQ(app.Results.put(), kf::Ok);
        }
    }
    static std::vector<int> counts(const ui::WindowModel& m)
    {
        // The order is fixed: all weights, not seeded, seeded, to be reseeded. The last three add
        // up to the first, as in 3, 2, 0, 1.
        std::vector<int> c;
        // The counts are found by their label text, marks included, so a changed label breaks this
        // helper.
        for (const char* label : {"Wts:", "Not Seeded:", "Seeded: »", "Reseed: ®"})
            c.push_back(int(m.matches(ui::Target(label)).front()->value.asNumber()));
        return c;
    }
};

}  // namespace

TEST_F(SeedWeightDispatch, MoreWrestlersThanOpenLinesAreRefusedBeforeAnyWindow)
{
    // 112 has four lines and gets ten wrestlers. 103 has sixteen, where ten would fit, so the
    // refusal has to look at the format of the chosen class.
    build({{"103", "16:Dbl Elim 8 Places"}, {"112", "04:WB 3rd"}}, records::TourneyKind::TeamTourney);
    for (int t = 1; t <= 10; ++t) {
        char team[8];
        std::snprintf(team, sizeof team, "T%02d", t);
        // One wrestler from each of the teams T01 to T10, all in class 112.
        enter("112", {"W" + std::to_string(t)}, team);
    }
    for (kf::Byte method : {records::SeedMethod::Automatic, records::SeedMethod::ManualBySeed,
                            records::SeedMethod::ManualByPosition}) {
        // Set in memory only, which is where SeedWeight takes the method from.
        app.Misc.rec.AUTOSEED = method;
        select("112");
        // A copy of the record before the call; comparing it with the stored one afterwards shows
        // that a refusal writes nothing.
        const records::Weights before = app.Weights.rec;
        ui.message("N O T I C E").answer(ui::Ok);
        SeedWeight(app);
        const std::string text = ui.messages().back().box.text;
        EXPECT_NE(text.find("112"), std::string::npos) << text;
        EXPECT_NE(text.find("10 wrestlers"), std::string::npos) << text;
        EXPECT_NE(text.find("4 open lines"), std::string::npos) << text;
        EXPECT_EQ(weightOf("112"), before);
    }
    // The progress window and both scratch files come after the check, so a refusal has nothing to
    // clean up.
    EXPECT_FALSE(ui.wasSeen("Preparing Seeds ..."));
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_FALSE(kf::Session::exists(app.ShowBrackets.name()));
    // One beep for each of the three refusals.
    EXPECT_EQ(ui.beeps(), 3);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedWeightDispatch, AFormatWithoutATableIsRefused)
{
    build({{"112", "08:Dbl Elim 8 Places"}, {"119", "06:Round Robin"}});
    select("112");
    // Changed in the current record and not stored: SeedWeight works from the record that select
    // left in memory, so nothing may read it again in between.
    app.Weights.rec.SIZE = 20;  // a weight's copy from a format no seed table fits
    // One entry answers both refusals, the bracket's and the round robin's.
    ui.message("N O T I C E").answer(ui::Ok, 2);
    SeedWeight(app);
    EXPECT_NE(ui.messages().back().box.text.find("20 lines"), std::string::npos);
    select("119");
    // A round robin has a limit of its own, and its message counts positions where the bracket's
    // counts lines.
    app.Weights.rec.SIZE = 14;
    app.Weights.rec.FORMATNAME = "14:Round Robin";
    SeedWeight(app);
    EXPECT_NE(ui.messages().back().box.text.find("14 positions"), std::string::npos);
    EXPECT_FALSE(ui.wasSeen("Preparing Seeds ..."));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedWeightDispatch, ScratchFilesAnotherStationHoldsAreNotSeededOver)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", names(3));
    // Another station is seeding: its Seeds file is open.
    kf::Session other;
    // A second session opens the same file as another station would. It takes its name from
    // app.Seeds, because the clash only arises when both mean one file on disk.
    kf::KeyedFile<records::Seeds> theirs(other, records::SeedsFile);
    theirs.setName(app.Seeds.name());
    ASSERT_EQ(theirs.create(), kf::Ok);
    ASSERT_EQ(theirs.open(kf::Standard), kf::Ok);
    // One row of the other station's, so that emptying or recreating the file would be noticed
    // below.
    theirs.rec.NAME = "Theirs";
    ASSERT_EQ(theirs.add(), kf::Ok);

    select("112");
    ui.message("File Access Error").answer(ui::Ok);
    SeedWeight(app);
    EXPECT_NE(ui.messages().back().box.text.find("SEEDS.TPS"), std::string::npos);
    EXPECT_FALSE(ui.wasSeen("Preparing Seeds ..."));
    // Counted through the other session, which is still open: its row has survived.
    EXPECT_EQ(theirs.records(), 1);
    // Closed first, so what is checked next is the file on disk and not one kept alive by an open
    // handle. SeedWeight must not delete a scratch file it could not get.
    theirs.close();
    EXPECT_TRUE(kf::Session::exists(app.Seeds.name()));
    // A failed opening must not leave a use behind, or the next seeding would take the file for
    // open.
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_FALSE(app.Seeds.isOpen());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedWeightDispatch, SeedWeightPreparesAndRemovesItsScratchFiles)
{
    build({{"112", "08:Dbl Elim 8 Places"}, {"119", "04:Round Robin"}});
    enter("112", names(3));
    select("112");
    // A window without steps. This single entry covers both openings, as the list of opened
    // windows below shows.
    ui.window("Preparing Seeds ...");
    ui.window("Automatic Seeding ...").press(kCancel);
    ui.window("Set Last Round Pairs ...").press(kCancel);
    SeedWeight(app);
    select("119");
    SeedWeight(app);
    // The list covers the whole test, so it begins with the window that build opened. After that
    // each SeedWeight shows its preparation and then one seeding window.
    EXPECT_EQ(ui.opened(), (std::vector<std::string>{"Creating Tourney ...", "Preparing Seeds ...", "Automatic Seeding ...",
                                                     "Preparing Seeds ...", "Set Last Round Pairs ..."}));
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_FALSE(kf::Session::exists(app.ShowBrackets.name()));
    // Two runs in a row, and every file use is back to zero, the wrestlers and the cross reference
    // included.
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    EXPECT_EQ(app.wrestlers.useCount, 0);
    EXPECT_EQ(app.xRef.useCount, 0);
}


// ---- the weight selection ----------------------------------------------------------------

TEST_F(SelectWeight, AStartedOrFinishedTournamentIsRefusedBeforeAnythingOpens)
{
    build({{"112", "04:WB 3rd"}});
    // Gives up the fixture's own use of the weights file; otherwise it would still be open when
    // the test checks that nothing is.
    weights.reset();
    for (kf::Byte status : {records::TourneyStatus::EnteringResults, records::TourneyStatus::Finished}) {
        app.Misc.rec.STATUS = status;
        ui.message("Must Restart").answer(ui::Ok);
        // Reset in each pass, so the second status cannot pass on the response the first one left.
        app.ResponseCode = 0;
        SelectWeightToSeed(app);
        const ui::ShownMessage& shown = ui.messages().back();
        EXPECT_EQ(shown.box.text, "Tourney or weight must be restarted|before it can be reseeded!");
        EXPECT_EQ(shown.box.icon, ui::Icon::Exclamation);
        EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
        // The refusal has to release the tournament record it looked at and come before the
        // weights are opened.
        EXPECT_FALSE(app.Misc.isOpen());
        EXPECT_FALSE(app.Weights.isOpen());
    }
    EXPECT_FALSE(ui.wasSeen(kSelectWeight));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, TheReseedGuardRefusesWhileAnyBoutOfTheClassIsQueuedOrWrestledWhateverTheStatus)
{
    // A 12-entry format drawn on 16 lines, and a 6-position round robin: a bout of either, in
    // the first round or later, queued or wrestled, keeps the class from a reseed until it is
    // restarted, also below status 2, where a single-weight restart or a reseed asked for in
    // another class leaves the tournament.
    struct Case {
        std::string cls;
        // The match to start. With 0 the class has no match begun, and those are the rows where a
        // reseed is allowed.
        int match;  // 0: none begun
        bool wrestled;
        bool allowed;
    };
    // With matches numbered round by round, 8 is the last of the first round on 16 lines and 9 the
    // first after it. Six positions play three a round, so 3 and 4 lie on either side of the same
    // border.
    const Case cases[] = {
        {"112", 8, false, false}, {"112", 1, true, false}, {"112", 9, false, false}, {"112", 0, false, true},
        {"119", 3, false, false}, {"119", 4, true, false}, {"119", 0, false, true},
    };
    build({{"112", "12:Dbl Elim 8 Places"}, {"119", "06:Round Robin"}});
    // Only the state is set, without a seeding run. The guard is asked about the matches, and
    // those exist from build on.
    for (const std::string cls : {"112", "119"}) setSeedState(cls, records::SeedState::Seeded);
    for (const Case& c : cases) {
        for (const kf::Byte status :
             {records::TourneyStatus::ReadyToEnterResults, records::TourneyStatus::OpenNotFullySetup}) {
            SCOPED_TRACE(c.cls + " match " + std::to_string(c.match) + " status " + std::to_string(status));
            // All cases share one results file, so a match started by an earlier case must be
            // cleared before the next one.
            clearStarts();
            if (c.match != 0) startMatch(c.cls, c.match, c.wrestled);
            select(c.cls);
            app.Misc.rec.STATUS = status;
            // Messages add up over the test, so each pass compares with the count before it. That
            // also catches a message shown when the reseed is allowed.
            const std::size_t shown = ui.messages().size();
            if (!c.allowed) ui.message("Must Restart").answer(ui::Ok);
            EXPECT_EQ(CheckWeightReseedAllowed(app), c.allowed);
            ASSERT_EQ(ui.messages().size(), shown + (c.allowed ? 0 : 1));
            if (!c.allowed) {
                EXPECT_EQ(ui.messages().back().box.text, "This weight must be restarted|Before you can proceed!");
            }
            // The guard must release the results file on both outcomes, including when it stops at
            // a match.
            EXPECT_EQ(app.Results.useCount, 0);
        }
    }
    // Once started, none is.
    app.Misc.rec.STATUS = records::TourneyStatus::EnteringResults;
    // With no match begun, the status is the only ground left for refusing.
    clearStarts();
    ui.message("Must Restart").answer(ui::Ok);
    EXPECT_FALSE(CheckWeightReseedAllowed(app));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, TheGuardPassesOverAMissingMatchAndReportsAnUnreadableOne)
{
    build({{"112", "04:WB 3rd"}});
    setSeedState("112", records::SeedState::Seeded);
    // Queued and not wrestled, so the loop below can find this record by INQUEUE.
    startMatch("112", 2);
    select("112");
    app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
    // Match 2's record is gone: nothing tells it is queued.
    {
        // The block ends the use of the results file before the guard runs and before the file is
        // changed from outside.
        core::FileUse use(app, app.Results);
        EXPECT_EQ(app.Results.set(), kf::Ok);
        while (app.Results.next() == kf::Ok)
            if (app.Results.rec.INQUEUE != 0) {
                ASSERT_EQ(app.Results.erase(), kf::Ok);
            }
    }
    // With its one queued match gone, the class has no sign of a start, and a gap in the match
    // numbers is no reason to refuse.
    EXPECT_TRUE(CheckWeightReseedAllowed(app));
    // A match that cannot be read refuses, with the message that names its file.
    ASSERT_FALSE(app.Results.isOpen());
    // Puts a number the field cannot hold into all the records, so the guard fails on whichever it
    // reads first. An unreadable match counts as a refusal, since nobody can tell whether it has
    // begun.
    onFile(app.Results.name(), "UPDATE Results SET WRESTLED = 999");
    ui.message("Record Retrieval Error").answer(ui::Ok);
    EXPECT_FALSE(CheckWeightReseedAllowed(app));
    EXPECT_NE(ui.messages().back().box.text.find("Results"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, CountsAndMarksFollowACompletedAndNotACancelledSeeding)
{
    build({{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}, {"119", "04:WB 3rd"}});
    // Three wrestlers in each class, so each can be seeded. The state set next makes 112 differ
    // from the two that are not seeded.
    for (const std::string cls : {"103", "112", "119"}) enter(cls, names(3));
    setSeedState("112", records::SeedState::MustReseed);
    ui.window(kSelectWeight)
        .inspect([&](const ui::WindowModel& m) {
            // Only 112 carries a mark, so the counts are three weights, two not seeded, none
            // seeded and one to be reseeded.
            EXPECT_EQ(rows(m), (std::vector<std::string>{"|103", "®|112", "|119"}));
            EXPECT_EQ(counts(m), (std::vector<int>{3, 2, 0, 1}));
            EXPECT_EQ(m.focus, 1);  // Select
            EXPECT_EQ(m.find(2)->value.asNumber(), records::SeedMethod::Automatic);
        })
        .press("Select &Wt")
        .inspect([&](const ui::WindowModel& m) {
            // 103 has moved from not seeded to seeded, 2 to 1 and 0 to 1, and the list was
            // refreshed without losing its row.
            EXPECT_EQ(rows(m), (std::vector<std::string>{"»|103", "®|112", "|119"}));
            EXPECT_EQ(counts(m), (std::vector<int>{3, 1, 1, 1}));
            EXPECT_EQ(m.find(kWeightList)->selection, 1);
        })
        .selectRow(kWeightList, 3)
        .press("Select &Wt")
        .inspect([&](const ui::WindowModel& m) {
            // 119 was cancelled, so marks and counts equal those before, while the selection stays
            // on row 3.
            EXPECT_EQ(rows(m), (std::vector<std::string>{"»|103", "®|112", "|119"}));
            EXPECT_EQ(counts(m), (std::vector<int>{3, 1, 1, 1}));
            EXPECT_EQ(m.find(kWeightList)->selection, 3);
        })
        // A double-click seeds the row; the class to be reseeded goes without a question.
        .doubleClick(kWeightList, 2)
        .inspect([&](const ui::WindowModel& m) {
            // 112 moves from reseed to seeded, which empties the last count.
            EXPECT_EQ(rows(m), (std::vector<std::string>{"»|103", "»|112", "|119"}));
            EXPECT_EQ(counts(m), (std::vector<int>{3, 1, 2, 0}));
        })
        .press("Close");
    ui.window("Preparing Seeds ...");
    // One script serves three openings in the order the selection window asks for them: 103, then
    // 119, then 112. It does not follow the order of the list.
    ui.window(kAutomaticSeeding)
        .press(kDone).press(kExit)        // 103
        .press(kSet).press(kCancel)       // 119
        .press(kDone).press(kExit);       // 112
    SelectWeightToSeed(app);
    EXPECT_EQ(weightOf("119").HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(app.Weights.useCount, 1);  // the fixture's
    EXPECT_EQ(app.Misc.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, TheChosenMethodHoldsUntilTheTournamentIsReadAgain)
{
    build({{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}});
    // From here on the weights file is opened and closed by the code under test alone.
    weights.reset();
    // Four wrestlers fill the four lines, so no Bye entry is offered and four presses of Set
    // complete a seeding by seed.
    for (const std::string cls : {"103", "112"}) enter(cls, names(4));
    // The method is chosen before Select is pressed, because the press opens the window of the
    // method in force at that moment.
    ui.window(kSelectWeight).choose("Seed Method", "Manual by Seed").press("Select &Wt").press("Close");
    ui.window("Preparing Seeds ...");
    ui.window("Manual by Seed ...").press(kCancel);
    SelectWeightToSeed(app);
    // The choice outlives both the cancelled seeding and the closed selection window, in memory.
    EXPECT_EQ(app.Misc.rec.AUTOSEED, records::SeedMethod::ManualBySeed);
    EXPECT_EQ(storedMisc().AUTOSEED, records::SeedMethod::Automatic);  // never written

    // Seeding the last class reads the tournament's record again; the choice stays all the same.
    ui.window(kSelectWeight)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(2)->value.asNumber(), 2); })
        .press("Select &Wt")
        .selectRow(kWeightList, 2)
        .press("Select &Wt")
        .press("Close");
    auto& bySeed = ui.window("Manual by Seed ...");
    // One round for each class. Done becomes usable only after the fourth seed, so the presses of
    // Set cannot be shortened.
    for (int round = 0; round < 2; ++round) {
        for (int seed = 0; seed < 4; ++seed) bySeed.press(kSet);
        bySeed.press(kDone).press(kExit);
    }
    SelectWeightToSeed(app);
    // Both classes are seeded now. The new status is stored and has also reached the record in
    // memory, while the chosen method was carried across that reading.
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    EXPECT_EQ(app.Misc.rec.AUTOSEED, records::SeedMethod::ManualBySeed);

    // Opening the tournament reads its record: the stored method again.
    app.Misc.rec = storedMisc();
    // With the record replaced by the stored one, the window offers method 1, Automatic, instead
    // of the 2 seen above.
    ui.window(kSelectWeight)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(2)->value.asNumber(), 1); })
        .press("Close");
    SelectWeightToSeed(app);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, ASeededClassBelowStatusTwoIsReseededWithoutAQuestion)
{
    build({{"112", "04:WB 3rd"}});
    weights.reset();
    enter("112", names(2));
    // The first Select completes a seeding and the second starts a reseed of the same class, since
    // the row stays selected.
    ui.window(kSelectWeight).press("Select &Wt").press("Select &Wt").press("Close");
    ui.window("Preparing Seeds ...");
    ui.window(kAutomaticSeeding)
        .press(kDone)
        .press(kExit)
        .inspect([](const ui::WindowModel& m) { EXPECT_TRUE(m.isShown(kNotice)); })
        .press(kCancel);
    // Seeding the only class makes the tournament ready; reseeding it at status 1 asks nothing.
    SelectWeightToSeed(app);
    // The reseed was cancelled, so the first seeding still counts and the tournament remains
    // ready.
    EXPECT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    // Lowered in memory to run the reseed once more from below the ready status.
    app.Misc.rec.STATUS = records::TourneyStatus::OpenNotFullySetup;
    ui.window(kSelectWeight).press("Select &Wt").press("Close");
    ui.window(kAutomaticSeeding).press(kCancel);
    SelectWeightToSeed(app);
    // Covers the whole test: neither reseed brought up a message.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SelectWeight, AtStatusTwoAClassWhoseFirstRoundHasBegunStaysAsItIs)
{
    build({{"112", "04:WB 3rd"}});
    weights.reset();
    enter("112", names(4));
    ui.window(kSelectWeight).press("Select &Wt").press("Close");
    ui.window("Preparing Seeds ...");
    // A completed seeding comes first: the guard is wanted at the ready status, which the
    // tournament reaches only once its class is seeded.
    ui.window(kAutomaticSeeding).press(kDone).press(kExit);
    SelectWeightToSeed(app);
    // The rest of the test means nothing at another status, so it stops here if the seeding did
    // not get that far.
    ASSERT_EQ(app.Misc.rec.STATUS, records::TourneyStatus::ReadyToEnterResults);
    // Started after the seeding, since a match begun earlier would belong to a class that was not
    // yet seeded.
    startMatch("112", 1);
    ui.window(kSelectWeight).press("Select &Wt").inspect([](const ui::WindowModel&) {}).press("Close");
    // The message appears between Select and Close of the script above, and must be answered
    // before the window can go on.
    ui.message("Must Restart").answer(ui::Ok);
    SelectWeightToSeed(app);
    // The selection window is the last one opened: after the refusal neither the preparation nor a
    // seeding window followed.
    EXPECT_EQ(ui.opened().back(), kSelectWeight);
    EXPECT_EQ(ui.messages().back().box.text, "This weight must be restarted|Before you can proceed!");
    EXPECT_EQ(ui.leftovers(), "");
}
