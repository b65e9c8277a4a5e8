// The delivered catalogue: what it holds, and the rules that seeding, bout numbering,
// cross-bracketing and the final-round lists rely on.
#include "catalogue_fixture.h"
#include "core/formats/validate_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace formats_test {
namespace {

using records::FormatLayout;

// Errors from building the catalogue are reported first, one failure each, so a format that fails
// validation can be read beside the build error that may explain it. The faults are compared with
// an empty vector rather than tested with empty(), because the failure then prints the messages
// themselves.
TEST(FormatCatalogue, BuildsWithoutFaultAndEveryFormatPassesValidation)
{
    for (const std::string& e : Catalogue().errors) ADD_FAILURE() << e;
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        EXPECT_EQ(core::ValidateFormat(f), std::vector<std::string>{});
    }
}

TEST(FormatCatalogue, HoldsTheListedFormatsWithTheDefaultFirst)
{
    struct Expected {
        const char* name;
        int size, matches, sessions, places;
    };
    // The order counts, since entries are compared by index. A double elimination to 8 places on L
    // lines has 2L - 2 bouts (16 lines give 30), and each lower place count drops one place bout
    // (29, then 28). The 12, 24 and 48 formats repeat the figures of 16, 32 and 64, because bouts
    // with a bye are still numbered. Round robins have n/2 * (n - 1) bouts and no place bouts.
    const Expected expected[] = {
        {"04:WB 3rd", 4, 4, 2, 4},
        {"08:Single Elim 3rd", 8, 8, 3, 4},
        {"16:Single Elim 3rd", 16, 16, 4, 4},
        {"16:WB 3rd, Cons 5th", 16, 27, 7, 6},
        {"08:Dbl Elim 8 Places", 8, 14, 5, 8},
        {"08:Dbl Elim 6 Places", 8, 13, 5, 6},
        {"08:Dbl Elim 4 Places", 8, 12, 5, 4},
        {"16:Dbl Elim 8 Places", 16, 30, 8, 8},
        {"16:Dbl Elim 6 Places", 16, 29, 8, 6},
        {"16:Dbl Elim 4 Places", 16, 28, 8, 4},
        {"32:Dbl Elim 8 Places", 32, 62, 11, 8},
        {"32:Dbl Elim 6 Places", 32, 61, 11, 6},
        {"32:Dbl Elim 4 Places", 32, 60, 11, 4},
        {"64:Dbl Elim 8 Places", 64, 126, 14, 8},
        {"64:Dbl Elim 6 Places", 64, 125, 14, 6},
        {"64:Dbl Elim 4 Places", 64, 124, 14, 4},
        {"12:Dbl Elim 8 Places", 12, 30, 8, 8},
        {"12:Dbl Elim 6 Places", 12, 29, 8, 6},
        {"12:Dbl Elim 4 Places", 12, 28, 8, 4},
        {"24:Dbl Elim 8 Places", 24, 62, 11, 8},
        {"24:Dbl Elim 6 Places", 24, 61, 11, 6},
        {"24:Dbl Elim 4 Places", 24, 60, 11, 4},
        {"48:Dbl Elim 8 Places", 48, 126, 14, 8},
        {"48:Dbl Elim 6 Places", 48, 125, 14, 6},
        {"48:Dbl Elim 4 Places", 48, 124, 14, 4},
        {"04:Round Robin", 4, 6, 3, 0},
        {"06:Round Robin", 6, 15, 5, 0},
        {"08:Round Robin", 8, 28, 7, 0},
        {"10:Round Robin", 10, 45, 9, 0},
        {"12:Round Robin", 12, 66, 11, 0},
    };
    const auto& formats = Catalogue().formats;
    // Must stop the test on a mismatch: the loop runs over the catalogue's size and would read
    // past the end of the table if the catalogue were longer.
    ASSERT_EQ(formats.size(), std::size(expected));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const FormatLayout& f = formats[i];
        SCOPED_TRACE(f.NAME.str());
        EXPECT_EQ(f.NAME, expected[i].name);
        EXPECT_EQ(f.SIZE, expected[i].size);
        EXPECT_EQ(LastMatch(f), expected[i].matches);
        EXPECT_EQ(f.SESSIONS, expected[i].sessions);
        EXPECT_EQ(PlaceCount(f), expected[i].places);
    }
}

