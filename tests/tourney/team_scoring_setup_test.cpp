// The team scoring form: place-point presets by number of places, the fields it binds, and
// its own cancel question.
#include "tourney_files_fixture.h"

#include "tourney/tourney_files/team_scoring_setup.h"

using namespace testing_support;
using namespace core;
using namespace tourney;

namespace {

const char* const kWindow = "Team Scoring";
// In order of place, because placePoints joins the values in this order and the tests compare the
// joined text.
const char* const kPlaceLabels[] = {"1st:", "2nd:", "3rd:", "4th:", "5th:", "6th:", "7th:", "8th:"};

// Sets up one tournament's scoring and turns its eight place points into a line of text, taken
// from the open form or from a stored record. Both overloads lay the line out the same way, so
// form and file can be checked against the same kind of string.
class TeamScoringTest : public TourneyFilesTest {
protected:
    // A tournament with the scoring of a new one: six places chosen by a value no radio has.
    long newTourney()
    {
        const long position = addTourney({.name = "Scored", .number = 1});
        FileUse misc(app, app.Misc);
        EXPECT_EQ(app.Misc.getAt(position), kf::Ok);
        app.Misc.rec.NUMPLACES = 6;
        const double points[] = {16, 12, 9, 7, 5, 3, 0, 0};
        // PLACEPTS counts from 1 and the array from 0: place 1 takes points[0], which is 16, and
        // place 8 takes points[7], which is 0.
        for (int i = 1; i <= 8; ++i) app.Misc.rec.PLACEPTS(i).set(points[i - 1]);
        // A value for OkStoresThePointsAndSwitches to find again: that test changes bonus points
        // 1, 7 and 9 through the form and expects number 8 to come out as 7.00.
        app.Misc.rec.BONUSPTS(8).set(7);
        app.Misc.rec.TEAMSCORES = 1;
        EXPECT_EQ(app.Misc.put(), kf::Ok);
        return position;
    }

    // Reads the text the controls show and not their values, so the two decimals are checked as
    // well.
    static std::string placePoints(const ui::WindowModel& m)
    {
        std::string out;
        for (const char* label : kPlaceLabels) out += (out.empty() ? "" : " ") + m.matches(label).front()->shown;
        return out;
    }

    static std::string placePoints(const records::Misc& r)
    {
        std::string out;
        for (int i = 1; i <= 8; ++i) out += (out.empty() ? "" : " ") + r.PLACEPTS(i).text();
        return out;
    }
};

}  // namespace

TEST_F(TeamScoringTest, PresetsByNumberOfPlaces)
{
    struct Case {
        kf::Byte stored;
        std::array<int, 8> points;
    };
    // Stored 1, 2 and 3 mean four, six and eight scoring places: with 1 the points stop after the
    // 4th place, with 2 after the 6th.
    const Case cases[] = {
        {1, {14, 10, 7, 4, 0, 0, 0, 0}},
        {2, {16, 12, 9, 7, 5, 3, 0, 0}},
        {3, {16, 12, 9, 7, 5, 3, 2, 1}},
        {0, {16, 12, 9, 7, 5, 3, 2, 1}},  // any other value: eight places
        {6, {16, 12, 9, 7, 5, 3, 2, 1}},
    };
    // The cast makes a failure print the stored value as a number even if the byte type is a
    // character type.
    for (const Case& c : cases) EXPECT_EQ(PlacePointsPreset(c.stored), c.points) << int(c.stored);
}

