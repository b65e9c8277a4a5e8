// The team list and form: a new abbreviation carried into wrestlers and slots in one
// transaction, deletes refused while wrestlers carry the team, team tournaments, duplicates
// and blank abbreviations.
#include "entries_fixture.h"

#include "entries/teams/browse_teams.h"
#include "entries/teams/update_team.h"
#include "entries/wrestlers/update_weight_wrestler.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

using records::TourneyKind::OpenTourney;
using records::TourneyKind::TeamTourney;

// Runs the team list and the team form against a small tournament and checks that teams, wrestlers
// and bracket slots keep agreeing on the abbreviation that links them. Each test scripts the
// windows and messages, then calls `BrowseTeams`, or `UpdateTeam` through `CallProcedure`, and
// reads the three files back as short strings. A rename must reach the wrestlers and slots or
// change nothing, and a team still in use can be neither deleted nor blanked. `leftovers()` closes
// the tests, so a scripted step that never happened fails them as well.
constexpr ui::Id kTeamsList = 1;  // the list of "Team to Edit ..."

class TeamsTest : public EntriesTest {
protected:
    // Teams ABC and XYZ; Adams (ABC) and Clark (XYZ) in 103, Brown ("abc") in 112, each in a
    // first-round slot, Adams also in the first-place slot.
    void SetUp() override
    {
        EntriesTest::SetUp();
        buildTourney(OpenTourney, 1, {{"103", "08:Single Elim 3rd"}, {"112", "04:WB 3rd"}});
        addTeam("ABC", "Abbot Central");
        addTeam("XYZ", "Xavier");
        adams = enter(linesOf("103")[0], "Adams", "ABC");
        clark = enter(linesOf("103")[1], "Clark", "XYZ");
        // Brown carries the team in lower case, here and in his slot below, so the tests show that
        // the link ignores case. A rename of ABC to ABD must find him too and leaves him with ABD.
        brown = enter(linesOf("112")[0], "Brown", "abc");
        place("103", 1, 1, adams, "ABC");
        place("103", 1, 2, clark, "XYZ");
        place("103", 251, 1, adams, "ABC");
        place("112", 1, 1, brown, "abc");
    }

    // The form works on the team that is current in the buffer, so the file is opened and
    // positioned before the call. Windows and messages must be scripted before this runs, because
    // the call returns only once the form has closed.
    long changeTeam(const std::string& abbreviation)
    {
        FileUse team(app, app.Team);
        makeTeamCurrent(abbreviation);
        return CallProcedure(app, ChangeRecord, UpdateTeam);
    }

    // The unchanged state that refused or rolled-back edits are compared with. A slot reads as the
    // first three arguments of `place` followed by the team, so `place("103", 251, 1, adams,
    // "ABC")` appears as 103/251/1=ABC.
    const std::string wrestlersBefore = "Adams=ABC Brown=abc Clark=XYZ";
    const std::string slotsBefore = "103/1/1=ABC 103/1/2=XYZ 103/251/1=ABC 112/1/1=abc";
    long adams = 0, clark = 0, brown = 0;
};

}  // namespace

