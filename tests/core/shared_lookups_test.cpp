// The small shared lookups.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"

using namespace testing_support;
using namespace core;

TEST_F(AppTest, BracketSizeCountsPartialBracketsOnTheirFullLines)
{
    struct Case {
        int size;
        const char* format;
        int lines;
    };
    const Case cases[] = {{12, "12:Round Robin", 12}, {12, "12:Double Elim", 16}, {24, "24:6 Places", 32},
                          {48, "48:6 Places", 64},    {16, "16:6 Places", 16},    {4, "04:WB 3rd", 4}};
    for (const Case& c : cases) {
        app.Weights.rec.SIZE = kf::Byte(c.size);
        app.Weights.rec.FORMATNAME = c.format;
        EXPECT_EQ(FormatBracketSize(app), c.lines) << c.format;
    }
}

TEST_F(AppTest, PlaceTextOnlyForThePlaceSlotOfThatWrestler)
{
    SetTourneyFileNames(app, 1);
    FileUse slots(app, app.xRef);
    auto slot = [&](long wrestler, int match, int side) {
        app.xRef.clearBuffer();
        app.xRef.rec.WRSNUM = wrestler;
        app.xRef.rec.MCH = kf::Byte(match);
        app.xRef.rec.TOPBOTTOM = kf::Byte(side);
        app.xRef.rec.WTCLASS = "103";
        ASSERT_EQ(app.xRef.add(), kf::Ok);
    };
    slot(10, 3, 1);
    slot(10, 251, 2);  // runner-up
    slot(11, 5, 2);
    slot(11, 253, 1);  // 5th
    slot(12, 7, 1);    // no place slot; the next wrestler's slot follows in the key
    slot(13, 254, 2);
    slot(14, 250, 1);
    slot(15, 251, 1);
    slot(16, 252, 1);
    slot(17, 252, 2);
    slot(18, 253, 2);
    slot(19, 254, 1);
    struct Case {
        long wrestler;
        kf::Byte skip5th;
        std::string text;
        kf::Byte skip7th = 0;
    };
    const Case cases[] = {
        {10, 0, "2nd Place"}, {11, 0, "5th Place"}, {11, 1, ""},          {12, 0, ""},          {13, 0, "8th Place"},
        {14, 0, ""},          {99, 0, ""},          {15, 0, "1st Place"}, {16, 0, "3rd Place"}, {17, 0, "4th Place"},
        {18, 0, "6th Place"}, {18, 1, ""},          {19, 0, "7th Place"},
        // Skipping the 7th-place bout blanks 7th and 8th only; each skip leaves the other's places.
        {19, 0, "", 1}, {13, 0, "", 1}, {19, 1, "7th Place", 0}, {11, 0, "5th Place", 1}, {18, 0, "6th Place", 1},
        {15, 1, "1st Place", 1}, {17, 1, "4th Place", 1}};
    for (const Case& c : cases) {
        app.Misc.rec.SKIP5TH = c.skip5th;
        app.Misc.rec.SKIP7TH = c.skip7th;
        EXPECT_EQ(WrestlerPlaceText(app, c.wrestler), c.text)
            << c.wrestler << " skip5th " << int(c.skip5th) << " skip7th " << int(c.skip7th);
    }
}

TEST_F(AppTest, TheMatchsWeightClassIsReadOnlyWhenItIsNotCurrentAlready)
{
    SetTourneyFileNames(app, 1);
    {
        FileUse weights(app, app.Weights);
        for (auto [cls, comments] : {std::pair{"103", "light"}, {"112", "heavier"}}) {
            app.Weights.clearBuffer();
            app.Weights.rec.CLASS = cls;
            app.Weights.rec.NUMBER = short(app.Weights.records() + 1);
            app.Weights.rec.COMMENTS = comments;
            ASSERT_EQ(app.Weights.add(), kf::Ok);
        }
    }
    ASSERT_FALSE(app.Weights.isOpen());

    // Current already: the buffer, with whatever was changed in it, is left alone.
    app.Weights.rec.CLASS = "103";
    app.Weights.rec.COMMENTS = "changed here";
    app.Results.rec.WTCLASS = "103";
    EXPECT_TRUE(LoadResultWeight(app));
    EXPECT_EQ(app.Weights.rec.COMMENTS, "changed here");

    // Another class is read, and the file the lookup opened is closed again.
    app.Results.rec.WTCLASS = "112";
    EXPECT_TRUE(LoadResultWeight(app));
    EXPECT_EQ(app.Weights.rec.CLASS, "112");
    EXPECT_EQ(app.Weights.rec.COMMENTS, "heavier");
    EXPECT_FALSE(app.Weights.isOpen());
    EXPECT_EQ(app.Weights.useCount, 0);

    // A class that cannot be read: the caller is told, and the buffer still names the class
    // whose tables it holds.
    app.Results.rec.WTCLASS = "999";
    EXPECT_FALSE(LoadResultWeight(app));
    EXPECT_EQ(app.Weights.rec.CLASS, "112");
    EXPECT_EQ(app.Weights.rec.COMMENTS, "heavier");
    EXPECT_TRUE(ui.messages().empty());

    // A file a caller holds stays open for it.
    FileUse held(app, app.Weights);
    app.Results.rec.WTCLASS = "103";
    EXPECT_TRUE(LoadResultWeight(app));
    EXPECT_EQ(app.Weights.rec.COMMENTS, "light");
    EXPECT_TRUE(app.Weights.isOpen());
    EXPECT_EQ(app.Weights.useCount, 1);
}

