// The pre-entry teams by hand: a delete takes the team's pre-entry wrestlers with it, whole or
// not at all; a new abbreviation follows into them; duplicates in any case are refused.
#include "preentry_fixture.h"

#include "entries/preentry/import_team_windows.h"
#include "entries/teams/team_form.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

// Drives the pre-entry team list and its form through scripted windows and checks what is left in
// Imp_Team and Imp_Wrs. Each test first queues its steps and any answers to messages and file
// dialogs, then calls the procedure, which plays them as windows open, and last compares files,
// captions and ui.leftovers(). When a step in the list opens the form, the list's script waits
// until the form is closed. One script can serve several openings of the same window: it goes on
// where the last opening ended.
constexpr ui::Id kTeamList = 1;  // the list of "Select Import Team ..."

class ImportTeamWindowsTest : public PreEntryTest {
protected:
    // ABC with three pre-entry wrestlers, XYZ with one.
    void SetUp() override
    {
        PreEntryTest::SetUp();
        preEnterTeam("ABC");
        preEnterTeam("XYZ");
        first = preEnterWrestler("Adams", "ABC", "103");
        // The team is stored in lower case, so deleting or renaming ABC reaches Baker only if the
        // link is matched in any case.
        second = preEnterWrestler("Baker", "abc", "112");
        preEnterWrestler("Cole", "XYZ", "103");
        preEnterWrestler("Dunn", "ABC", "");
    }

    const std::string wrestlersBefore = "Adams=ABC Baker=abc Cole=XYZ Dunn=ABC";
    // second is Baker's place in Imp_Wrs, which a test below matches with _pos.
    long first = 0, second = 0;
};

}  // namespace

TEST_F(ImportTeamWindowsTest, DeletingATeamTakesItsWrestlersAfterOneConfirmation)
{
    ui.window("Select Import Team ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kTeamList, 0), "ABC XYZ");
            EXPECT_EQ(column(m, kTeamList, 1), "Team ABC Team XYZ");
            EXPECT_EQ(m.status.at(0), "Browsing Records");
        })
        .selectRow(kTeamList, 1)
        .press("&Delete")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamList, 0), "XYZ"); })
        .press("Close");
    ui.message("Confirm Delete").answer(ui::Ok);
    BrowseImportTeams(app);
    // Asked once for the team, not again for each of its 3 wrestlers.
    EXPECT_EQ(captions(), std::vector<std::string>{"Confirm Delete"});
    EXPECT_EQ(importTeams(), "XYZ");
    EXPECT_EQ(importWrestlers(), "Cole=XYZ");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamWindowsTest, AWrestlerThatCannotBeDeletedKeepsTheTeamAndAllItsWrestlers)
{
    // Only Baker's delete fails. The deletes of the team's other wrestlers can succeed, so the
    // unchanged list at the end shows that they are taken back with it.
    failWrites(app.Imp_Wrs.name(), "Imp_Wrs", "DELETE", "OLD._pos = " + std::to_string(second));
    // No row is selected first: the list opens on its first row, ABC.
    ui.window("Select Import Team ...").press("&Delete").press("Close");
    ui.message("Confirm Delete").answer(ui::Ok);
    ui.message("Delete Operation Error").answer(ui::Ok);
    ui.message("Record Update Error").answer(ui::No);
    BrowseImportTeams(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Confirm Delete", "Delete Operation Error", "Record Update Error"}));
    EXPECT_NE(ui.messages()[1].box.text.find("from the file Imp_Wrs."), std::string::npos);
    EXPECT_EQ(importTeams(), "ABC XYZ");
    EXPECT_EQ(importWrestlers(), wrestlersBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamWindowsTest, ANewAbbreviationFollowsIntoThePreEntryWrestlers)
{
    ui.window("Select Import Team ...")
        .doubleClick(kTeamList, 1)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamList, 0), "ABD XYZ"); })
        .press("Close");
    ui.window("Update Team....")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.status.at(0), "Record will be Changed");
            EXPECT_EQ(m.matches("Head:").front()->shown, "Coach ABC");
            EXPECT_EQ(m.matches("Comment:").front()->shown, "about ABC");
        })
        .type("Abbrv:", "ABD")
        .press("Ok");
    BrowseImportTeams(app);
    EXPECT_EQ(importTeams(), "ABD XYZ");
    // The new abbreviation is written over each link as typed, so Baker's "abc" turns into "ABD"
    // too.
    EXPECT_EQ(importWrestlers(), "Adams=ABD Baker=ABD Cole=XYZ Dunn=ABD");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.leftovers(), "");
}