TEST(FormatCatalogue, DefaultIsTwoSemifinalsAFinalAndA3rdPlaceBout)
{
    const FormatLayout& f = Catalogue().formats.front();
    EXPECT_EQ(f.SSNNAME(1), "Semifinals");
    EXPECT_EQ(f.SSNNAME(2), "Finals");
    // Semifinal 1 fills the top side and semifinal 2 the bottom side of both later bouts, winners
    // in match 4 and losers in match 3, so the semifinal's number doubles as the expected side.
    for (int semi : {1, 2}) {
        EXPECT_EQ(f.WA(semi, 1), 4);
        EXPECT_EQ(f.WA(semi, 2), semi);
        EXPECT_EQ(f.LA(semi, 1), 3);
        EXPECT_EQ(f.LA(semi, 2), semi);
        EXPECT_EQ(f.AD(semi), records::AdvancementCategory::Championship);
    }
    // Slot and side are compared together, because a place slot covers two places and only the
    // side tells them apart.
    EXPECT_EQ((records::SlotSide{f.WA(3, 1), f.WA(3, 2)}), records::PlaceSlotOfPlace(3));
    EXPECT_EQ((records::SlotSide{f.LA(3, 1), f.LA(3, 2)}), records::PlaceSlotOfPlace(4));
    EXPECT_EQ((records::SlotSide{f.WA(4, 1), f.WA(4, 2)}), records::PlaceSlotOfPlace(1));
    EXPECT_EQ((records::SlotSide{f.LA(4, 1), f.LA(4, 2)}), records::PlaceSlotOfPlace(2));
}

TEST(FormatCatalogue, NamesAreUniqueAndBeginWithTheSize)
{
    std::set<std::string> seen;
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        // Names are folded to upper case first, so two that differ only in case count as
        // duplicates.
        EXPECT_TRUE(seen.insert(kf::upper(f.NAME.view())).second);
        // stoi reads base 10 by default, so the leading zero of "08" gives 8 and is not taken as
        // octal.
        EXPECT_EQ(std::stoi(f.NAME.str().substr(0, 2)), f.SIZE);
        EXPECT_EQ(f.NAME.str()[2], ':');
        // The comparison works both ways: a round robin must be recognised as one, and an
        // elimination format must not be.
        const bool named = f.NAME.str().substr(3, 5) == "Round";
        EXPECT_EQ(records::IsRoundRobinFormat(f.NAME.view()), named);
    }
}

