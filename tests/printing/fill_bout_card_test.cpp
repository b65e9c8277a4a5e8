// The card data of one bout: the round text by where its winner goes, the wrestlers and their
// schools, forfeits, and nothing left over from the card before.
#include "bout_cards_fixture.h"
#include "core/lookups/shared_lookups.h"
#include "printing/bout_cards/fill_bout_card.h"

#include <gtest/gtest.h>

using namespace cards_test;

namespace {

TEST(BoutCardRoundTextTest, PlaceSlotsNameThePlaceAndOtherBoutsTheirSession)
{
    records::Weights w;
    w.SSNNAME(2) = "Semifinals";
    w.SSNNAME(32) = "Last";
    struct Case {
        int to, side, session;
        const char* round;
    };
    const Case cases[] = {
        {251, 1, 2, "1st Place"}, {251, 2, 2, "2nd Place"}, {252, 1, 2, "3rd Place"}, {252, 2, 2, "3rd Place"},
        {253, 1, 2, "5th Place"}, {253, 2, 2, "5th Place"}, {254, 2, 2, "7th Place"}, {9, 1, 2, "Semifinals"},
        {0, 0, 32, "Last"},       {9, 1, 0, ""},           {9, 1, 33, ""},          {9, 1, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to) + "/" + std::to_string(c.side) + " session " + std::to_string(c.session));
        w.WA(7, 1) = kf::Byte(c.to);
        w.WA(7, 2) = kf::Byte(c.side);
        EXPECT_EQ(printing::BoutCardRoundText(w, 7, c.session), c.round);
    }
    EXPECT_EQ(printing::BoutCardRoundText(w, 0, 2), "Semifinals");  // no match number: its session
}

class FillBoutCardTest : public BoutCardsTest {
protected:
    void SetUp() override
    {
        BoutCardsTest::SetUp();
        seed({{"112", "08:Single Elim 3rd"}});
        records::BoutCard layout = records::DefaultBoutCard();
        layout.MESSAGE = "Mat 2";
        makeCardFile(layout);
    }

    records::BoutCard fill(int m)
    {
        core::FileUse cards(app, app.BoutCard), results(app, app.Results), weights(app, app.Weights),
            slots(app, app.xRef), wrestlers(app, app.wrestlers), teams(app, app.Team);
        app.Results.rec = match("112", m);
        EXPECT_TRUE(core::LoadResultWeight(app));
        EXPECT_TRUE(printing::FillBoutCard(app));
        return storedCard();
    }
};

TEST_F(FillBoutCardTest, TheBoutsDataGoIntoTheRecordAndTheLayoutStaysAsItWas)
{
    changeMatch("112", 2, [](records::Results& r) { r.BEGINTIME = 4320000 + 6000 * 45; });
    const records::BoutCard card = fill(2);
    EXPECT_EQ(card.MATCHNUM, match("112", 2).BIGMATCH);
    EXPECT_EQ(card.WTCLASS, "112");
    EXPECT_EQ(card.TIME, 4320000 + 6000 * 45);
    EXPECT_EQ(card.ROUND, "Quarterfinals");
    EXPECT_EQ(card.WRSNAME(1), "112 Wrestler 3");
    EXPECT_EQ(card.WRSNAME(2), "112 Wrestler 4");
    EXPECT_EQ(card.WRSSCHOOL(1), "Team Zero");
    EXPECT_EQ(card.WRSSCHOOL(2), "Team One");
    EXPECT_EQ(card.WRSNUM(1), 3);
    EXPECT_EQ(card.WRSNUM(2), 4);
    EXPECT_TRUE(card.WRSCOMMENT(1).blank());  // the comment option is off
    EXPECT_EQ(card.MESSAGE, "Mat 2");
    EXPECT_EQ(card.FORMAT, 1);
    EXPECT_EQ(card.LANDSCAPE, 1);

    // The finals: the 3rd-place bout first, then the final.
    EXPECT_EQ(fill(7).ROUND, "3rd Place");
    EXPECT_EQ(fill(8).ROUND, "1st Place");
}

TEST_F(FillBoutCardTest, CommentsComeWithTheOptionAndLongTeamNamesAreCutToThirty)
{
    records::BoutCard layout = records::DefaultBoutCard();
    layout.PRNCOMMENT = 1;
    makeCardFile(layout);
    {
        core::FileUse teams(app, app.Team);
        app.Team.rec.ABBRV = "T1";
        ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
        app.Team.rec.NAME = "Northwestern Consolidated Regional";  // 35 characters
        ASSERT_EQ(app.Team.put(), kf::Ok);
    }
    const records::BoutCard card = fill(1);
    EXPECT_EQ(card.WRSCOMMENT(1), "Comment 1");
    EXPECT_EQ(card.WRSCOMMENT(2), "Comment 2");
    EXPECT_EQ(card.WRSSCHOOL(1), "Northwestern Consolidated Regi");
}

// A slot holding the forfeit marker shows "Forfeit" alone; a wrestler that cannot be read and
// a team that is not found leave blanks, never the card before's data.
TEST_F(FillBoutCardTest, AForfeitOrAnUnreadableWrestlerLeavesNothingOfTheCardBefore)
{
    records::BoutCard layout = records::DefaultBoutCard();
    layout.PRNCOMMENT = 1;
    makeCardFile(layout);
    ASSERT_EQ(fill(1).WRSNAME(2), "112 Wrestler 2");

    setSlot("112", 2, 1, results_test::SlotForfeit);
    setSlot("112", 2, 2, 9999);  // no such wrestler
    const records::BoutCard card = fill(2);
    EXPECT_EQ(card.WRSNAME(1), "Forfeit");
    for (int s = 1; s <= 2; ++s) {
        EXPECT_TRUE(card.WRSSCHOOL(s).blank()) << s;
        EXPECT_TRUE(card.WRSCOMMENT(s).blank()) << s;
        EXPECT_EQ(card.WRSNUM(s), 0) << s;
    }
    EXPECT_TRUE(card.WRSNAME(2).blank());

    // A wrestler of a team no longer in the file: his name, no school.
    {
        core::FileUse wrestlers(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(slot("112", 3, 1).WRSNUM), kf::Ok);
        app.wrestlers.rec.TEAM = "GONE";
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    const records::BoutCard third = fill(3);
    EXPECT_EQ(third.WRSNAME(1), "112 Wrestler 5");
    EXPECT_TRUE(third.WRSSCHOOL(1).blank());
    EXPECT_EQ(third.WRSSCHOOL(2), "Team Zero");
}

}  // namespace
