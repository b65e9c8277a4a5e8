// Reading the catalogue's source: what a description makes, and how a mistake is reported.
#include "formats/catalogue.h"
#include "core/formats/validate_format.h"

#include <gtest/gtest.h>

namespace {

using records::FormatLayout;

// Catalogue descriptions are passed as text to the builder, and the tests check either the match
// tables that come out or the messages that explain why none could be made. This eight-line
// bracket is the shared sample: the first test follows its bouts through the tables, and the
// second appends a format that borrows from it. The remaining tests use short texts of their own,
// each with a mistake in it.
constexpr const char* EightPlaces = R"(
format "08:Dbl Elim 8 Places"   # double elimination
  lines 8
  session "Quarterfinals"    championship: first round
  session "Semifinals"       championship: winners of "Quarterfinals"
  session "Cons Round 1"     consolation:  losers of "Quarterfinals"
  session "Cons Semifinals"  consolation:  winners of "Cons Round 1" against losers of "Semifinals" crossed
  session "Finals"           places:
    7th: losers of "Cons Round 1"
    5th: losers of "Cons Semifinals"
    3rd: winners of "Cons Semifinals"
    1st: winners of "Semifinals"
)";

TEST(CatalogueSource, ASessionSaysWhereItsBoutsTakeTheirWrestlersFrom)
{
    // The second argument is only the label that messages begin with; the text itself comes from
    // memory.
    formats::BuiltCatalogue built = formats::BuildCatalogue(EightPlaces, "test.txt");
    // Must stop the test on failure, since formats[0] below needs a built format. Comparing with
    // an empty list also prints the messages themselves.
    ASSERT_EQ(built.errors, std::vector<std::string>{});
    ASSERT_EQ(built.formats.size(), 1u);
    const FormatLayout& f = built.formats[0];
    // Quarterfinals 1-4, semifinals 5-6, cons round 1 7-8, cons semifinals 9-10, finals 11-14.
    EXPECT_EQ(f.LA(1, 1), 7);
    EXPECT_EQ(f.LA(2, 1), 7);  // the losers of quarterfinals 1 and 2 meet
    // The second index gives the slot: 1 is the top, 2 the bottom. The losers of matches 1 and 2
    // thus fill both slots of match 7.
    EXPECT_EQ(f.LA(2, 2), 2);
    EXPECT_EQ(f.WA(7, 1), 9);  // a cons round 1 winner on top of a cons semifinal ...
    EXPECT_EQ(f.WA(7, 2), 1);
    // Match 7 holds the losers of quarterfinals 1 and 2. Without crossing, its winner would meet
    // the loser of semifinal 5, possibly the man who had already beaten him.
    EXPECT_EQ(f.LA(6, 1), 9);  // ... against the loser of the other semifinal (crossed)
    EXPECT_EQ(f.LA(6, 2), 2);
    // Place bouts are numbered in the order they are listed, so 11 is for 7th, 12 for 5th, 13 for
    // 3rd and 14 for 1st.
    EXPECT_EQ(f.LA(7, 1), 11);  // cons round 1 losers wrestle for 7th
    EXPECT_EQ((records::SlotSide{f.WA(11, 1), f.WA(11, 2)}), records::PlaceSlotOfPlace(7));
    EXPECT_EQ(f.AD(5), records::AdvancementCategory::Championship);
    EXPECT_EQ(f.AD(7), records::AdvancementCategory::Consolation);
    EXPECT_EQ(f.AD(14), records::AdvancementCategory::NoPoints);
    // Placement points: a quarterfinal win guarantees 6th, a semifinal win 2nd.
    EXPECT_EQ(f.PLACE(1, 1), 6);
    EXPECT_EQ(f.PLACE(5, 1), 2);
    // The second value is the place already guaranteed before the bout, so that a win earns only
    // the difference. With 16 points for 2nd and 6 for 6th, a semifinal win adds 10.
    EXPECT_EQ(f.PLACE(5, 2), 6);
    EXPECT_EQ(f.PLACE(14, 1), 1);
    EXPECT_EQ(f.PLACE(14, 2), 2);
}

