// The pre-entry wrestlers by hand: saved only with a pre-entry team, a new one as a team
// scorer, teams added from the form at the end of the drop list, blank weight classes first.
#include "preentry_fixture.h"

#include "entries/preentry/import_wrestler_windows.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

// Works through the pre-entry wrestler list and form with scripted input and checks what reaches
// Imp_Wrs. Two tests come in through BrowseImportWrestlers and two call UpdateImportWrestler
// directly; the direct calls need the record buffer made ready first, cleared for an insert or
// read for a change. The team field ties the form to Imp_Team, whose abbreviations fill the drop
// list and decide what can be saved. Scripts and answers are queued before the call, and
// ui.leftovers() must be empty after it.
constexpr ui::Id kWrestlerList = 1;  // the list of "Select Wrestler ..."

class ImportWrestlerWindowsTest : public PreEntryTest {
protected:
    // XYZ goes in before ABC, so a drop list that reads ABC, XYZ is in key order and not in order
    // of entry.
    void SetUp() override
    {
        PreEntryTest::SetUp();
        preEnterTeam("XYZ");
        preEnterTeam("ABC");
    }

    // Gives the first control that matches the label, by reference into the model; front() needs
    // at least one match.
    static const ui::ControlState& control(const ui::WindowModel& m, const char* label)
    {
        return *m.matches(label).front();
    }
};

}  // namespace