TEST_F(TeamScoringTest, ANewNumberOfPlacesWritesItsPresetAndTheSameOneKeepsEditedPoints)
{
    const long position = newTourney();
    // The steps are queued here and carried out when runOn opens the form. Going from 6 to "4" and
    // then to "8" writes a preset both times; the second "8" is no change, so the 1.5 typed for
    // 8th place must survive it instead of going back to 1.00.
    ui.window(kWindow)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.chosenRadio(m.matches("# Places").front()->id), nullptr);  // 6 is no radio's value
            EXPECT_EQ(placePoints(m), "16.00 12.00 9.00 7.00 5.00 3.00 0.00 0.00");
            EXPECT_EQ(m.focus, m.matches("Decision:").front()->id);
        })
        .choose("# Places", "4")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(placePoints(m), "14.00 10.00 7.00 4.00 0.00 0.00 0.00 0.00");
        })
        .choose("# Places", "8")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(placePoints(m), "16.00 12.00 9.00 7.00 5.00 3.00 2.00 1.00");
        })
        .type("8th:", "1.5")
        .choose("# Places", "8")
        .press("Ok");
    EXPECT_EQ(runOn(position, TeamScoringSetup), RequestCompleted);
    // Read back from the file, so the checks below see what was saved and not what the form left
    // in the buffer.
    const records::Misc saved = stored(position);
    // The radio labelled "8" stores 3, the value PlacePointsPreset turns into eight places.
    EXPECT_EQ(saved.NUMPLACES, 3);
    EXPECT_EQ(placePoints(saved), "16.00 12.00 9.00 7.00 5.00 3.00 2.00 1.50");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoringTest, OkStoresThePointsAndSwitches)
{
    const long position = newTourney();
    ui.window(kWindow)
        .type("Decision:", "1.5")
        .type("Forfeit:", "2")
        .type("User Defined:", "Injury")
        .type("User Defined Abbrv:", "IJ")
        .type("User Defined Pts:", "2.25")
        .type("Consolation:", "0.5")
        .type("Championship:", "2")
        .check("Keep Team Scores", false)
        .check("Treat byes as forfeits")
        .check("Double Bonus Points After Bye")
        .press("Ok");
    EXPECT_EQ(runOn(position, TeamScoringSetup), RequestCompleted);
    const records::Misc saved = stored(position);
    EXPECT_EQ(saved.BONUSPTS(1).text(), "1.50");
    EXPECT_EQ(saved.BONUSPTS(7).text(), "2.00");
    EXPECT_EQ(saved.BONUSPTS(8).text(), "7.00");  // a prior has no control here
    EXPECT_EQ(saved.BONUSPTS(9).text(), "2.25");
    EXPECT_EQ(saved.USERDEFINED, "Injury");
    EXPECT_EQ(saved.USERABBRV, "IJ");
    EXPECT_EQ(saved.ADPTS(1).text(), "0.50");
    EXPECT_EQ(saved.ADPTS(2).text(), "2.00");
    EXPECT_EQ(saved.TEAMSCORES, 0);
    EXPECT_EQ(saved.FORFEITBYES, 1);
    EXPECT_EQ(saved.DOUBLEBONUS, 1);
    EXPECT_EQ(saved.NUMPLACES, 6);  // no radio chosen: the value stays
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamScoringTest, CancelWithChangesAsksWhetherToCancel)
{
    const long position = newTourney();
    ui.window(kWindow)
        .check("Award 1st Round Bonus Pts")
        .press("Cancel")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.focus, m.matches("Decision:").front()->id);
            EXPECT_EQ(m.matches("Award 1st Round Bonus Pts").front()->value.asNumber(), 1);
        })
        .closeBox();
    // The answers are used in order. No, after the Cancel button, returns to the form with the
    // tick kept and the focus on the first entry; Yes, after the close box, leaves without saving.
    ui.message("Update Cancelled").answer(ui::No).answer(ui::Yes);
    EXPECT_EQ(runOn(position, TeamScoringSetup), RequestCancelled);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].box.text, "Are you sure you want to cancel?");
    EXPECT_EQ(stored(position).FIRSTBONUSPTS, 0);

    // Without a change it leaves at once.
    ui.window(kWindow).press("Cancel");
    EXPECT_EQ(runOn(position, TeamScoringSetup), RequestCancelled);
    // Still the two questions from the first run, so this Cancel asked nothing.
    EXPECT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.leftovers(), "");
}
