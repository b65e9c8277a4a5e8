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
    struct Case {
        long wrestler;
        kf::Byte skip5th;
        std::string text;
    };
    const Case cases[] = {{10, 0, "2nd Place"}, {11, 0, "5th Place"}, {11, 1, ""}, {12, 0, ""},
                          {13, 0, "8th Place"}, {14, 0, ""},          {99, 0, ""}};
    for (const Case& c : cases) {
        app.Misc.rec.SKIP5TH = c.skip5th;
        EXPECT_EQ(WrestlerPlaceText(app, c.wrestler), c.text) << c.wrestler;
    }
}

TEST_F(AppTest, WinPercentagesFromTheCounts)
{
    SetTourneyFileNames(app, 1);
    {
        FileUse wrestlers(app, app.wrestlers);
        auto add = [&](int w1, int w2, int l1, int l2) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(w1);
            app.wrestlers.rec.WINLOSE(1, 2) = kf::Byte(w2);
            app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(l1);
            app.wrestlers.rec.WINLOSE(2, 2) = kf::Byte(l2);
            app.wrestlers.rec.WINLOSEPCT.set(12.5);
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
        };
        add(0, 0, 0, 0);
        add(2, 1, 1, 0);
        add(1, 1, 1, 0);
    }
    EXPECT_TRUE(RecalcWinPercentages(app));
    FileUse wrestlers(app, app.wrestlers);
    std::vector<std::string> pct;
    app.wrestlers.set();
    while (app.wrestlers.next() == kf::Ok) pct.push_back(app.wrestlers.rec.WINLOSEPCT.text());
    EXPECT_EQ(pct, (std::vector<std::string>{"0.0000", "75.0000", "66.6667"}));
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