TEST_F(ImportWrestlerWindowsTest, ANewWrestlerIsAScorerAndIsSavedOnlyWithAPreEntryTeam)
{
    ui.window("Select Wrestler ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kWrestlerList, 2), "");
            EXPECT_FALSE(m.isUsable(m.matches("&Select").front()->id));
            EXPECT_FALSE(m.isUsable(m.matches("&Delete").front()->id));
        })
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kWrestlerList, 2), "Evans"); })
        .press("Close");
    // Three refusals give messages: Ok with a blank team, QQQ when the field is accepted, and Ok
    // again with QQQ. The 256 in Won brings none; the field goes back to 0. After each refused Ok
    // the focus is on Team and the form stays open.
    ui.window("Update Wrestler")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.status.at(0), "Record will be Added");
            EXPECT_EQ(m.focus, control(m, "Name:").id);
            EXPECT_EQ(control(m, "Scorer").value.asNumber(), 1);
            EXPECT_EQ(control(m, "Won:").shown, "0");
            EXPECT_EQ(control(m, "Lost:").shown, "0");
            EXPECT_EQ(control(m, "Team:").items, (std::vector<std::string>{"ABC", "XYZ"}));
        })
        .type("Name:", "Evans")
        .type("Weight:", "119")
        .type("Won:", "256")  // beyond what the record holds: refused
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(control(m, "Won:").shown, "0"); })
        .press("Ok")  // blank team
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, control(m, "Team:").id); })
        .type("Team:", "QQQ")  // refused as it is accepted, and again by Ok
        .press("Ok")
        .inspect([this](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, control(m, "Team:").id);
            EXPECT_EQ(importWrestlers(), "");
        })
        .type("Team:", "abc")
        .press("Ok");
    ui.message("Field Contents Error").answer(ui::Ok, 3);
    BrowseImportWrestlers(app);
    EXPECT_EQ(captions(), std::vector<std::string>(3, "Field Contents Error"));
    EXPECT_EQ(ui.messages()[0].box.text, "The value for I_WRS:Team must be found in the Imp_Team file.");
    const std::vector<records::ImpWrestlerLayout> saved = importWrestlerRecords();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].NAME, "Evans");
    // Matched in any case and stored as typed: the pre-entry team is ABC.
    EXPECT_EQ(saved[0].TEAM, "abc");
    EXPECT_EQ(saved[0].WEIGHT, "119");
    EXPECT_EQ(saved[0].SCORER, 1);
    EXPECT_EQ(saved[0].WINLOSE(1, 1), 0);
    EXPECT_EQ(saved[0].WINLOSE(2, 1), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportWrestlerWindowsTest, AnAddedTeamStandsLastInTheDropListAndCanBeChosen)
{
    // The drop list gets NEW at its end and is not sorted again, while importTeams() below reads
    // ABC NEW XYZ. Adding the team does not choose it: the field keeps XYZ until NEW is picked.
    ui.window("Update Wrestler")
        .type("Name:", "Evans")
        .type("Team:", "XYZ")
        .press("&Add Team")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(control(m, "Team:").items, (std::vector<std::string>{"ABC", "XYZ", "NEW"}));
            EXPECT_EQ(control(m, "Team:").shown, "XYZ");  // the field stays as it was
        })
        .chooseItem("Team:", "NEW")
        .press("Ok");
    // The new team starts from the one the team field names.
    ui.window("Update Team....")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.status.at(0), "Record will be Added");
            EXPECT_EQ(control(m, "Name:").shown, "Team XYZ");
            EXPECT_EQ(control(m, "Head:").shown, "Coach XYZ");
            EXPECT_EQ(control(m, "Abbrv:").shown, "");
        })
        .type("Abbrv:", "NEW")
        .press("Ok");
    FileUse use(app, app.Imp_Wrs);
    app.Imp_Wrs.clearBuffer();
    EXPECT_EQ(CallProcedure(app, InsertRecord, UpdateImportWrestler), RequestCompleted);
    EXPECT_EQ(importTeams(), "ABC NEW XYZ");
    EXPECT_EQ(importWrestlers(), "Evans=NEW");
    FileUse teams(app, app.Imp_Team);
    app.Imp_Team.rec.ABBRV = "NEW";
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    // Not typed in this test: it came over from XYZ, while the abbreviation was left blank and
    // SCORE is zero.
    EXPECT_EQ(app.Imp_Team.rec.CITY, "Lakeside");
    EXPECT_TRUE(app.Imp_Team.rec.SCORE.isZero());
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportWrestlerWindowsTest, BlankWeightClassesComeFirstAndTheLocatorStepsThroughTheWeights)
{
    // Entered in neither weight nor name order, so the list's order can come only from the
    // weights.
    preEnterWrestler("Late", "ABC", "125");
    preEnterWrestler("Blank", "ABC", "");
    preEnterWrestler("Early", "XYZ", "103");
    preEnterWrestler("Middle", "ABC", "112");
    // Blank fills row 1. The first 1 typed goes to row 2, Early at 103, and the second to row 3,
    // Middle at 112, since both weights begin with 1.
    ui.window("Select Wrestler ...")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, kWrestlerList, 2), "Blank Early Middle Late"); })
        .typeChar(kWrestlerList, U'1')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kWrestlerList)->selection, 2); })
        .typeChar(kWrestlerList, U'1')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kWrestlerList)->selection, 3); })
        .press("Close");
    BrowseImportWrestlers(app);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportWrestlerWindowsTest, ThePictureShowsOnlyOnceItsButtonHadAnEvent)
{
    const long evans = preEnterWrestler("Evans", "ABC", "119");
    // Opening the Photo tab leaves control 14 empty. Pressing the button fills it with a path made
    // from the name, Evans.jpg, though the dialog is cancelled.
    ui.window("Update Wrestler")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(control(m, "Name:").shown, "Evans"); })
        .showTab("&Photo")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(14)->value.asText(), ""); })
        .press("Select Wrestler Pic")
        .inspect([this](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(14)->value.asText(), (app.ProgramFolder / "web" / "images" / "Evans.jpg").string());
        })
        .press("Ok");
    ui.fileDialog("Select Wrestler").cancel();
    FileUse use(app, app.Imp_Wrs);
    app.Imp_Wrs.watch();
    // Found by its place in the file, which preEnterWrestler returned; the form changes the record
    // now in the buffer.
    ASSERT_EQ(app.Imp_Wrs.getAt(evans), kf::Ok);
    EXPECT_EQ(CallProcedure(app, ChangeRecord, UpdateImportWrestler), RequestCompleted);
    ASSERT_EQ(ui.fileDialogs().size(), 1u);
    EXPECT_EQ(ui.fileDialogs()[0].request.folder, app.ProgramFolder / "web" / "images");
    EXPECT_EQ(ui.fileDialogs()[0].request.name, "Evans.jpg");
    EXPECT_EQ(ui.fileDialogs()[0].request.filter, "JPEGS|*.jpg");
    EXPECT_EQ(ui.leftovers(), "");
}
