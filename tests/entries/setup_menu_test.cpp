// Setup > Team Names and Setup > Wrestler Names run the entry windows, the wrestler names by
// the kind of the open tournament; File > Import edits the pre-entry files with no tournament
// open; Setup > Photos lists the open tournament's photos.
#include "entries_fixture.h"

#include "frame/frame_menu.h"

using namespace testing_support;
using namespace krv7;

namespace {

class SetupMenuTest : public EntriesTest {
protected:
    void choose(ui::Id item)
    {
        const FrameMenuEntry* entry = FindFrameMenuEntry(item);
        ASSERT_TRUE(entry && entry->run);
        entry->run(app);
    }
};

}  // namespace

TEST_F(SetupMenuTest, TeamNamesListsTheTeamsAndWrestlerNamesFollowsTheTournamentsKind)
{
    buildTourney(records::TourneyKind::TeamTourney, 1, {{"103", "04:WB 3rd"}});
    ui.window("Team to Edit ...").press("Close");
    choose(kTeamNames);
    ui.window("Select Team").press("Close");
    choose(kWrestlerNames);

    app.Misc.rec.OPENTRNY = records::TourneyKind::OpenTourney;
    ui.window("Enter Wrestlers ...").press("Close");
    choose(kWrestlerNames);
    EXPECT_EQ(ui.opened(), (std::vector<std::string>{"Creating Tourney ...", "Team to Edit ...", "Select Team",
                                                     "Enter Wrestlers ..."}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SetupMenuTest, ImportEditsThePreEntryFilesWithoutATournamentAndPhotosListTheTournaments)
{
    ui.window("Select Import Team ...").press("Close");
    choose(kEditImportTeam);
    ui.window("Select Wrestler ...").press("Close");
    choose(kEditImportWrestlers);
    buildTourney(records::TourneyKind::OpenTourney, 1, {{"103", "04:WB 3rd"}});
    ui.window("Select Photos ...").press("Close");
    choose(kPhotos);
    EXPECT_EQ(ui.opened(), (std::vector<std::string>{"Select Import Team ...", "Select Wrestler ...",
                                                     "Creating Tourney ...", "Select Photos ..."}));
    EXPECT_EQ(ui.leftovers(), "");
}