TEST_F(TeamsTest, ANewAbbreviationReachesTheTeamsWrestlersAndSlotsOnly)
{
    ui.window("Update Team....").type("Abbrv:", "ABD").press("Ok");
    EXPECT_EQ(changeTeam("ABC"), RequestCompleted);
    EXPECT_EQ(teams(), "ABD XYZ");
    EXPECT_EQ(wrestlerTeams(), "Adams=ABD Brown=ABD Clark=XYZ");
    EXPECT_EQ(slotTeams(), "103/1/1=ABD 103/1/2=XYZ 103/251/1=ABD 112/1/1=ABD");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, RenamingOntoAnAbbreviationOnFileInAnyCaseChangesNothingAnywhere)
{
    // ABD now belongs to another team, and the form is given "abd". The key ignores case, so the
    // write fails as a duplicate, and answering No to the second message gives up the edit.
    addTeam("ABD", "Abbot Day");
    ui.window("Update Team....").type("Abbrv:", "abd").press("Ok");
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.message("Record Update Error").answer(ui::No);
    EXPECT_EQ(changeTeam("ABC"), RequestCancelled);
    EXPECT_EQ(teams(), "ABC ABD XYZ");
    EXPECT_EQ(wrestlerTeams(), wrestlersBefore);
    EXPECT_EQ(slotTeams(), slotsBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, AFailingLastSlotRewriteRollsBackTheTeamAndItsWrestlersToo)
{
    // Finds the highest record position among the slots that carry ABC in any case. Three slots
    // qualify: two in 103 and Brown's in 112.
    long last = 0;
    {
        FileUse slots(app, app.xRef);
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok)
            if (kf::equalsNoCase(app.xRef.rec.TEAM.view(), "ABC")) last = std::max(last, long(app.xRef.position()));
    }
    // The condition limits the failure to that single row. Updates of the team, the wrestlers and
    // the other slots can succeed, so the unchanged strings below prove a rollback and not just an
    // early stop.
    failWrites(app.xRef.name(), "xRef", "UPDATE", "OLD._pos = " + std::to_string(last));
    ui.window("Update Team....").type("Abbrv:", "ABD").press("Ok");
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.message("Record Update Error").answer(ui::No);
    EXPECT_EQ(changeTeam("ABC"), RequestCancelled);
    EXPECT_NE(ui.messages().front().box.text.find("Probable Cause: xRef."), std::string::npos);
    EXPECT_EQ(teams(), "ABC XYZ");
    EXPECT_EQ(wrestlerTeams(), wrestlersBefore);
    EXPECT_EQ(slotTeams(), slotsBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, AddingATeamFromTheWrestlerFormRenamesNoSlots)
{
    // The drop list's fill leaves the last team (XYZ, with a filled slot) in the Team buffer.
    ui.window("Update Wrestler")
        .press(" &Add Team")
        .inspect([](const ui::WindowModel& m) {
            // The new team stands at the end of the drop list, after XYZ, although key order puts
            // NEW between the other two, as `teams()` shows below.
            EXPECT_EQ(m.matches("Team:").front()->items, (std::vector<std::string>{"ABC", "XYZ", "NEW"}));
        })
        .press("Cancel");
    ui.window("Update Team....").type("Abbrv:", "NEW").type("Name:", "Newton").press("Ok");
    makeWeightCurrent("103");
    FileUse wrestlers(app, app.wrestlers);
    makeCurrent(adams);
    // The result belongs to the wrestler form, which was cancelled. The team was saved by its own
    // form before that, so it stays on file. No slot may change, even though XYZ was in the buffer
    // when the insert began.
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    EXPECT_EQ(teams(), "ABC NEW XYZ");
    EXPECT_EQ(slotTeams(), slotsBefore);
    EXPECT_EQ(wrestlerTeams(), wrestlersBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

// The new team starts from the team the wrestler form read last, but with no score of its own.
TEST_F(TeamsTest, ATeamAddedFromTheWrestlerFormTakesNoScoreFromTheLastTeamRead)
{
    {
        FileUse team(app, app.Team);
        makeTeamCurrent("XYZ");
        // Each score, flag and count checked below gets a value other than zero, so a field
        // carried over into the new team would be noticed.
        records::TeamLayout& t = app.Team.rec;
        t.CITY = "Xenia";
        t.SCORE.set(41.5);
        t.DEDUCTPTS.set(2);
        t.ADJUSTPTS.set(-1.25);
        t.TMWARNING = 1;
        t.HASNONSCORER = 1;
        t.PLACEWINNERS(1) = 3;
        ASSERT_EQ(app.Team.put(), kf::Ok);
    }
    ui.window("Update Wrestler").press(" &Add Team").press("Cancel");
    ui.window("Update Team....").type("Abbrv:", "NEW").type("Name:", "Newton").press("Ok");
    makeWeightCurrent("103");
    {
        // The inner scope ends this use of the wrestler file before the new team is read back.
        FileUse wrestlers(app, app.wrestlers);
        makeCurrent(adams);
        EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateWeightWrestler), RequestCancelled);
    }
    FileUse team(app, app.Team);
    makeTeamCurrent("NEW");
    const records::TeamLayout& t = app.Team.rec;
    EXPECT_EQ(t.NAME, "Newton");
    // The city was never typed for NEW, so it shows that the form did start from XYZ's record. The
    // zeros that follow are therefore cleared values and not just those of an empty buffer.
    EXPECT_EQ(t.CITY, "Xenia");
    EXPECT_TRUE(t.SCORE.isZero());
    EXPECT_TRUE(t.DEDUCTPTS.isZero());
    EXPECT_TRUE(t.ADJUSTPTS.isZero());
    EXPECT_EQ(t.TMWARNING, 0);
    EXPECT_EQ(t.HASNONSCORER, 0);
    EXPECT_EQ(t.PLACEWINNERS(1), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, ATeamThatAWrestlerCarriesInAnyCaseIsNotDeletedAndNoConfirmationIsAsked)
{
    addTeam("EMP", "Empty");
    // Row 1 is ABC, carried by Adams and by Brown in lower case, so its delete is refused
    // outright. Row 2 is EMP, which nobody carries, so it gets the confirmation and disappears
    // from the list.
    ui.window("Team to Edit ...")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamsList, 1), "ABC EMP XYZ"); })
        .selectRow(kTeamsList, 1)
        .press("&Delete")
        .selectRow(kTeamsList, 2)
        .press("&Delete")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamsList, 1), "ABC XYZ"); })
        .press("Close");
    ui.message("Cannot Delete").answer(ui::Ok);
    ui.message("Confirm Delete").answer(ui::Ok);
    BrowseTeams(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Cannot Delete", "Confirm Delete"}));
    EXPECT_EQ(ui.messages().front().box.text, "Team has associated wrestlers!");
    EXPECT_EQ(ui.sounds(), (std::vector<ui::Sound>{ui::Sound::Asterisk}));
    EXPECT_EQ(teams(), "ABC XYZ");
    EXPECT_EQ(wrestlerTeams(), wrestlersBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

// A team without an abbreviation would be in no list: it could be neither seen nor deleted.
TEST_F(TeamsTest, InsertsRefuseADuplicateInAnyCaseAndABlankAbbreviation)
{
    ui.window("Team to Edit ...")
        .press("&Insert")
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamsList, 1), "ABC NEW XYZ"); })
        .press("Close");
    // One script covers both openings of the form. The first insert is refused for "abc", then
    // accepted as NEW and closed; the second starts at the name, is refused for its missing
    // abbreviation and is cancelled.
    ui.window("Update Team....")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.status.at(0), "Record will be Added"); })
        .type("Abbrv:", "abc")
        .press("Ok")
        .type("Abbrv:", "NEW")
        .press("Ok")
        .type("Name:", "No Abbreviation")
        .press("Ok")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, m.matches("Abbrv:").front()->id); })
        .press("Cancel");
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    BrowseTeams(app);
    EXPECT_EQ(ui.messages().front().box.text, "Adding this record creates a duplicate entry for the key:TM:TmAbbrvKey");
    EXPECT_EQ(ui.messages().back().box.text, "A team needs an abbreviation:|it is what links the team to its wrestlers.");
    EXPECT_EQ(teams(), "ABC NEW XYZ");
    FileUse team(app, app.Team);
    // Counts the records themselves. A team stored with a blank abbreviation would be missing from
    // the key-ordered list above but would still be counted here.
    EXPECT_EQ(app.Team.records(), 3);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, AnAbbreviationThatWrestlersCarryCannotBeBlanked)
{
    addTeam("EMP", "Empty");
    // No Ok is pressed: the refusal comes as soon as the field is emptied, and the focus stays on
    // it. The Cancel that follows brings its own message, where No drops the edit.
    ui.window("Update Team....")
        .type("Abbrv:", "")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, m.matches("Abbrv:").front()->id); })
        .press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    EXPECT_EQ(changeTeam("ABC"), RequestCancelled);
    EXPECT_EQ(ui.messages().front().box.text, "Team has associated wrestlers!|Its abbreviation cannot be blank.");
    EXPECT_EQ(teams(), "ABC EMP XYZ");
    EXPECT_EQ(wrestlerTeams(), wrestlersBefore);

    // A team without wrestlers keeps one too: it would drop out of the list for good.
    ui.window("Update Team....").type("Abbrv:", "").press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    EXPECT_EQ(changeTeam("EMP"), RequestCancelled);
    EXPECT_EQ(ui.messages().back().box.caption, "Update Cancelled");
    // EMP has no wrestlers, so the notice gives the general reason instead of the one about
    // associated wrestlers. It is the message before last, because the cancel question follows it.
    EXPECT_EQ(ui.messages()[ui.messages().size() - 2].box.text,
              "A team needs an abbreviation:|it is what links the team to its wrestlers.");
    EXPECT_EQ(teams(), "ABC EMP XYZ");
    EXPECT_EQ(ui.leftovers(), "");
}