// Seeding puts lines 2j-1 and 2j into first-round match j, and splits the bracket in halves
// that meet only in the final.
TEST(FormatCatalogue, FirstRoundMatchJHoldsLines2JMinus1And2J)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        // Counted from bracket lines, not entries: a 12-entry format stands on 16 lines and so has
        // 8 first-round matches.
        const int firstRound = BracketLines(f) / 2;
        EXPECT_EQ(f.STARTSTOP(1, 1), 1);
        EXPECT_EQ(f.STARTSTOP(1, 2), firstRound);
        for (int m = 1; m <= LastMatch(f); ++m) {
            // Targets above the last match are place slots, not bouts, so only real bouts are held
            // to the rule that nothing feeds the first round.
            if (f.WA(m, 1) <= LastMatch(f)) {
                EXPECT_GT(f.WA(m, 1), firstRound) << "winner of " << m;
            }
            if (f.LA(m, 1) != 0 && f.LA(m, 1) <= LastMatch(f)) {
                EXPECT_GT(f.LA(m, 1), firstRound) << "loser of " << m;
            }
        }
        // The final is found by what its winner gets, the top side of the first-place slot, and
        // not by its number. The walk below ends there, so it has to exist.
        int final = 0;
        for (int m = 1; m <= LastMatch(f); ++m)
            if (f.WA(m, 1) == records::PlaceSlot::FirstSecond && f.WA(m, 2) == records::Side::Top) final = m;
        ASSERT_NE(final, 0);
        for (int j = 1; j <= firstRound; ++j) {
            if (firstRound > 1 && j % 2 == 1) {
                EXPECT_EQ(f.WA(j, 1), f.WA(j + 1, 1)) << "first-round matches " << j << " and " << j + 1 << " meet";
                EXPECT_EQ(f.WA(j, 2), records::Side::Top);
                EXPECT_EQ(f.WA(j + 1, 2), records::Side::Bottom);
            }
            // Follows the winner from match j to the final. On leaving the loop, side holds the
            // last side taken, which is the half of the final that j leads to. With 8 first-round
            // matches, 1 to 4 must arrive on top and 5 to 8 at the bottom. The assertion ends a
            // path that runs into a place slot without passing the final.
            int m = j, side = 0;
            while (m != final) {
                side = f.WA(m, 2);
                m = f.WA(m, 1);
                ASSERT_LE(m, LastMatch(f));
            }
            EXPECT_EQ(side, j <= firstRound / 2 ? records::Side::Top : records::Side::Bottom) << "line " << 2 * j;
        }
    }
}

// Bouts are numbered session by session, so a wrestler must never be sent into a session
// that is numbered (and wrestled) with or before his own.
TEST(FormatCatalogue, WinnersAndLosersMoveToLaterSessions)
{
    for (const FormatLayout& f : Catalogue().formats) {
        SCOPED_TRACE(f.NAME.str());
        for (int m = 1; m <= LastMatch(f); ++m) {
            // A target of 0 goes nowhere, and one above the last bout is a place or a round
            // robin's winner slot; neither lies in a session that could be compared.
            for (int to : {int(f.WA(m, 1)), int(f.LA(m, 1))})
                if (to != 0 && to <= LastMatch(f)) {
                    EXPECT_GT(SessionOf(f, to), SessionOf(f, m)) << m << " -> " << to;
                }
        }
    }
}

// Cross-bracketing reads a championship round as one session of 2, 4, 8, 16 or 32 bouts whose
// first bout says what kind of round it is.
TEST(FormatCatalogue, EverySessionIsOneKindOfRound)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        for (int s = 1; s <= f.SESSIONS; ++s) {
            const int first = f.STARTSTOP(s, 1), last = f.STARTSTOP(s, 2);
            EXPECT_FALSE(f.SSNNAME(s).blank());
            // Tells the place bouts of the finals from ordinary rounds. The finals are left out of
            // the bout count below because they may hold, say, three bouts.
            const bool places = records::PlaceSlot::IsPlaceSlot(f.WA(first, 1));
            for (int m = first; m <= last; ++m) {
                EXPECT_EQ(f.AD(m), f.AD(first)) << "session " << s;
                EXPECT_EQ(records::PlaceSlot::IsPlaceSlot(f.WA(m, 1)), places) << "session " << s;
            }
            if (f.AD(first) == records::AdvancementCategory::Championship && !places) {
                const int bouts = last - first + 1;
                EXPECT_TRUE(bouts == 2 || bouts == 4 || bouts == 8 || bouts == 16 || bouts == 32) << bouts;
            }
        }
    }
}

// The final-round lists find the finals by position: the championship last, then 3rd, 5th, 7th.
TEST(FormatCatalogue, TheLastSessionEndsWithThePlaceBoutsFromThe7thUpToTheFinal)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        const int last = LastMatch(f);
        const int places = PlaceCount(f);
        EXPECT_EQ(f.SSNNAME(f.SESSIONS), "Finals");
        // Counts back from the last match: k = 0 is the final, k = 1 the 3rd-place bout, and so
        // on. With 6 places and 29 matches, matches 29, 28 and 27 award 1st, 3rd and 5th.
        for (int k = 0; k < places / 2; ++k) {
            EXPECT_EQ(f.WA(last - k, 1), records::PlaceSlot::FirstSecond + k);
            EXPECT_EQ(f.WA(last - k, 2), records::Side::Top);
        }
    }
}