TEST(CatalogueSource, LikeTakesOverABracketThatLaterLinesChange)
{
    // The new format is appended to the sample because "like" finds only formats described earlier
    // in the same text.
    std::string text = std::string(EightPlaces) + R"(
format "08:Dbl Elim 6 Places"
  like "08:Dbl Elim 8 Places"
  session "Finals"           places:
    5th: losers of "Cons Semifinals"
    3rd: winners of "Cons Semifinals"
    1st: winners of "Semifinals"
)";
    formats::BuiltCatalogue built = formats::BuildCatalogue(text, "test.txt");
    ASSERT_EQ(built.errors, std::vector<std::string>{});
    ASSERT_EQ(built.formats.size(), 2u);
    const FormatLayout& f = built.formats[1];
    EXPECT_EQ(f.SIZE, 8);
    // Still five sessions: a session whose name is already there replaces the old one and is not
    // added as a sixth.
    EXPECT_EQ(f.SESSIONS, 5);
    // Matches 1 to 10 are taken over unchanged, and the three place bouts become 11 to 13.
    EXPECT_EQ(f.STARTSTOP(5, 2), 13);  // one place bout fewer
    EXPECT_EQ(f.LA(7, 1), 0);          // the cons round 1 losers are out
}

TEST(CatalogueSource, MistakesAreReportedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* told;
    } cases[] = {
        {"lines 8\n", "test.txt:1: expected a line 'format \"NN:Name\"' first"},
        {"format \"08:X\"\n  lines eight\n", "test.txt:2: expected lines N"},
        {"format \"08:X\n", "test.txt:1: a name in quotes is not closed"},
        {"format \"08:X\"\n  lines 8\n  session \"QF\" championship: first round\n"
         "  session \"A\" championship: winners of \"Nowhere\"\n",
         "\"08:X\" (line 4): no session \"Nowhere\" comes before this one"},
        {"format \"08:X\"\n  lines 8\n  3rd: losers of \"A\"\n", "test.txt:3: a place bout belongs under a places session"},
        {"format \"08:X\"\n  like \"08:Y\"\n", "test.txt:2: \"08:Y\" is not described above"},
        {"format \"08:X\"\n  lines 8\n  session \"QF\" championship: first round\n  session \"SF\" championship: "
         "winners of \"QF\"\n  session \"SF again\" championship: winners of \"QF\"\n",
         "\"08:X\" (line 1): the winner of match 1 is taken twice"},
        {"format \"08:X\"\n  lines 8\n  session \"QF\" championship: first round\n  session \"Finals\" places:\n"
         "    1st: winners of \"QF\"\n",
         "\"08:X\" (line 5): a place bout is for 1st, 3rd, 5th or 7th"},
        {"format \"08:X\"\n  lines 8\n  session \"QF\" championship: first round\n  session \"SF\" championship: "
         "winners of \"QF\"\n",
         "\"08:X\" (line 1): the winners of \"SF\" go nowhere"},
        {"format \"20:X\"\n  lines 20\n", "\"20:X\" (line 1): an elimination bracket has 4, 8, 16, 32 or 64 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        formats::BuiltCatalogue built = formats::BuildCatalogue(c.text, "test.txt");
        std::string all;
        for (const std::string& e : built.errors) all += e + "\n";
        // Looks for the expected message among all those reported, since one mistake may lead to
        // further ones.
        EXPECT_NE(all.find(c.told), std::string::npos) << all;
    }
}

// The description itself reads without a mistake, so the one message comes from checking the
// finished format. It carries the format's name but no line number.
TEST(CatalogueSource, AFormatThatFailsValidationIsReportedByName)
{
    // A 4-line bracket named as if it had 8 lines.
    formats::BuiltCatalogue built = formats::BuildCatalogue(R"(
format "08:Too Small"
  lines 4
  session "Semifinals" championship: first round
  session "Finals" places:
    1st: winners of "Semifinals"
)",
                                                            "test.txt");
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_EQ(built.errors[0], "\"08:Too Small\": The name \"08:Too Small\" must begin with the size as two digits and a "
                               "colon (\"04:\").");
}

}  // namespace
