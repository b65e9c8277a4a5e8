// The ten bout-card layouts read on their pages: where the card data stand, the comments of
// every layout, blanks, the user-defined line, the custom positions and the samples' own
// pictures and places.
#include "printing/bout_cards/bout_card_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace printing;

namespace {

// Mils are thousandths of an inch, so this is half an inch. The standard layouts are measured from
// this inner corner; the custom ones are measured from the corner of the paper and do without it.
constexpr print::Mils margin = 500;  // the printable area starts this far in

// The tests that check a rule on all layouts loop over this list. It is kept by hand, so a new
// CardLayout value goes untested by them until it is added here.
const std::vector<CardLayout> allLayouts{
    CardLayout::F1Portrait,  CardLayout::F1PortraitNames,  CardLayout::F1Landscape, CardLayout::F1LandscapeNames,
    CardLayout::F2Portrait,  CardLayout::F2PortraitNames,  CardLayout::F2Landscape, CardLayout::F2LandscapeNames,
    CardLayout::F3Portrait,  CardLayout::F3Landscape,
};

// The custom layouts take their places from the record and have no names-only variant, so tests
// about fixed places must branch on this.
bool isCustom(CardLayout l) { return l == CardLayout::F3Portrait || l == CardLayout::F3Landscape; }

// Takes the across value before the down value, the same order as index 1 and index 2 of the
// record's position fields.
void setPair(kf::Decimal<3, 2>& across, kf::Decimal<3, 2>& down, double a, double d)
{
    across.set(a);
    down.set(d);
}

// A card with every datum filled; custom positions for every field.
records::BoutCard fullCard()
{
    // PRNCOMMENT is not set here; a test that depends on comments sets it itself. FORMAT stays 1
    // even where a test draws an F3 page, because the layout handed to BoutCardPage decides what
    // is drawn.
    records::BoutCard c;
    c.FORMAT = 1;
    // Four digits, so that the thousands comma shows: "1,234".
    c.MATCHNUM = 1234;
    c.WTCLASS = "112";
    c.TIME = 4320000;
    c.ROUND = "Quarterfinals";
    c.MESSAGE = "Mat 3 first";
    c.WRSNAME(1) = "Adam Top";
    c.WRSNAME(2) = "Bill Bottom";
    c.WRSSCHOOL(1) = "Central High";
    c.WRSSCHOOL(2) = "North High";
    c.WRSCOMMENT(1) = "State qualifier";
    c.WRSCOMMENT(2) = "Returning champ";
    c.WRSNUM(1) = 3;
    c.WRSNUM(2) = 14;
    // Index 1 is across and index 2 is down, in inches from the corner of the paper. The date at
    // 1.0 and 0.75 is therefore expected at the point 1000, 750.
    setPair(c.TRNYNAMEPOS(1), c.TRNYNAMEPOS(2), 1.0, 0.5);
    setPair(c.TRNYDATEPOS(1), c.TRNYDATEPOS(2), 1.0, 0.75);
    setPair(c.MATCHPOS(1), c.MATCHPOS(2), 1.0, 1.25);
    setPair(c.WTPOS(1), c.WTPOS(2), 2.0, 1.25);
    setPair(c.TIMEPOS(1), c.TIMEPOS(2), 6.0, 1.25);
    setPair(c.MSGPOS(1), c.MSGPOS(2), 3.0, 1.0);
    setPair(c.ROUNDPOS(1), c.ROUNDPOS(2), 3.0, 1.25);
    // The wrestler fields have two indexes: the wrestler first, then across or down.
    setPair(c.NAMEPOS(1, 1), c.NAMEPOS(1, 2), 1.0, 2.0);
    setPair(c.SCHOOLPOS(1, 1), c.SCHOOLPOS(1, 2), 1.0, 2.25);
    setPair(c.WRSCOMMENTPOS(1, 1), c.WRSCOMMENTPOS(1, 2), 1.0, 2.5);
    setPair(c.NAMEPOS(2, 1), c.NAMEPOS(2, 2), 1.0, 4.0);
    setPair(c.SCHOOLPOS(2, 1), c.SCHOOLPOS(2, 2), 1.0, 4.25);
    setPair(c.WRSCOMMENTPOS(2, 1), c.WRSCOMMENTPOS(2, 2), 1.0, 4.5);
    return c;
}

const CardTourney tourney{"Spring Open", "March 2, 2024", "UserDef"};

// Draws one page straight from the record, with no file or window involved. The defaults give a
// real card for the shared tourney, so a test names only what it changes.
print::Page page(CardLayout l, const records::BoutCard& c, CardUse use = CardUse::Card, const CardTourney& t = tourney)
{
    return BoutCardPage(l, use, c, t);
}

// The text at a standard position (inches in the printable area).
const print::TextItem* at(const print::Page& p, double x, double y)
{
    // Adds the margin to both coordinates: 1.010 across and 0.729 down is looked up at 1510, 1229
    // mils. The result is null when no text stands there, so a place is tested by comparing with
    // nullptr.
    return p.textAt({margin + print::inches(x), margin + print::inches(y)});
}

}  // namespace

