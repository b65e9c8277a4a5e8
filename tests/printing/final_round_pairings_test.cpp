// The final round pairings: which bouts come under which place heading, by the format's place
// slots, the side lines, the comma form and the HTML page.
#include "printing_fixture.h"
#include "core/formats/place_bouts.h"
#include "printing/final_pairings/final_round_pairings.h"

using namespace printing_test;

namespace {

constexpr const char* kFinalRoundPairings = "Final Round Pairings ...";
constexpr const char* kFormat = "16:Dbl Elim 8 Places";

class FinalRoundPairingsTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        build({{"125", kFormat}, {"130", "04:WB 3rd"}});
        team("NS", "North, South");
    }

    // The bout of class `cls` whose winner takes `place`, as its format's place slots say.
    int placeBout(int place, const std::string& cls = "125")
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = cls;
        EXPECT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        return core::PlaceBout(app.Weights.rec, app.Weights.rec.SESSIONS, place);
    }

    // The class on row `row` of the list (1: 125, 2: 130).
    Lines printed(int row = 1, const char* radio = "Text File", const char* dialog = "Select Text File",
                  const char* file = "export/final.txt")
    {
        ui.window(kFinalRoundPairings).selectRow(1, row).choose(radio).press("&Print");
        ui.fileDialog(dialog).choose(path(file));
        printing::PrintFinalRoundPairings(app);
        Lines lines = FileLines(path(std::string(file).ends_with(".csv") ? "export/final.CSV" : file));
        return lines;
    }

    // The headings in the order they came: each heads its two side lines and an empty line.
    static Lines headings(const Lines& lines)
    {
        Lines out;
        for (std::size_t i = 5; i < lines.size(); i += 4) out.push_back(lines[i]);
        return out;
    }
};

const Lines kNotYet{"    Not available yet", "    Not available yet", ""};

// Each place's bout comes under its place, as the format's place slots name it.
TEST_F(FinalRoundPairingsTest, EachPlaceBoutComesUnderThePlaceItDecides)
{
    setSlot("125", placeBout(5), 1, wrestler("Cy Ode", "NS", "", {0, 0, 1, 0}));
    Lines expected{"Spring Open", "Central Gym", "March 2", "", "Wt Class: 125"};
    for (const char* h : {"Championship", "Consolation", "5th Place", "7th Place"}) {
        expected.push_back(h);
        expected.insert(expected.end(), kNotYet.begin(), kNotYet.end());
    }
    expected[14] = "    Cy Ode ,  North, South   0-  0";
    EXPECT_EQ(printed(), expected);

    app.Misc.rec.SKIP5TH = 1;
    EXPECT_EQ(headings(printed()), (Lines{"Championship", "Consolation", "7th Place"}));
    EXPECT_EQ(ui.leftovers(), "");
}

// "04:WB 3rd" awards 1st to 4th only: its semifinals come under no heading, and there is no
// 5th or 7th place heading.
TEST_F(FinalRoundPairingsTest, APlaceTheFormatDoesNotAwardHasNoHeading)
{
    EXPECT_EQ(placeBout(1, "130"), 4);
    EXPECT_EQ(placeBout(3, "130"), 3);
    EXPECT_EQ(headings(printed(2)), (Lines{"Championship", "Consolation"}));
    EXPECT_EQ(ui.leftovers(), "");
}

// A format whose bout for 2nd place is wrestled after the championship: that bout comes first.
TEST_F(FinalRoundPairingsTest, ATrueSecondPlaceBoutComesFirst)
{
    const int second = placeBout(7);
    changeFormat("125", [&](records::Weights& w) {
        w.WA(second, 1) = records::PlaceSlot::FirstSecond;
        w.WA(second, 2) = records::Side::Bottom;
    });
    // Ann won her first bout: the recount makes her 1-0 here, whatever was stored.
    const kf::Long ann = wrestler("Ann Lee", "CEN", "10", {10, 2, 5, 5});
    setSlot("125", 1, 1, ann);
    setSlot("125", 1, 2, wrestler("Bo Diaz"));
    changeMatch("125", 1, [](records::Results& r) {
        r.WRESTLED = 1;
        r.WINNER = records::MatchWinner::Top;
        r.HOWENDED = records::HowEnded::Decision;
    });
    setSlot("125", second, 1, ann);
    setSlot("125", second, 2, wrestler("Cy Ode", "NS", "", {0, 0, 1, 0}));
    const int championship = placeBout(1);
    setSlot("125", championship, 1, 0);
    setSlot("125", championship, 2, records::SlotWrestler::SlotForfeit);
    const Lines lines = printed();
    EXPECT_EQ(headings(lines), (Lines{"2nd Place", "Championship", "Consolation", "5th Place"}));
    EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 13),
              (Lines{"2nd Place", "    Ann Lee (10),  Central High  11-  2", "    Cy Ode ,  North, South   0-  0", "",
                     "Championship", "    Bye", "    Forfeit", ""}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalRoundPairingsTest, TheCommaFormKeepsTheYearsFieldAndQuotesATeamWithAComma)
{
    setSlot("125", placeBout(1), 1, wrestler("Cy Ode", "NS", "", {0, 0, 1, 0}));
    ui.window(kFinalRoundPairings).choose("Comma Delimited").press("&Print");
    ui.fileDialog("Select File").choose(path("export/final.csv"));
    printing::PrintFinalRoundPairings(app);
    const Lines lines = FileLines(path("export/final.CSV"));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(Lines(lines.begin() + 4, lines.begin() + 8),
              (Lines{"Wt Class: 125", "Championship", " ,Cy Ode,    ,\"North, South\",  0,  0", " ,Not available yet"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(FinalRoundPairingsTest, TheHtmlPageIsValidWithNamesAsText)
{
    team("AB", "A&B \"C\"");
    setSlot("125", placeBout(1), 1, wrestler("<script>alert(1)</script>", "AB"));
    ui.window(kFinalRoundPairings).choose("HTML").press("Print &All");
    ui.fileDialog("Save HTML File").choose(path("web/final.htm"));
    printing::PrintFinalRoundPairings(app);
    EXPECT_EQ(TidyWarnings(path("web/final.htm")), "");
    std::string all;
    for (const std::string& l : FileLines(path("web/final.htm"))) all += l + "\n";
    EXPECT_EQ(all.find("<script>"), std::string::npos);
    EXPECT_NE(all.find("A&amp;B &quot;C&quot;"), std::string::npos);
    EXPECT_EQ(all.find("<h3>&nbsp;</h3>"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

}  // namespace
