// Entering wrestlers by weight class and by team: filling byes through the guard, the team
// check, a new team carried into the slots, emptying a line, and what each window offers.
#include "entries_fixture.h"

#include "entries/wrestlers/entry_by_team.h"
#include "entries/wrestlers/entry_by_weight.h"
#include "entries/wrestlers/update_weight_wrestler.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

using records::TourneyKind::OpenTourney;
using records::TourneyKind::TeamTourney;

constexpr ui::Id kSelectWrestlerList = 2;  // the list of "Select Wrestler ..." and of "Select Wrestler"
constexpr ui::Id kSelectTeamList = 1;      // the list of "Select Team"

class WeightEntryTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        buildTourney(OpenTourney, 1, {{"103", "08:Single Elim 3rd"}, {"119", "04:Round Robin"}});
        addTeam("ABC", "Abbot Central");
        addTeam("XYZ", "Xavier");
        adams = enter(linesOf("103")[0], "Adams", "ABC");
        place("103", 1, 1, adams, "ABC");
        place("103", 251, 1, adams, "ABC");
    }

    // Runs "Select Wrestler ..." on weight class 103.
    void selectIn103()
    {
        makeWeightCurrent("103");
        CallProcedure(app, ChangeRecord, SelectWeightWrestler);
    }

    long adams = 0;
};

}  // namespace