TEST(BoutCardLayoutTest, TheRecordChoosesTheLayoutAndAPlacementOutsideOneToThreeNone)
{
    struct Case {
        int format, landscape, names;
        std::optional<CardLayout> card, full;
    };
    // The last two columns are the layout for a normal card and the one for a full card.
    // Names-only changes just the first: 2, 1, 1 gives F2LandscapeNames for the card but
    // F2Landscape for the full one. Placement 3 ignores the setting and has no full card, and 0
    // and 4 are the nearest values outside the range.
    const Case cases[] = {
        {1, 0, 0, CardLayout::F1Portrait, CardLayout::F1Portrait},
        {1, 0, 1, CardLayout::F1PortraitNames, CardLayout::F1Portrait},
        {1, 1, 0, CardLayout::F1Landscape, CardLayout::F1Landscape},
        {1, 1, 1, CardLayout::F1LandscapeNames, CardLayout::F1Landscape},
        {2, 0, 0, CardLayout::F2Portrait, CardLayout::F2Portrait},
        {2, 0, 1, CardLayout::F2PortraitNames, CardLayout::F2Portrait},
        {2, 1, 0, CardLayout::F2Landscape, CardLayout::F2Landscape},
        {2, 1, 1, CardLayout::F2LandscapeNames, CardLayout::F2Landscape},
        {3, 0, 1, CardLayout::F3Portrait, std::nullopt},
        {3, 1, 0, CardLayout::F3Landscape, std::nullopt},
        {0, 1, 0, std::nullopt, std::nullopt},
        {4, 0, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.landscape) + "/" + std::to_string(c.names));
        records::BoutCard card;
        card.FORMAT = kf::Byte(c.format);
        card.LANDSCAPE = kf::Byte(c.landscape);
        card.NAMEONLY = kf::Byte(c.names);
        EXPECT_EQ(CardLayoutFor(card), c.card);
        EXPECT_EQ(FullCardLayoutFor(card), c.full);
    }
    // The report name is "PrintBoutCard" followed by the layout's own name.
    EXPECT_EQ(CardReportName(CardLayout::F2LandscapeNames), "PrintBoutCardF2LandscapeNames");
}

