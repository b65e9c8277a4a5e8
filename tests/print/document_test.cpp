/*
 * Checks the page model with hand-built values: paper sizes in mils, the conversion from inches,
 * and the ways a page can be read back. Items go onto a page out of reading order, and the page is
 * then asked for them by exact text, by top-left corner, as joined lines and as a description.
 * Nothing is painted here.
 */
#include "print/document.h"

#include <gtest/gtest.h>

namespace print {
namespace {

TEST(Paper, SizesInMilsAsThePaperLiesForReading)
{
    struct Case {
        PageSetup setup;
        Mils width;
        Mils height;
    };
    // A4 is 210 by 297 mm: 210 / 25.4 = 8.2677 inches gives 8268 mils, and 297 / 25.4 = 11.6929
    // gives 11693.
    const Case cases[] = {
        {{PaperSize::Letter, Orientation::Portrait}, 8500, 11000},
        {{PaperSize::Letter, Orientation::Landscape}, 11000, 8500},
        {{PaperSize::A4, Orientation::Portrait}, 8268, 11693},
        {{PaperSize::A4, Orientation::Landscape}, 11693, 8268},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.setup.width(), c.width);
        EXPECT_EQ(c.setup.height(), c.height);
    }
    EXPECT_EQ(Document{}.addPage().setup, letterPortrait) << "US Letter portrait unless asked";
}

TEST(Geometry, InchesOfALayoutRoundToTheNearestMil)
{
    EXPECT_EQ(inches(0.729), 729);
    EXPECT_EQ(inches(8.75), 8750);
    EXPECT_EQ(inches(0.0104), 10);
    EXPECT_EQ(inches(-0.01), -10);
}

TEST(Page, ReadsBackItsTextsByPlaceAndAsLines)
{
    Document doc;
    Page& page = doc.addPage();
    // Smith is added before the text to its left, so reading in the order of adding would give the
    // wrong line.
    page.add(TextItem{{3000, 1000, 1000, 200}, "Smith", sans(10), Align::Left});
    page.add(TextItem{{1000, 1000, 2000, 200}, "  12 160", fixed(10), Align::Left});
    page.add(LineItem{{1000, 1200}, {7000, 1200}, 15});
    page.add(TextItem{{1000, 500, 6000, 200}, "Bout List", bold(sans(12)), Align::Centre});
    page.add(TextItem{{1000, 1400, 6000, 200}, "", sans(10), Align::Left});
    page.add(BoxItem{{500, 500, 7500, 10000}});

    ASSERT_NE(page.findText("Bout List"), nullptr);
    EXPECT_EQ(page.findText("Bout List")->font, bold(sans(12)));
    EXPECT_EQ(page.findText("Bout"), nullptr) << "whole texts only";
    ASSERT_NE(page.textAt({3000, 1000}), nullptr);
    EXPECT_EQ(page.textAt({3000, 1000})->text, "Smith");
    // Texts with the same top join from left to right with a space between. Leading blanks stay,
    // and the empty text at 1400 makes no line.
    EXPECT_EQ(page.readLines(), (std::vector<std::string>{"Bout List", "  12 160 Smith"}));
    EXPECT_EQ(page.lines().size(), 1u);
    EXPECT_EQ(page.boxes().size(), 1u);

    std::string described = describe(page);
    EXPECT_NE(described.find("text (1000,500 6000x200) sans 12 bold centre \"Bout List\""), std::string::npos)
        << described;
    EXPECT_NE(described.find("line (1000,1200)-(7000,1200) 15"), std::string::npos) << described;
}

}  // namespace
}  // namespace print