TEST_F(WeightEntryTest, FillingAByeOfASeededWeightClassAsksFirstAndMarksItOnlyWhenSaved)
{
    setSeedState("103", 1);
    ui.window("Select Wrestler ...")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Adams Bye Bye Bye Bye Bye Bye Bye"); })
        .selectRow(kSelectWrestlerList, 2)
        .press("&Change")  // Cancel: no form
        .press("&Change")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Adams Davis Bye Bye Bye Bye Bye Bye"); })
        .press("Close");
    ui.message("Must Reseed").answer(ui::Cancel).answer(ui::Ok);
    ui.window("Update Wrestler")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.matches("Name:").front()->shown, ""); })
        .type("Name:", "Davis")
        .type("Team:", "QQQ")
        .inspect([this](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, m.matches("Team:").front()->id);
            EXPECT_EQ(seedStateOf("103"), 1);
        })
        .press("Ok")  // refused again on the team
        .inspect([this](const ui::WindowModel&) { EXPECT_EQ(seedStateOf("103"), 1); })
        .type("Team:", "xyz")
        .press("Ok");
    ui.message("Field Contents Error").answer(ui::Ok, 2);
    ui.message("Tourney Seeded").answer(ui::Ok);
    selectIn103();

    EXPECT_EQ(captions(), (std::vector<std::string>{"Must Reseed", "Must Reseed", "Field Contents Error",
                                                    "Field Contents Error", "Tourney Seeded"}));
    EXPECT_EQ(ui.messages()[2].box.text, "The value for Team abbreviation must be found in the Team file.");
    EXPECT_EQ(ui.messages()[4].box.text, "Wrestler added after seeding|You must reseed this weight!");
    const records::WrestlerLayout davis = wrestlerAt(linesOf("103")[1]);
    EXPECT_EQ(davis.NAME, "Davis");
    EXPECT_EQ(davis.TEAM, "xyz");
    EXPECT_EQ(seedStateOf("103"), 2);
    EXPECT_EQ(storedStatus(), 1);
    EXPECT_EQ(app.Misc.rec.STATUS, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, ATournamentReadyToStartGoesBackToStatusOneWhenAByeIsFilled)
{
    setSeedState("103", 1);
    setStatus(2);
    ui.message("Must Reseed").answer(ui::Ok);
    ui.window("Update Wrestler").type("Name:", "Davis").type("Team:", "ABC").press("Ok");
    ui.message("Tourney Seeded").answer(ui::Ok);
    makeWeightCurrent("103");
    FileUse wrestlers(app, app.wrestlers);
    makeCurrent(linesOf("103")[1]);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCompleted);
    EXPECT_EQ(seedStateOf("103"), 2);
    EXPECT_EQ(storedStatus(), 1);
    EXPECT_EQ(app.Misc.rec.STATUS, 1);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, ANewTeamReachesEverySlotThatHoldsTheWrestlerAndARefusedSaveLeavesTheOldOne)
{
    ui.window("Update Wrestler")
        .type("Team:", "")  // a blank team is no team of the tournament
        .press("Cancel")
        .type("Team:", "XYZ")
        .press("Ok")
        .type("Team:", "ABC")
        .press("Ok");
    ui.message("Field Contents Error").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.message("Record Update Error").answer(ui::No);
    makeWeightCurrent("103");
    FileUse wrestlers(app, app.wrestlers);
    makeCurrent(adams);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(slotTeams(), "103/1/1=ABC 103/251/1=ABC");

    makeCurrent(adams);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCompleted);
    EXPECT_EQ(wrestlerAt(adams).TEAM, "XYZ");
    EXPECT_EQ(slotTeams(), "103/1/1=XYZ 103/251/1=XYZ");

    // The wrestler's record cannot be written: neither can his slots.
    wrestlers.release();
    failWrites(app.wrestlers.name(), "wrestlers", "UPDATE");
    FileUse again(app, app.wrestlers);
    makeCurrent(adams);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(wrestlerAt(adams).TEAM, "XYZ");
    EXPECT_EQ(slotTeams(), "103/1/1=XYZ 103/251/1=XYZ");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, TypingByeEmptiesTheLineOnlyPastTheGuardAndABlankNameIsRefused)
{
    setSeedState("103", 1);
    ui.message("Must Reseed").answer(ui::Cancel).answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok, 2);  // on leaving the field, and on Ok
    ui.window("Update Wrestler")
        .type("Name:", "bye")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Name:").front()->shown, "Adams");
            EXPECT_EQ(m.focus, m.matches("Name:").front()->id);
        })
        .type("Name:", "")
        .press("Ok")
        .type("Name:", "BYE ");
    makeWeightCurrent("103");
    FileUse wrestlers(app, app.wrestlers);
    makeCurrent(adams);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Must Reseed", "N O T I C E", "N O T I C E", "Must Reseed"}));
    EXPECT_EQ(ui.messages()[1].box.text, "A wrestler needs a name.|Type BYE to empty this bracket line.");
    const records::WrestlerLayout bye = wrestlerAt(adams);
    EXPECT_EQ(bye.NAME, "Bye");
    EXPECT_TRUE(bye.TEAM.blank());  // the weight view's bye has no team
    EXPECT_EQ(seedStateOf("103"), 2);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, MakeByeOnALineThatIsAByeAlreadyDoesNothing)
{
    setSeedState("103", 1);
    ui.window("Select Wrestler ...").selectRow(kSelectWrestlerList, 3).press("Make &Bye").selectRow(kSelectWrestlerList, 1).press("Make &Bye").press("Close");
    ui.message("Must Reseed").answer(ui::Ok);
    selectIn103();
    EXPECT_EQ(captions(), (std::vector<std::string>{"Must Reseed"}));  // asked for Adams only
    EXPECT_EQ(wrestlerAt(adams).NAME, "Bye");
    EXPECT_EQ(seedStateOf("103"), 2);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, WhatTheWindowsOfferByStatusFormatAndPreEntryFile)
{
    CreateDataFile(app, app.Imp_Wrs);
    app.Imp_Wrs.close();
    auto importShown = [](bool shown) {
        return [shown](const ui::WindowModel& m) { EXPECT_EQ(m.isShown(m.matches("&Import").front()->id), shown); };
    };
    // Unseeded with a pre-entry file: Import is offered; Print Roster prints the class's roster.
    ui.window("Select Wrestler ...").inspect(importShown(true)).press("&Import").press("&Print Roster").press("Close");
    ui.window("Wrestlers from Import").press("Close");
    ui.window("Generating Report").tickUntilClosed();
    ui.window("Report Preview").press("Exit");
    selectIn103();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.wasSeen("Report Preview"));
    // Seeded, or past status 2: not offered.
    setSeedState("103", 1);
    ui.window("Select Wrestler ...").inspect(importShown(false)).press("Close");
    selectIn103();
    setSeedState("103", 0);
    setStatus(3);
    ui.window("Select Wrestler ...").inspect(importShown(false)).press("Close");
    selectIn103();

    // A round robin keeps its scorer flag; no team is added once every weight class is seeded.
    setStatus(2);
    const long line = enter(linesOf("119")[0], "Evans", "ABC");
    ui.window("Update Wrestler").inspect([](const ui::WindowModel& m) {
        EXPECT_FALSE(m.isUsable(m.matches("Scorer").front()->id));
        EXPECT_FALSE(m.isUsable(m.matches(" &Add Team").front()->id));
        EXPECT_EQ(m.matches("Wt:").front()->shown, "119");
    })
        .type("Won:", "256")  // beyond what the record holds: refused, the count stays
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.matches("Won:").front()->shown, "20"); })
        .press("Cancel");
    makeWeightCurrent("119");
    FileUse wrestlers(app, app.wrestlers);
    makeCurrent(line);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    // The form changes wrestlers only: an insert or delete request is refused.
    ui.message("Invalid Request").answer(ui::Ok, 2);
    EXPECT_EQ(CallProcedure(app, InsertRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(CallProcedure(app, DeleteRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WeightEntryTest, TheWeightClassesComeInTheirNumberOrder)
{
    ui.window("Enter Wrestlers ...")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, 1, 0), "103 119"); })
        .selectRow(1, 2)
        .press("&Select")
        .press("Close");
    ui.window("Select Wrestler ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Wt:").front()->shown, "119");
            EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Bye Bye Bye Bye");
        })
        .press("Close");
    EnterWrestlers(app);
    EXPECT_EQ(ui.leftovers(), "");
}

