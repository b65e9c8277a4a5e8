// Blank bout cards: the count window, full cards with empty data and no message whatever the
// names-only setting, the message put back afterwards, and the runs that print nothing.
#include "bout_cards_fixture.h"
#include "printing/bout_cards/blank_bout_cards.h"
#include "printing/bout_cards/select_bouts_to_print.h"

#include <gtest/gtest.h>

using namespace cards_test;

namespace {

// Each test scripts this window before the call that opens it and ends by checking that
// ui.leftovers() is empty, so a window that never opens fails the test.
constexpr const char* kCount = "Number copies ...";

// Only format, orientation and names-only vary. The card data stand for a bout already printed: a
// blank run has to clear them, and without them the checks for empty data would prove nothing.
records::BoutCard layoutWithCard(int format, int landscape, int namesOnly)
{
    records::BoutCard c = records::DefaultBoutCard();
    c.FORMAT = kf::Byte(format);
    c.LANDSCAPE = kf::Byte(landscape);
    c.NAMEONLY = kf::Byte(namesOnly);
    // Comments are on, so a leftover "Seeded" would show on the page and break the comparison of
    // items.
    c.PRNCOMMENT = 1;
    c.MESSAGE = "Weigh-in 7:00";
    // The last card printed.
    c.MATCHNUM = 17;
    c.WTCLASS = "106";
    c.TIME = 4320000;
    c.ROUND = "Semifinals";
    c.WRSNAME(1) = "Adam Top";
    c.WRSSCHOOL(2) = "North High";
    c.WRSCOMMENT(1) = "Seeded";
    c.WRSNUM(1) = 4;
    return c;
}

class BlankCardsTest : public BoutCardsTest {
protected:
    void SetUp() override
    {
        BoutCardsTest::SetUp();
        seed({{"106", "08:Single Elim 3rd"}});
    }