TEST(BoutCardLayoutTest, TheHorizontalPortraitCardStandsInThePrintableArea)
{
    const print::Page p = page(CardLayout::F1Portrait, fullCard());
    EXPECT_EQ(p.setup, print::letterPortrait);
    const print::TextItem* bout = at(p, 1.010, 0.729);
    ASSERT_NE(bout, nullptr);
    EXPECT_EQ(bout->text, "1,234");
    EXPECT_EQ(bout->font, print::bold(print::sans(10)));
    EXPECT_EQ(bout->align, print::Align::Right);
    ASSERT_NE(at(p, 2.104, 0.729), nullptr);
    EXPECT_EQ(at(p, 2.104, 0.729)->text, "112");
    EXPECT_EQ(at(p, 3.479, 0.729)->text, "Quarterfinals");
    // The TIME value 4320000 reads as noon.
    EXPECT_EQ(at(p, 6.552, 0.729)->text, "12:00");
    EXPECT_EQ(at(p, 1.000, 1.073)->text, "3");
    EXPECT_EQ(at(p, 1.250, 1.073)->text, "Adam Top");
    // The second wrestler's block is the first one's moved 3.552 inches to the right: numbers
    // stand at 1.000 and 4.552, names at 1.250 and 4.802. The down values are shared, so the two
    // must be moved together.
    EXPECT_EQ(at(p, 4.552, 1.073)->text, "14");
    EXPECT_EQ(at(p, 4.802, 1.260)->text, "North High");

    const print::TextItem* name = p.findText("Spring Open");
    ASSERT_NE(name, nullptr);
    // The tourney name is centred in a box that runs from 1177 to 6333 mils within the printable
    // area. It starts at 1677 on the paper and is 5156 wide.
    EXPECT_EQ(name->box.x, margin + 1177);
    EXPECT_EQ(name->box.width, 6333 - 1177);
    EXPECT_EQ(name->align, print::Align::Centre);
    EXPECT_EQ(name->font, print::bold(print::serif(12)));
    ASSERT_NE(p.findText("Mat 3 first"), nullptr);
    EXPECT_EQ(p.findText("Mat 3 first")->align, print::Align::Centre);

    // Labels before their data, the Symbol marks as Unicode arrows, the foot notice.
    EXPECT_NE(at(p, 0.5, 0.729), nullptr);
    EXPECT_EQ(at(p, 0.5, 0.729)->text, "Match:");
    EXPECT_EQ(at(p, 5.781, 0.729)->text, "Can Wrestle:");
    EXPECT_NE(p.findText("\u21D1"), nullptr);
    EXPECT_NE(p.findText("\u21D3"), nullptr);
    EXPECT_NE(p.findText("Winning Wrestler's Signature"), nullptr);
    EXPECT_NE(p.findText("Bout card printed by Korvath"), nullptr);
    // Two grids of five boxes each and two boxes outside them make 12.
    EXPECT_EQ(p.boxes().size(), 2u * 5u + 2u);  // per grid: itself, the choice box, 3 narrow columns
}

TEST(BoutCardLayoutTest, TheHorizontalLandscapeCardHasNoNumbersAndItsArrowsAreSingle)
{
    const print::Page p = page(CardLayout::F1Landscape, fullCard());
    EXPECT_EQ(p.setup, print::letterLandscape);
    EXPECT_EQ(at(p, 1.073, 0.875)->text, "1,234");
    EXPECT_EQ(at(p, 7.365, 0.885)->font, print::bold(print::sans(10)));
    EXPECT_EQ(at(p, 0.550, 1.750)->text, "Adam Top");
    EXPECT_EQ(at(p, 0.550, 1.750)->font, print::bold(print::sans(10)));
    // On this card the wrestlers stand one above the other: both blocks start 0.550 across, the
    // first name at 1.750 down and the second school at 4.500.
    EXPECT_EQ(at(p, 0.550, 4.500)->text, "North High");
    // findText matches the whole text of an item. Otherwise the 3 in "1,234" or in "Mat 3 first"
    // would be found here and the check could not hold.
    EXPECT_EQ(p.findText("3"), nullptr);
    EXPECT_EQ(p.findText("14"), nullptr);
    EXPECT_NE(p.findText("\u2191"), nullptr);
    EXPECT_NE(p.findText("\u2193"), nullptr);
    EXPECT_EQ(p.findText("\u21D1"), nullptr);
    EXPECT_NE(p.findText("Prior Decision"), nullptr);
    EXPECT_NE(p.findText("Bout card printed by Korvath"), nullptr);
}