class TeamEntryTest : public EntriesTest {
protected:
    void SetUp() override
    {
        EntriesTest::SetUp();
        buildTourney(TeamTourney, 1, {{"103", "04:WB 3rd"}, {"112", "04:WB 3rd"}});
        FileUse team(app, app.Team);
        // The last name on the first abbreviation.
        makeTeamCurrent("T01");
        app.Team.rec.NAME = "Zion";
        ASSERT_EQ(app.Team.put(), kf::Ok);
    }
};

TEST_F(TeamEntryTest, ATeamsLinesOneForEachWeightClassAndAByeThatKeepsTheTeam)
{
    setSeedState("112", 1);
    setStatus(2);
    ui.window("Select Team")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kSelectTeamList, 0), "Zion Team 02 Team 03 Team 04"); })
        .selectRow(kSelectTeamList, 1)
        .press("&Select")
        .press("Close");
    ui.window("Select Wrestler")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Tm:").front()->shown, "Zion");
            EXPECT_EQ(column(m, kSelectWrestlerList, 0), "103 112");
            EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Bye Bye");
        })
        .selectRow(kSelectWrestlerList, 2)
        .press("&Select")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Bye Ford"); })
        .press("&Bye")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kSelectWrestlerList, 1), "Bye Bye"); })
        .press("Close");
    ui.message("Must Reseed").answer(ui::Ok);
    ui.window("Update Wrestlers ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Team:").front()->shown, "Zion");
            EXPECT_EQ(m.matches("Wt:").front()->shown, "112");
        })
        .type("Name:", "Ford")
        .press("Ok");
    ui.message("Tourney Seeded").answer(ui::Ok);
    SelectTeamForEntry(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Must Reseed", "Tourney Seeded"}));
    EXPECT_EQ(seedStateOf("112"), 2);
    EXPECT_EQ(storedStatus(), 1);
    // The bye made after that asked nothing (the class is marked already) and kept its team.
    const records::WrestlerLayout bye = wrestlerAt(linesOf("112")[0]);
    EXPECT_EQ(bye.NAME, "Bye");
    EXPECT_EQ(bye.TEAM, "T01");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamEntryTest, ByeAtStatusThreeIsRefusedAndTheLocatorStepsThroughTheTeamsLines)
{
    const long line = enter(linesOf("103")[0], "Gray", "T01");
    setStatus(3);
    ui.window("Select Wrestler")
        .press("&Bye")
        .typeChar(kSelectWrestlerList, U't')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kSelectWrestlerList)->selection, 2); })
        .typeChar(kSelectWrestlerList, U'x')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kSelectWrestlerList)->selection, 1); })
        .press("Close");
    ui.message("Must Restart").answer(ui::Ok);
    FileUse team(app, app.Team);
    makeTeamCurrent("T01");
    CallProcedure(app, ChangeRecord, SelectTeamWrestler);
    EXPECT_EQ(wrestlerAt(line).NAME, "Gray");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Must Restart"}));
    EXPECT_EQ(ui.leftovers(), "");
}