    // The stored record with the message put back and every card datum empty.
    static records::BoutCard blanked(records::BoutCard c)
    {
        const kf::Str<15> message = c.MESSAGE;
        // The wrestler fields are taken whole from a default record, so both wrestlers' entries
        // are reset. Format, orientation, names-only and the comment option stay as they were,
        // since a blank run must keep them.
        records::BoutCard empty = records::DefaultBoutCard();
        c.MATCHNUM = 0;
        c.WTCLASS = "";
        c.TIME = 0;
        c.ROUND = "";
        c.WRSNAME = empty.WRSNAME;
        c.WRSSCHOOL = empty.WRSSCHOOL;
        c.WRSCOMMENT = empty.WRSCOMMENT;
        c.WRSNUM = empty.WRSNUM;
        c.MESSAGE = message;
        return c;
    }
};

// The stored record is compared with the old bout still in it, so a run that cleared the card data
// before a count above zero was accepted would fail here.
TEST_F(BlankCardsTest, CancelOrNoneLeavesTheRecordUntouched)
{
    const records::BoutCard layout = layoutWithCard(2, 1, 0);
    makeCardFile(layout);
    ui.window(kCount)
        .inspect([](const ui::WindowModel& w) { EXPECT_EQ(w.matches("Number of Cards:").front()->shown, "1"); })
        .press("Cancel");
    printing::PrintBlankBoutCards(app);
    ui.window(kCount).type("Number of Cards:", "0").press("OK");
    printing::PrintBlankBoutCards(app);
    EXPECT_EQ(storedCard(), layout);
    EXPECT_TRUE(ui.printed().empty());
    EXPECT_EQ(app.BoutCard.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BlankCardsTest, TheCountOfFullCardsPrintsEmptyWithTheTourneyAndWithoutTheMessage)
{
    struct Case {
        int format, landscape, names;
        printing::CardLayout full;
    };
    const Case cases[] = {
        {2, 1, 0, printing::CardLayout::F2Landscape},
        {1, 0, 1, printing::CardLayout::F1Portrait},  // names only still gets full cards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printing::CardReportName(c.full));
        // printed() keeps growing through the loop: the second case starts at 3 and must end at 6.
        const std::size_t before = ui.printed().size();
        const records::BoutCard layout = layoutWithCard(c.format, c.landscape, c.names);
        makeCardFile(layout);
        ui.window(kCount).type("Number of Cards:", "3").press("OK");
        cardsToPrint(3);
        printing::PrintBlankBoutCards(app);

        ASSERT_EQ(ui.printed().size(), before + 3);  // a print job each
        // What prints and what is stored differ in one field: the pages carry an empty message,
        // while the file must end with the message in place.
        records::BoutCard empty = blanked(layout);
        empty.MESSAGE = "";
        const print::Page expected =
            printing::BoutCardPage(c.full, printing::CardUse::Card, empty, {"Spring Open", "March 2, 2024", "UserDef"});
        for (std::size_t i = before; i < ui.printed().size(); ++i) {
            const print::Document& card = ui.printed()[i].document;
            ASSERT_EQ(card.pageCount(), 1u);
            EXPECT_EQ(card.pages.front().items, expected.items);
            EXPECT_NE(card.pages.front().findText("Spring Open"), nullptr);
            EXPECT_NE(card.pages.front().findText("March 2, 2024"), nullptr);
            EXPECT_EQ(card.pages.front().findText("Weigh-in 7:00"), nullptr);
            EXPECT_EQ(card.pages.front().findText("Adam Top"), nullptr);
        }
        EXPECT_EQ(storedCard(), blanked(layout));
    }
    EXPECT_EQ(app.BoutCard.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BlankCardsTest, CancelEndsTheRunAndTheMessageComesBackOnTheNextCard)
{
    const records::BoutCard layout = layoutWithCard(1, 1, 0);
    makeCardFile(layout);
    ui.window(kCount).type("Number of Cards:", "9999").press("OK");
    // The first printing window runs out by itself and its card is printed; the second is
    // cancelled, which ends the run with 1 job out of 9999.
    ui.window(kPrinting).tickUntilClosed();
    ui.window(kPrinting).press("Cancel");
    printing::PrintBlankBoutCards(app);
    EXPECT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(storedCard(), blanked(layout));

    // The next card by bout range carries the message again.
    ui.message("Start Tourney").answer(ui::Ok);
    ui.window("Progress ...");
    ui.window("Select Bouts to Print ...").type("End Match:", "1").press("Print");
    cardsToPrint(1);
    printing::SelectBoutsToPrint(app);
    ASSERT_EQ(ui.printed().size(), 2u);
    EXPECT_NE(ui.printed().back().document.pages.front().findText("Weigh-in 7:00"), nullptr);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BlankCardsTest, TheCloseBoxPrintsTheCountShownAndACustomLayoutPrintsNone)
{
    makeCardFile(layoutWithCard(2, 0, 0));
    // Closing the window counts as OK with the value shown, which starts at 1.
    ui.window(kCount).closeBox();
    cardsToPrint(1);
    printing::PrintBlankBoutCards(app);
    EXPECT_EQ(ui.printed().size(), 1u);

    const records::BoutCard custom = layoutWithCard(3, 0, 0);
    makeCardFile(custom);
    // Placement 3 has no full-card layout, so no printing window is scripted and the total stays
    // at 1. The count is still asked for, and the stored card data are still cleared.
    ui.window(kCount).type("Number of Cards:", "2").press("OK");
    printing::PrintBlankBoutCards(app);
    EXPECT_EQ(ui.printed().size(), 1u);
    EXPECT_EQ(storedCard(), blanked(custom));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BlankCardsTest, AValueOutsideTheRangeIsRefusedWithABeep)
{
    makeCardFile(layoutWithCard(1, 0, 0));
    // Each refused entry beeps and leaves the window open for the next one. With the 0 and 9999
    // accepted in the tests above, this marks the range as 0 to 9999.
    ui.window(kCount).type("Number of Cards:", "10000").type("Number of Cards:", "-1").type("Number of Cards:", "2").press("OK");
    cardsToPrint(2);
    printing::PrintBlankBoutCards(app);
    EXPECT_EQ(ui.beeps(), 2);
    EXPECT_EQ(ui.printed().size(), 2u);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