TEST(BoutCardLayoutTest, CommentsShowInEveryLayoutExactlyWhenTheOptionIsOn)
{
    for (CardLayout l : allLayouts) {
        SCOPED_TRACE(std::string(CardReportName(l)));
        // One record is drawn twice with just the option changed, so a comment that appears or
        // vanishes can come from nothing else.
        records::BoutCard c = fullCard();
        c.PRNCOMMENT = 0;
        print::Page off = page(l, c);
        EXPECT_EQ(off.findText("State qualifier"), nullptr);
        EXPECT_EQ(off.findText("Returning champ"), nullptr);
        c.PRNCOMMENT = 1;
        print::Page on = page(l, c);
        const print::TextItem* first = on.findText("State qualifier");
        const print::TextItem* second = on.findText("Returning champ");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const bool horizontalLandscape = l == CardLayout::F1Landscape || l == CardLayout::F1LandscapeNames;
        EXPECT_EQ(first->font, horizontalLandscape ? print::italic(print::sans(8)) : print::sans(10));
        if (isCustom(l)) {
            // WRSCOMMENTPOS for wrestler 1 is 1.0 across and 2.5 down, and no margin is added.
            EXPECT_EQ(first->box.topLeft(), (print::Point{1000, 2500}));
        } else {
            // Under the name on the horizontal landscape cards, under the school elsewhere.
            const print::TextItem* name = on.findText("Adam Top");
            const print::TextItem* school = on.findText("Central High");
            ASSERT_NE(name, nullptr);
            ASSERT_NE(school, nullptr);
            // The exact place differs from layout to layout, so only the order is checked: the
            // same left edge as the name, then above or below the school.
            EXPECT_EQ(first->box.x, name->box.x);
            if (horizontalLandscape) {
                EXPECT_GT(first->box.y, name->box.y);
                EXPECT_LT(first->box.y, school->box.y);
            } else {
                EXPECT_GT(first->box.y, school->box.y);
            }
        }
    }
}

TEST(BoutCardLayoutTest, ZerosPrintBlankAndLongTextsAreCutToTheirPictures)
{
    for (CardLayout l : allLayouts) {
        SCOPED_TRACE(std::string(CardReportName(l)));
        records::BoutCard c = fullCard();
        // The numbers and the time are all set to zero, and the loop below goes through each text
        // on the page, so a zero printed in an unexpected place is caught too.
        c.MATCHNUM = 0;
        c.TIME = 0;
        c.WRSNUM(1) = 0;
        c.WRSNUM(2) = 0;
        c.WRSNAME(1) = "Christopher Montgomery-Smith";  // 25 characters cut to 22, or 25 kept
        c.WRSSCHOOL(1) = "Westfield Consolidated Regions";  // 30 characters
        const print::Page p = page(l, c);
        for (const print::TextItem* t : p.texts()) {
            EXPECT_NE(t->text, "0") << print::describe(p);
            EXPECT_NE(t->text, "00:00");
            EXPECT_NE(t->text, "0:00");
        }
        const bool wide = l == CardLayout::F1Landscape || l == CardLayout::F1LandscapeNames;
        // The name assigned has 28 characters. The horizontal landscape cards show the first 25,
        // ending in "-Sm"; the other layouts show 22, which happens to end exactly after
        // "Montgomery". The 30 characters of the school fit everywhere.
        EXPECT_NE(p.findText(wide ? "Christopher Montgomery-Sm" : "Christopher Montgomery"), nullptr);
        EXPECT_NE(p.findText("Westfield Consolidated Regions"), nullptr);
    }
}

TEST(BoutCardLayoutTest, TheUserDefinedLineHidesWhileItReadsUserDef)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // "UserDef" is the value that means no line at all. Any other name gets the "___ " in front,
    // and trailing blanks are dropped, so "Injury" padded with four spaces prints as "___ Injury".
    const Case cases[] = {{"UserDef", ""}, {"Pin+", "___ Pin+"}, {"Injury    ", "___ Injury"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDefinedLineText(c.name), c.shown);
        const CardTourney t{"Spring Open", "March 2", c.name};
        for (CardLayout l : {CardLayout::F1Portrait, CardLayout::F2Portrait, CardLayout::F2Landscape}) {
            const print::Page p = page(l, fullCard(), CardUse::Card, t);
            std::vector<std::string> ways;
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the text begins with "___ ".
            for (const print::TextItem* item : p.texts())
                if (item->text.rfind("___ ", 0) == 0) ways.push_back(item->text);
            // Eight such lines are fixed on these cards and the user-defined one makes nine.
            // *c.shown is the first character of the expected text, which is zero, and so false,
            // when that text is empty.
            EXPECT_EQ(ways.size(), *c.shown ? 9u : 8u) << CardReportName(l);
            if (*c.shown) {
                EXPECT_NE(p.findText(c.shown), nullptr) << CardReportName(l);
            }
        }
        // The horizontal landscape card has no such line.
        EXPECT_EQ(page(CardLayout::F1Landscape, fullCard(), CardUse::Card, t).findText("___ Pin+"), nullptr);
    }
}

