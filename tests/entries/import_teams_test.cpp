// Taking pre-entry teams over: by abbreviation in any case, with fresh scoring fields, whole
// or not at all, and the move buttons that act on receiving the focus.
#include "entries_fixture.h"

#include "entries/teams/browse_teams.h"
#include "entries/teams/import_teams.h"
#include "side_by_side.h"

using namespace testing_support;
using namespace core;
using namespace entries;

namespace {

using records::TourneyKind::OpenTourney;

// Plays the window that moves pre-entry teams into the tournament and checks both files
// afterwards. preEnter() fills Imp_Team with teams that carry leftover scores, the scripted window
// moves them, and then preEntered() and team() or teams() read what each file holds. A move is an
// add to Team and a delete from Imp_Team that count as one: when either write fails, the team
// stays pre-entered and is not in the tournament.
constexpr ui::Id kImportList = 2;  // "Import Teams"
constexpr ui::Id kTournamentList = 4;  // "Tournament Teams"

class ImportTeamsTest : public EntriesTest {
protected:
    // ABC is in the tournament from the start, which lets a pre-entered "abc" clash with it.
    void SetUp() override
    {
        EntriesTest::SetUp();
        buildTourney(OpenTourney, 1, {{"103", "04:WB 3rd"}});
        addTeam("ABC", "Abbot Central");
    }

    // Pre-entry teams in this record order, each with a score from an earlier tournament.
    void preEnter(const std::vector<std::string>& abbreviations)
    {
        CreateDataFile(app, app.Imp_Team);
        for (const std::string& a : abbreviations) {
            // Clears what the team before left in the buffer.
            app.Imp_Team.clearBuffer();
            records::TeamLayout& t = app.Imp_Team.rec;
            t.ABBRV = a;
            t.NAME = "Team " + a;
            t.CITY = "Lakeside";
            t.COMMENT = "coach: " + a;
            // None of these six values is zero, so a field that a move fails to clear would show.
            t.SCORE.set(88.5);
            t.DEDUCTPTS.set(1);
            t.ADJUSTPTS.set(-3.25);
            t.TMWARNING = 1;
            t.HASNONSCORER = 1;
            t.PLACEWINNERS(1) = 2;
            ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
        }
        app.Imp_Team.close();
    }

    std::string preEntered()
    {
        FileUse use(app, app.Imp_Team);
        std::string out;
        EXPECT_EQ(app.Imp_Team.set(), kf::Ok);
        while (app.Imp_Team.next() == kf::Ok) out += (out.empty() ? "" : " ") + app.Imp_Team.rec.ABBRV.str();
        return out;
    }

    // Finds a tournament team by its abbreviation and returns a copy of the record, which stays
    // valid after the file use ends.
    records::TeamLayout team(const std::string& abbreviation)
    {
        FileUse use(app, app.Team);
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = abbreviation;
        EXPECT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok) << abbreviation;
        return app.Team.rec;
    }

    static void movesShown(const ui::WindowModel& m, bool shown)
    {
        EXPECT_EQ(m.isShown(m.matches("Move &One >").front()->id), shown);
        EXPECT_EQ(m.isShown(m.matches("Move &All >>").front()->id), shown);
    }
};

}  // namespace