// A wrestler file that cannot be read is no proof that no wrestler carries the team.
TEST_F(TeamsTest, AnUnreadableWrestlerFileIsReportedAndKeepsTheAbbreviation)
{
    addTeam("EMP", "Empty");
    // EMP needs a wrestler of its own, since his is the record the form must read when it asks
    // whether the team is still carried.
    enter(linesOf("112")[1], "Evans", "EMP");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(app.wrestlers.name().c_str(), &db), SQLITE_OK);
    // 999 does not fit the one-byte SCORER field, so the row exists but reading it fails. It is
    // written through SQLite directly because the record layout could not hold such a value.
    EXPECT_EQ(sqlite3_exec(db, "UPDATE wrestlers SET SCORER = 999 WHERE TEAM = 'EMP'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // The read error is reported first and the blank is then refused all the same. Treating the
    // failed read as "no wrestlers found" would hide the problem from the user.
    ui.window("Update Team....").type("Abbrv:", "").press("Cancel");
    ui.message("Record Retrieval Error").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    EXPECT_EQ(changeTeam("EMP"), RequestCancelled);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Record Retrieval Error", "N O T I C E", "Update Cancelled"}));
    EXPECT_NE(ui.messages().front().box.text.find("wrestlers"), std::string::npos);
    EXPECT_EQ(teams(), "ABC EMP XYZ");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, ImportIsOfferedWhileThePreEntryTeamFileExistsEvenEmpty)
{
    // Builds the check for one expected state of the Import button. Insert and Delete must be
    // usable in both states, so Import has no effect on them.
    auto offered = [](bool shown) {
        return [shown](const ui::WindowModel& m) {
            EXPECT_EQ(m.isShown(m.matches("I&mport").front()->id), shown);
            EXPECT_TRUE(m.isUsable(m.matches("&Insert").front()->id));
            EXPECT_TRUE(m.isUsable(m.matches("&Delete").front()->id));
        };
    };
    // The script spans two openings of the list: Import is hidden in the first and shown in the
    // second, after the file has been created.
    ui.window("Team to Edit ...").inspect(offered(false)).press("Close").inspect(offered(true)).press("Close");
    BrowseTeams(app);
    CreateDataFile(app, app.Imp_Team);
    // The file is created without records and closed again, so its existence alone has to bring up
    // the button.
    app.Imp_Team.close();
    BrowseTeams(app);
    EXPECT_EQ(ui.leftovers(), "");
}

// Built on the plain fixture, because the setup of `TeamsTest` would already have created an open
// tournament.
class TeamTourneyTest : public EntriesTest {};

TEST_F(TeamTourneyTest, TeamsAreOnlyChangedAndARenameReachesTheTeamsLineInEveryWeightClass)
{
    buildTourney(TeamTourney, 1, {{"103", "04:WB 3rd"}, {"112", "08:Single Elim 3rd"}});
    CreateDataFile(app, app.Imp_Team);  // offered in an open tournament only
    app.Imp_Team.close();
    // The hidden buttons are not enough, since the Insert and Delete keys still reach the list.
    // They must open nothing: just one form is scripted, and it belongs to the Select on T01.
    ui.window("Team to Edit ...")
        .inspect([](const ui::WindowModel& m) {
            for (const char* hidden : {"&Insert", "&Delete", "I&mport"}) {
                const ui::Id id = m.matches(hidden).front()->id;
                EXPECT_FALSE(m.isShown(id)) << hidden;
                EXPECT_FALSE(m.isUsable(id)) << hidden;
            }
            EXPECT_TRUE(m.isUsable(m.matches("&Select").front()->id));
            EXPECT_EQ(column(m, kTeamsList, 1), "T01 T02 T03 T04 T05 T06 T07 T08");
        })
        .key(kTeamsList, ui::Key::Insert)
        .key(kTeamsList, ui::Key::Delete)
        .selectRow(kTeamsList, 1)
        .press("&Select")
        .press("Close");
    ui.window("Update Team....").type("Abbrv:", "CEN").press("Ok");
    BrowseTeams(app);
    EXPECT_EQ(teams(), "CEN T02 T03 T04 T05 T06 T07 T08");
    FileUse wrestlers(app, app.wrestlers);
    // T01 has a line in 103 and another in 112, so the rename has to move two lines to CEN and
    // leave none behind.
    int cen = 0, t01 = 0;
    EXPECT_EQ(app.wrestlers.set(), kf::Ok);
    while (app.wrestlers.next() == kf::Ok) {
        cen += app.wrestlers.rec.TEAM == "CEN" ? 1 : 0;
        t01 += app.wrestlers.rec.TEAM == "T01" ? 1 : 0;
    }
    EXPECT_EQ(cen, 2);  // one line per weight class
    EXPECT_EQ(t01, 0);

    // Asked by any caller, an insert or a delete ends at once, cancelled, with no window.
    FileUse team(app, app.Team);
    makeTeamCurrent("T02");
    EXPECT_EQ(CallProcedure(app, InsertRecord, UpdateTeam), RequestCancelled);
    // Made current again so that the delete starts from T02, whatever the cancelled insert left in
    // the buffer.
    makeTeamCurrent("T02");
    EXPECT_EQ(CallProcedure(app, DeleteRecord, UpdateTeam), RequestCancelled);
    EXPECT_EQ(teams(), "CEN T02 T03 T04 T05 T06 T07 T08");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamsTest, APictureIsKeptByItsNameInThePictureFolderAndANameTooLongIsRefused)
{
    const std::filesystem::path images = app.ProgramFolder / "web" / "images";
    // The file name is short, but its 70-letter folder alone exceeds the 65 characters the notice
    // mentions. The refusal therefore depends on the path and not on "coach.jpg".
    const std::filesystem::path far = app.ProgramFolder / std::string(70, 'p') / "coach.jpg";
    ui.fileDialog("Team File Pic").choose(images / "team.jpg");
    ui.fileDialog("Select Coach Pic").choose(far);
    ui.message("N O T I C E").answer(ui::Ok);
    ui.window("Update Team....")
        .press("Select Team File Pic")
        .press("Select Coach's Pic")
        .inspect([&](const ui::WindowModel& m) {
            const std::vector<ui::Id> pictures = m.childrenOf(m.matches("&Photos").front()->id);
            // The form shows the full path, while the record read back below holds just "team.jpg"
            // for a picture in the images folder.
            EXPECT_EQ(m.find(pictures.at(1))->value.asText(), (images / "team.jpg").string());
        })
        .press("Ok");
    EXPECT_EQ(changeTeam("ABC"), RequestCompleted);
    EXPECT_EQ(ui.fileDialogs().front().request.folder, images);
    EXPECT_EQ(ui.messages().front().box.text.rfind("The name of that picture is longer than 65 characters.", 0), 0u);
    FileUse team(app, app.Team);
    makeTeamCurrent("ABC");
    EXPECT_EQ(app.Team.rec.TEAMPICFILENAME, "team.jpg");
    // The refused coach picture leaves its field blank and does not keep the form from saving the
    // team picture.
    EXPECT_TRUE(app.Team.rec.COACHPICFILENAME.blank());
    EXPECT_EQ(ui.leftovers(), "");
}