TEST(BoutCardLayoutTest, NamesOnlyCardsPrintTheirDataAndNothingElse)
{
    for (CardLayout l : {CardLayout::F1PortraitNames, CardLayout::F1LandscapeNames, CardLayout::F2PortraitNames,
                         CardLayout::F2LandscapeNames}) {
        SCOPED_TRACE(std::string(CardReportName(l)));
        records::BoutCard c = fullCard();
        c.PRNCOMMENT = 1;
        const print::Page p = page(l, c);
        EXPECT_TRUE(p.lines().empty());
        EXPECT_TRUE(p.boxes().empty());
        EXPECT_EQ(p.findText("Spring Open"), nullptr);
        EXPECT_EQ(p.findText("March 2, 2024"), nullptr);
        EXPECT_EQ(p.findText("Match:"), nullptr);
        // "Nothing else" must not go so far as to drop data: both wrestlers, the message and the
        // comments still have to be there.
        for (const char* datum : {"1,234", "112", "Quarterfinals", "12:00", "Mat 3 first", "Adam Top", "Bill Bottom",
                                  "Central High", "North High", "State qualifier", "Returning champ"})
            EXPECT_NE(p.findText(datum), nullptr) << datum;
    }
    EXPECT_NE(at(page(CardLayout::F2PortraitNames, fullCard()), 6.635, 0.750), nullptr);
    const print::Page verticalLandscape = page(CardLayout::F2LandscapeNames, fullCard());
    // These three share one row at 0.729 down, so a change to that row has to move them together.
    EXPECT_EQ(at(verticalLandscape, 0.969, 0.729)->text, "1,234");
    EXPECT_EQ(at(verticalLandscape, 4.177, 0.729)->text, "Quarterfinals");
    EXPECT_EQ(at(verticalLandscape, 7.156, 0.729)->text, "12:00");
}

TEST(BoutCardLayoutTest, CustomFieldsStandAtTheirPositionsFromThePapersCornerAndAcrossZeroHidesThem)
{
    records::BoutCard c = fullCard();
    c.FORMAT = 3;
    c.PRNCOMMENT = 1;
    // Zero across is enough to hide a field, whatever its down value is. The same is done to the
    // second wrestler's name below, so both a tourney field and a wrestler field are covered.
    c.TRNYNAMEPOS(1).set(0);  // down stays 0.50
    c.WRSCOMMENTPOS(1, 1).set(1.0);
    c.WRSCOMMENTPOS(1, 2).set(2.0);
    c.NAMEPOS(2, 1).set(0);
    for (CardLayout l : {CardLayout::F3Portrait, CardLayout::F3Landscape}) {
        SCOPED_TRACE(std::string(CardReportName(l)));
        const print::Page p = page(l, c);
        EXPECT_EQ(p.findText("Spring Open"), nullptr);
        EXPECT_EQ(p.findText("Bill Bottom"), nullptr);
        EXPECT_TRUE(p.lines().empty());
        EXPECT_TRUE(p.boxes().empty());
        const print::TextItem* comment = p.findText("State qualifier");
        ASSERT_NE(comment, nullptr);
        // 1.0 and 2.0 inches give 1000 and 2000 mils; with the margin added it would have been
        // 1500 and 2500.
        EXPECT_EQ(comment->box.topLeft(), (print::Point{1000, 2000}));
        const print::TextItem* date = p.findText("March 2, 2024");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->box.topLeft(), (print::Point{1000, 750}));
        EXPECT_EQ(date->font, print::serif(12));
        EXPECT_EQ(p.findText("1,234")->box.topLeft(), (print::Point{1000, 1250}));
        EXPECT_EQ(p.findText("1,234")->font, print::bold(print::sans(10)));
    }
    EXPECT_EQ(page(CardLayout::F3Portrait, c).setup, print::letterPortrait);
    EXPECT_EQ(page(CardLayout::F3Landscape, c).setup, print::letterLandscape);
    // A fresh record is needed because c hides the tourney name, and findText would return null
    // for it.
    records::BoutCard named = fullCard();
    named.FORMAT = 3;
    // The box width belongs to the layout, not to the record, and it is the landscape one that is
    // narrower.
    EXPECT_EQ(page(CardLayout::F3Portrait, named).findText("Spring Open")->box.width, 8115);
    EXPECT_EQ(page(CardLayout::F3Landscape, named).findText("Spring Open")->box.width, 7219);
}