// A blank abbreviation would drop the team out of the list for good and leave its wrestlers
// with a blank team, which no wrestler form saves and no move takes into a tournament; a team
// without wrestlers keeps one too, or it could be neither seen nor deleted.
TEST_F(ImportTeamWindowsTest, ATeamThatWrestlersCarryKeepsAnAbbreviation)
{
    preEnterTeam("NOW");  // no wrestlers
    // With NOW added the rows are ABC, NOW, XYZ: row 1 has wrestlers and row 2 has none, and each
    // double click opens the form once.
    ui.window("Select Import Team ...")
        .doubleClick(kTeamList, 1)
        .doubleClick(kTeamList, 2)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamList, 0), "ABC NOW XYZ"); })
        .press("Close");
    // The script covers both openings, each ended by Cancel. A blank is refused twice, when the
    // field is accepted and again by Ok, which makes 2 notices per opening and 4 in all; Cancel
    // then asks about the changes and No drops them.
    ui.window("Update Team....")
        .type("Abbrv:", "")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, team_form::kAbbrv); })
        .press("Ok")
        .press("Cancel")
        .type("Abbrv:", "")
        .press("Ok")
        .press("Cancel");
    ui.message("N O T I C E").answer(ui::Ok, 4);
    ui.message("Update Cancelled").answer(ui::No, 2);
    BrowseImportTeams(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"N O T I C E", "N O T I C E", "Update Cancelled", "N O T I C E",
                                                    "N O T I C E", "Update Cancelled"}));
    // Messages 0 to 2 belong to ABC and 3 to 5 to NOW; the reason differs, as only ABC has
    // wrestlers.
    EXPECT_EQ(ui.messages()[0].box.text, "Team has associated wrestlers!|Its abbreviation cannot be blank.");
    EXPECT_EQ(ui.messages()[3].box.text, "A team needs an abbreviation:|it is what links the team to its wrestlers.");
    EXPECT_EQ(importTeams(), "ABC NOW XYZ");
    EXPECT_EQ(importWrestlers(), wrestlersBefore);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamWindowsTest, AnInsertRefusesAnAbbreviationOnFileInAnyCaseAndKeepsWhatWasTyped)
{
    ui.window("Select Import Team ...")
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kTeamList, 0), "ABC NEW XYZ"); })
        .press("&Insert")  // changes, then Cancel: asked, and nothing is added
        .press("Close");
    // The first opening is kept open by the refused "abc", which matches ABC, and ends when Ok
    // accepts NEW; typing Dropped and the Cancel belong to the second.
    ui.window("Update Team....")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.status.at(0), "Record will be Added");
            EXPECT_EQ(m.matches("Name:").front()->shown, "");
        })
        .type("Name:", "Newton")
        .type("Abbrv:", "abc")
        .press("Ok")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.matches("Name:").front()->shown, "Newton");
            EXPECT_EQ(m.matches("Abbrv:").front()->shown, "abc");
        })
        .type("Abbrv:", "NEW")
        .press("Ok")
        .type("Name:", "Dropped")
        .press("Cancel");
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.message("Update Cancelled").answer(ui::No);
    BrowseImportTeams(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Duplicate Key Error", "Update Cancelled"}));
    EXPECT_EQ(ui.messages()[0].box.text, "Adding this record creates a duplicate entry for the key:IMT:TMABBRVKEY");
    EXPECT_EQ(ui.messages()[1].box.text, "Do you want to save the changes to this record?");
    EXPECT_EQ(importTeams(), "ABC NEW XYZ");
    // Reads the saved record by key: the key field is put into the buffer first, then get() looks
    // the record up.
    FileUse use(app, app.Imp_Team);
    app.Imp_Team.rec.ABBRV = "NEW";
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    EXPECT_EQ(app.Imp_Team.rec.NAME, "Newton");
    EXPECT_TRUE(app.Imp_Team.rec.SCORE.isZero());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamWindowsTest, AnEmptyFileOffersOnlyInsert)
{
    {
        // The block ends this use of the file before the window opens; both teams from SetUp are
        // erased one after another.
        FileUse use(app, app.Imp_Team);
        EXPECT_EQ(app.Imp_Team.set(), kf::Ok);
        while (app.Imp_Team.next() == kf::Ok) ASSERT_EQ(app.Imp_Team.erase(), kf::Ok);
    }
    ui.window("Select Import Team ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kTeamList, 0), "");
            EXPECT_FALSE(m.isUsable(m.matches("&Select").front()->id));
            EXPECT_FALSE(m.isUsable(m.matches("&Delete").front()->id));
            EXPECT_TRUE(m.isUsable(m.matches("&Insert").front()->id));
        })
        .press("Close");
    BrowseImportTeams(app);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamWindowsTest, PicturesAreChosenInTheImagesFolderAndKeptByTheirFullName)
{
    const std::filesystem::path images = app.ProgramFolder / "images";
    // This script is played by the form alone, called further down without the list.
    ui.window("Update Team....")
        .press("Select Team File Pic")
        .press("Select Coach's Pic")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(team_form::kTeamPic)->value.asText(), (images / "team.jpg").string());
            EXPECT_EQ(m.find(team_form::kCoachPic)->value.asText(), "");
        })
        .press("Ok");
    ui.fileDialog("Team File Pic").choose(images / "team.jpg");
    // A cancelled dialog leaves the field as it was, here empty.
    ui.fileDialog("Select Coach Pic").cancel();
    FileUse use(app, app.Imp_Team);
    app.Imp_Team.rec.ABBRV = "XYZ";
    // UpdateImportTeam changes the record that is in the buffer, so XYZ must be read before the
    // call.
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateImportTeam), RequestCompleted);
    ASSERT_EQ(ui.fileDialogs().size(), 2u);
    for (const ui::ShownFileDialog& d : ui.fileDialogs()) {
        EXPECT_EQ(d.request.folder, images);
        EXPECT_EQ(d.request.filter, "JPEG|*.jpg");
    }
    // Read again from the file, so the checks see what was saved and not what the form left in the
    // buffer. ABBRV still holds XYZ as the key.
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    EXPECT_EQ(app.Imp_Team.rec.TEAMPICFILENAME, (images / "team.jpg").string());
    EXPECT_TRUE(app.Imp_Team.rec.COACHPICFILENAME.blank());
    EXPECT_EQ(ui.leftovers(), "");
}