// Within an action that holds the cache each class is read once; a write of Weights, the end of
// the action and another Weights file drop what was read, so another station's change is seen
// at the next action.
TEST_F(AppTest, AnActionReadsEachWeightClassOnce)
{
    SetTourneyFileNames(app, 1);
    FileUse weights(app, app.Weights);
    for (auto [cls, comments] : {std::pair{"103", "light"}, {"112", "heavier"}}) {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        app.Weights.rec.NUMBER = short(app.Weights.records() + 1);
        app.Weights.rec.COMMENTS = comments;
        ASSERT_EQ(app.Weights.add(), kf::Ok);
    }
    // Another station rewrites a class's comment.
    auto changeElsewhere = [&](const char* cls, const char* comments) {
        kf::Session other;
        kf::KeyedFile<records::Weights> station(other, records::WeightsFile);
        station.setName(app.Weights.name());
        ASSERT_EQ(station.open(kf::Shared), kf::Ok) << other.error().text;
        station.rec.CLASS = cls;
        ASSERT_EQ(station.get(records::WT_WEIGHTKEY), kf::Ok);
        station.rec.COMMENTS = comments;
        ASSERT_EQ(station.put(), kf::Ok);
    };
    ASSERT_EQ(app.Weights.close(), kf::Ok);
    ASSERT_EQ(app.Weights.open(kf::Shared), kf::Ok);
    auto load = [&](const char* cls) {
        app.Results.rec.WTCLASS = cls;
        EXPECT_TRUE(LoadResultWeight(app)) << cls;
        return app.Weights.rec.COMMENTS.str();
    };
    {
        CachedWeightClasses action(app);
        EXPECT_EQ(load("103"), "light");
        EXPECT_EQ(load("112"), "heavier");
        changeElsewhere("103", "read once");
        EXPECT_EQ(load("103"), "light");  // decoded once in this action
        {
            CachedWeightClasses nested(app);
            EXPECT_EQ(load("112"), "heavier");
        }
        EXPECT_EQ(load("103"), "light");
        // A write of this program drops them: the class is read again, with the station's change.
        app.Results.rec.WTCLASS = "112";
        ASSERT_TRUE(LoadResultWeight(app));
        app.Weights.rec.COMMENTS = "written here";
        ASSERT_EQ(app.Weights.put(), kf::Ok);
        EXPECT_EQ(load("103"), "read once");
        EXPECT_EQ(load("112"), "written here");
        changeElsewhere("112", "changed again");
        EXPECT_EQ(load("103"), "read once");
        EXPECT_EQ(load("112"), "written here");
        // A class that cannot be read still says so, with the buffer as it was.
        app.Results.rec.WTCLASS = "999";
        EXPECT_FALSE(LoadResultWeight(app));
        EXPECT_EQ(app.Weights.rec.CLASS, "112");
    }
    // The next action sees what the station wrote.
    CachedWeightClasses next(app);
    EXPECT_EQ(load("103"), "read once");
    EXPECT_EQ(load("112"), "changed again");
}

// A session's bye slots are counted once per action and class, and again after this program
// writes the slots file or when no action holds the classes.
TEST_F(AppTest, AnActionCountsEachSessionsByesOnceUntilTheSlotsAreWritten)
{
    SetTourneyFileNames(app, 1);
    FileUse slots(app, app.xRef);
    int counted = 0;
    auto ask = [&](const char* cls, int session, bool answer) {
        app.Results.rec.WTCLASS = cls;
        return SessionGivesByePoints(app, session, [&] {
            ++counted;
            return answer;
        });
    };
    EXPECT_TRUE(ask("103", 2, true));
    EXPECT_TRUE(ask("103", 2, true));
    EXPECT_EQ(counted, 2);  // no action holds the classes: counted each time
    counted = 0;
    {
        CachedWeightClasses action(app);
        EXPECT_TRUE(ask("103", 2, true));
        EXPECT_TRUE(ask("103", 2, false));   // the first count stands
        EXPECT_FALSE(ask("103", 3, false));  // another session
        EXPECT_FALSE(ask("112", 2, false));  // another class
        EXPECT_TRUE(ask("103", 2, false));
        EXPECT_EQ(counted, 3);
        app.xRef.clearBuffer();
        app.xRef.rec.WTCLASS = "103";
        ASSERT_EQ(app.xRef.add(), kf::Ok);  // a write of this program: counted again
        EXPECT_FALSE(ask("103", 2, false));
        EXPECT_EQ(counted, 4);
    }
    CachedWeightClasses next(app);
    EXPECT_TRUE(ask("103", 2, true));
    EXPECT_EQ(counted, 5);
}

TEST(ThumbSteps, HundredEvenStepsFromLowToHigh)
{
    ThumbSteps s = SetupThumbSteps(10, 109);
    EXPECT_EQ(NextThumbStep(s), 10);
    EXPECT_EQ(NextThumbStep(s), 11);
    for (int n = 3; n < 100; ++n) NextThumbStep(s);
    EXPECT_EQ(NextThumbStep(s), 109);  // the 100th is high
    EXPECT_EQ(NextThumbStep(s), 110);  // a 101st call runs on past it
}

TEST_F(AppTest, TheTeamScoringNoticeIsOneOkBox)
{
    ui.message("N O T I C E").answer(ui::Ok);
    TeamScoringDisabledNotice(app);
    EXPECT_EQ(ui.messages().back().box.text, "Team Scoring Disabled!");
}