TEST(BoutCardLayoutTest, SamplesKeepTheirOwnPicturesPlacesAndFontsAndAlwaysShowComments)
{
    records::BoutCard c = fullCard();
    // The option is off on purpose: the samples must show the comments all the same.
    c.PRNCOMMENT = 0;
    c.MATCHNUM = 12345;  // n6b on the cards, n5b on the vertical and custom samples
    c.WRSNAME(1) = "Christopher Montgomery-Sm";
    // This text has 22 characters; the vertical and custom samples keep 20 of them, "Consolation
    // Semifina".
    c.ROUND = "Consolation Semifinals";
    for (CardLayout l : allLayouts) {
        SCOPED_TRACE(std::string(CardReportName(l)));
        const print::Page sample = page(l, c, CardUse::Sample);
        EXPECT_NE(sample.findText("State qualifier"), nullptr);
        EXPECT_NE(sample.findText("Returning champ"), nullptr);
        const bool horizontal = l == CardLayout::F1Portrait || l == CardLayout::F1PortraitNames ||
                                l == CardLayout::F1Landscape || l == CardLayout::F1LandscapeNames;
        if (horizontal) {
            // Exactly the card's layout, comments aside.
            records::BoutCard withComments = c;
            // The horizontal samples have no drawing of their own to check: with the option turned
            // on, the card must give the same items in the same order. A change to those cards
            // therefore changes their samples as well.
            withComments.PRNCOMMENT = 1;
            EXPECT_EQ(sample.items, page(l, withComments).items);
        } else {
            EXPECT_NE(sample.findText("12345"), nullptr);  // n5b: five digits, no room for the comma
            EXPECT_NE(sample.findText("Christopher Montgomery-Sm"), nullptr);
            EXPECT_NE(sample.findText("Consolation Semifina"), nullptr);
            EXPECT_EQ(sample.findText("Consolation Semifinals"), nullptr);
        }
    }
    EXPECT_EQ(at(page(CardLayout::F2Portrait, c, CardUse::Sample), 6.229, 0.750)->text, "12:00");
    EXPECT_EQ(at(page(CardLayout::F2PortraitNames, c, CardUse::Sample), 6.229, 0.750)->text, "12:00");
    EXPECT_EQ(at(page(CardLayout::F2Landscape, c, CardUse::Sample), 6.740, 0.750)->text, "12:00");
    EXPECT_EQ(at(page(CardLayout::F2LandscapeNames, c, CardUse::Sample), 6.740, 0.729)->text, "12:00");
    // The sample's label stands 0.042 inches to the left of the card's, 6.083 against 6.125. The
    // two sets of places are separate, so moving one does not move the other.
    EXPECT_EQ(at(page(CardLayout::F2Landscape, c, CardUse::Sample), 6.083, 0.75)->text, "Can Start:");
    EXPECT_EQ(at(page(CardLayout::F2Landscape, c), 6.125, 0.75)->text, "Can Start:");

    records::BoutCard custom = fullCard();
    custom.FORMAT = 3;
    const print::Page portrait = page(CardLayout::F3Portrait, custom, CardUse::Sample);
    // The custom sample uses the sans font for the tourney name and date, where the card's date is
    // serif, and its name box is 6396 wide instead of 8115.
    EXPECT_EQ(portrait.findText("Spring Open")->font, print::bold(print::sans(12)));
    EXPECT_EQ(portrait.findText("Spring Open")->box.width, 6396);
    EXPECT_EQ(portrait.findText("March 2, 2024")->font, print::sans(12));
    EXPECT_EQ(portrait.findText("12:00")->font, print::sans(10));
    // The time is bold on the landscape sample but plain on the portrait one, so the two cannot
    // share one font setting.
    EXPECT_EQ(page(CardLayout::F3Landscape, custom, CardUse::Sample).findText("12:00")->font, print::bold(print::sans(10)));
}