TEST_F(ImportTeamsTest, MoveAllTakesOverTheTeamsNotOnFileWithClearedScoringAndNamesTheOther)
{
    preEnter({"DEF", "abc", "GHI"});
    // The lists sort without regard to case: abc stands before DEF, though it was entered after
    // it.
    ui.window("Teams for Import ...")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportList, 0), "abc DEF GHI");
            EXPECT_EQ(column(m, kTournamentList, 0), "ABC");
        })
        .press("Move &All >>")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportList, 0), "abc");
            EXPECT_EQ(column(m, kTournamentList, 0), "ABC DEF GHI");
            movesShown(m, true);
        })
        .press("Close");
    ui.message("E R R O R").answer(ui::Cancel);
    SelectImportTeams(app);

    ASSERT_EQ(ui.messages().size(), 1u);
    const ui::MessageBox& box = ui.messages().front().box;
    // The text lines up for abbreviations of up to 8 characters: abc is followed by 5 blanks to
    // fill them and one to separate.
    EXPECT_EQ(box.text, "abc      already on file");
    EXPECT_EQ(box.icon, ui::Icon::Question);
    EXPECT_EQ(box.buttons, ui::Cancel);
    EXPECT_EQ(ui.sounds(), (std::vector<ui::Sound>{ui::Sound::Asterisk}));
    // One clash does not stop the moving: DEF and GHI, which follow abc in the list, are both
    // taken over.
    EXPECT_EQ(preEntered(), "abc");
    for (const char* moved : {"DEF", "GHI"}) {
        SCOPED_TRACE(moved);
        const records::TeamLayout t = team(moved);
        EXPECT_EQ(t.NAME, std::string("Team ") + moved);
        EXPECT_EQ(t.CITY, "Lakeside");
        EXPECT_EQ(t.COMMENT.str(), std::string("coach: ") + moved);
        EXPECT_TRUE(t.SCORE.isZero());
        EXPECT_TRUE(t.DEDUCTPTS.isZero());
        EXPECT_TRUE(t.ADJUSTPTS.isZero());
        EXPECT_EQ(t.TMWARNING, 0);
        EXPECT_EQ(t.HASNONSCORER, 0);
        EXPECT_EQ(t.PLACEWINNERS(1), 0);
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamsTest, TheMoveButtonsStandBetweenTheListsAndPointAtTheTournamentTeams)
{
    preEnter({"DEF"});
    ui.window("Teams for Import ...")
        .inspect([](const ui::WindowModel& m) {
            expectListsSideBySide(m, kImportList, kTournamentList, {"Move &One >", "Move &All >>", "Close"});
        })
        .press("Close");
    SelectImportTeams(app);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamsTest, MoveOneActsOnTheFocusAndTheButtonsGoWithTheLastTeam)
{
    preEnter({"DEF", "GHI"});
    // Row 2 is GHI. The second press finds the focus on the button and moves nothing, so DEF
    // remains; the double click then moves DEF without a button, which leaves the list empty and
    // hides both buttons.
    ui.window("Teams for Import ...")
        .selectRow(kImportList, 2)
        .press("Move &One >")
        .press("Move &One >")  // it has the focus already: nothing is moved
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportList, 0), "DEF");
            EXPECT_EQ(column(m, kTournamentList, 0), "ABC GHI");
            movesShown(m, true);
        })
        .doubleClick(kImportList, 1)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(column(m, kImportList, 0), "");
            EXPECT_EQ(column(m, kTournamentList, 0), "ABC DEF GHI");
            movesShown(m, false);
        })
        .press("Close");
    SelectImportTeams(app);
    EXPECT_EQ(preEntered(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamsTest, AFailedAddLeavesThePreEntryTeamInPlaceAndStopsMoveAll)
{
    preEnter({"DEF", "GHI"});
    // Every insert into Team fails, so a try at GHI after DEF would bring a second message.
    failWrites(app.Team.name(), "Team", "INSERT");
    ui.window("Teams for Import ...").press("Move &All >>").press("Close");
    ui.message("Record Insert Error").answer(ui::Ok);
    SelectImportTeams(app);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Record Insert Error"}));  // once: the moving stopped
    EXPECT_EQ(preEntered(), "DEF GHI");
    EXPECT_EQ(teams(), "ABC");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamsTest, AFailedDeleteFromThePreEntryFileTakesBackTheAdd)
{
    preEnter({"DEF"});
    // The add to Team has succeeded by the time this delete fails, so teams() shows ABC alone only
    // if the add is undone.
    failWrites(app.Imp_Team.name(), "Imp_Team", "DELETE");
    ui.window("Teams for Import ...").press("Move &One >").press("Close");
    ui.message("Delete Operation Error").answer(ui::Ok);
    SelectImportTeams(app);
    EXPECT_NE(ui.messages().front().box.text.find("from the file Imp_Team."), std::string::npos);
    EXPECT_EQ(preEntered(), "DEF");
    EXPECT_EQ(teams(), "ABC");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(ImportTeamsTest, TheTeamListShowsTheTeamsTakenOverWhenTheWindowCloses)
{
    preEnter({"DEF"});
    // Import opens the other window from within this one; its script runs to Close before the next
    // inspect here, so the list must have been refilled by then.
    ui.window("Team to Edit ...")
        .press("I&mport")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(column(m, 1, 1), "ABC DEF"); })
        .press("Close");
    // Scripts are matched to windows by title, so this one can be queued after the window that
    // opens it.
    ui.window("Teams for Import ...").press("Move &All >>").press("Close");
    BrowseTeams(app);
    EXPECT_EQ(ui.leftovers(), "");
}