TEST(FormatCatalogue, TwelveTwentyFourAndFortyEightHaveAByeInEveryGroupOfFourLines)
{
    for (const FormatLayout& f : EliminationFormats()) {
        SCOPED_TRACE(f.NAME.str());
        // Among the elimination sizes only 12, 24 and 48 divide by 12.
        const bool byes = f.SIZE % 12 == 0;
        // Runs to 64 whatever the bracket's size, so a bye set beyond the last bracket line fails
        // too.
        for (int line = 1; line <= 64; ++line) {
            const int inGroup = (line - 1) % 16 + 1;
            const bool expected = byes && line <= BracketLines(f) &&
                                  (inGroup == 2 || inGroup == 7 || inGroup == 10 || inGroup == 15);
            EXPECT_EQ(f.FORCEBYE(line) != 0, expected) << "line " << line;
        }
    }
}

// A round robin's bouts come from the program's schedule, one session per round. Its places
// follow the whole round, so no bout awards one; each bout sends its winner to a slot of its
// own above the last bout (the sheet shows a bout's number and result beside that slot), and
// the builders' range (bout 1's winner slot to one above the last bout's) holds them all
// below the elimination brackets' pseudo-matches.
TEST(FormatCatalogue, RoundRobinsHaveASessionPerRoundAndAWinnerSlotPerBoutAboveTheLastBout)
{
    for (int n : {4, 6, 8, 10, 12}) {
        const FormatLayout& f = Format((n < 10 ? "0" : "") + std::to_string(n) + ":Round Robin");
        SCOPED_TRACE(f.NAME.str());
        // The sizes are even, so the division is exact: 6 wrestlers give 3 bouts in each of 5
        // rounds, 15 in all.
        const int last = n / 2 * (n - 1);
        ASSERT_EQ(f.SESSIONS, n - 1);
        ASSERT_EQ(LastMatch(f), last);
        for (int r = 1; r < n; ++r) {
            EXPECT_EQ(f.SSNNAME(r), "Round " + std::to_string(r));
            // For 6 wrestlers, round 2 runs from bout 4 to bout 6.
            EXPECT_EQ(f.STARTSTOP(r, 1), (r - 1) * n / 2 + 1);
            EXPECT_EQ(f.STARTSTOP(r, 2), r * n / 2);
        }
        // With 6 wrestlers the winner slots are 16 to 30 and the range ends at 31; with 12 they
        // are 67 to 132 and it ends at 133, still well under 245.
        EXPECT_EQ(f.WA(1, 1), last + 1);
        EXPECT_EQ(f.WA(last, 1) + 1, 2 * last + 1);
        EXPECT_LT(f.WA(last, 1) + 1, 245);
        for (int m = 1; m <= last; ++m) {
            // Bout m owns slot last + m on the top side, and its loser goes nowhere.
            EXPECT_EQ((records::SlotSide{f.WA(m, 1), f.WA(m, 2)}), (records::SlotSide{kf::Byte(last + m), 1})) << m;
            EXPECT_EQ((records::SlotSide{f.LA(m, 1), f.LA(m, 2)}), records::SlotSide{}) << m;
            EXPECT_EQ(f.AD(m), records::AdvancementCategory::NoPoints) << m;
            EXPECT_EQ(f.PLACE(m, 1), 0) << m;
            EXPECT_EQ(f.PLACE(m, 2), 0) << m;
        }
        for (int line = 1; line <= 64; ++line) EXPECT_EQ(f.FORCEBYE(line), 0);
    }
}

}  // namespace
}  // namespace formats_test
