// The seeded weight class's bracket-sheet layout: a fresh copy of its format, trimmed for
// hidden byes and skipped place bouts.
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/layout_trim.h"
#include "seeding_fixture.h"

using namespace testing_support;
using namespace brackets;

namespace {

// Seeding gives a weight class its own copy of the catalogue format, and these tests compare that
// copy with the format, slot by slot. A test builds and enters a class, sets the switches in
// app.Misc.rec, and then calls seed(), because trimming happens during seeding and reads the
// switches at that moment. The result is read back through weightOf(), with format() giving the
// untouched original. Only the round robin case skips seed() and calls TrimBracketLayout directly
// on the selected class.
class Trim : public SeedingTest {
protected:
    // Seeds the class automatically, every entry drawn in record order.
    void seed(const std::string& cls)
    {
        select(cls);
        SeedingFiles files(app);
        ui.window("Preparing Seeds ...");
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        std::vector<long> draws;
        // SeedEntryCount is known only once PrepareAutoSeed has run, and FinishAutoSeed uses up
        // the draws, so the script has to be set between the two.
        for (int i = 1; i <= g.SeedEntryCount; ++i) draws.push_back(i);
        ui.scriptRandom(draws);
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }
    // Position 2 is element 0 of the catalogue's list. A lower position would wrap round to a huge
    // index.
    const records::FormatLayout& format(const std::string& name) { return catalogue.formats[std::size_t(positionOf(name) - 2)]; }
    std::vector<std::string> tenNames()
    {
        std::vector<std::string> n;
        for (int i = 1; i <= 10; ++i) n.push_back("W" + std::to_string(i));
        return n;
    }
};

}  // namespace

TEST_F(Trim, HiddenByesLeaveTheSheetAndTheirWrestlersStandInRoundTwo)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    enter("112", tenNames());
    app.Misc.rec.SHOWBYES = 0;
    seed("112");  // byes on (1,2), (3,2), (4,1), (5,2), (6,1) and (8,1)
    const records::FormatLayout& f = format("16:Dbl Elim 8 Places");
    const records::Weights w = weightOf("112");
    // Bout to the side holding its bye. Ten wrestlers in sixteen places leave six byes, so only
    // bouts 2 and 7 are full.
    const std::map<int, int> byeSide{{1, 2}, {3, 2}, {4, 1}, {5, 2}, {6, 1}, {8, 1}};
    int hidden = 0, moved = 0;
    for (int l = 1; l <= f.LINES; ++l) {
        const int m = f.POSN(l, 1, 1);
        if (byeSide.count(m)) {
            ++hidden;
            EXPECT_EQ(w.POSN(l, 1, 1), 0) << l;
            EXPECT_EQ(w.POSN(l, 1, 2), 0) << l;
            // Bit 0 of SPACE belongs to column 1, so a value of 3 becomes 2 and the other columns
            // keep their bits.
            EXPECT_EQ(w.SPACE(l), f.SPACE(l) & ~1) << l;
        } else if (m == 2 || m == 7) {
            EXPECT_EQ(w.POSN(l, 1, 1), m) << l;  // bouts without a bye stay
        }
    }
    for (auto [m, s] : byeSide) {
        int found = 0;
        // WA gives the bout and side the winner of m moves to, which finds the slot in column 2.
        // That slot now names m itself with the side opposite the bye: for bout 1, bye on side 2,
        // it holds (1, 1).
        for (int l = 1; l <= f.LINES; ++l)
            if (f.POSN(l, 2, 1) == f.WA(m, 1) && f.POSN(l, 2, 2) == f.WA(m, 2)) {
                EXPECT_EQ(w.POSN(l, 2, 1), m) << m;
                EXPECT_EQ(w.POSN(l, 2, 2), 3 - s) << m;
                ++found, ++moved;
                break;
            }
        EXPECT_EQ(found, 1) << m;
    }
    // Two lines for each of the six bye bouts.
    EXPECT_EQ(hidden, 12);
    EXPECT_EQ(moved, 6);
}

TEST_F(Trim, AMainColumnPastTheFirstKeepsTheByesAndShownByesKeepTheFreshFormat)
{
    build({{"112", "16:Dbl Elim 8 Places"}, {"119", "16:Dbl Elim 8 Places"}});
    setFormat("112", addCustomFormat("16:Dbl Elim 8 Places", "16:Main Column Two", {},
                                     [](records::FormatLayout& f) { f.MAINCOL = 2; }));
    enter("112", tenNames());
    enter("119", tenNames());
    app.Misc.rec.SHOWBYES = 0;
    seed("112");
    EXPECT_EQ(lineHolder("112", 2), 0);  // a bye, kept on the sheet
    EXPECT_EQ(weightOf("112").POSN, format("16:Dbl Elim 8 Places").POSN);
    EXPECT_EQ(weightOf("112").SPACE, format("16:Dbl Elim 8 Places").SPACE);

    // Byes shown, no place bout skipped: an earlier change of the copy gives way to the format.
    app.Misc.rec.SHOWBYES = 1;
    select("119");
    app.Weights.rec.POSN(1, 1, 1) = 0;
    app.Weights.rec.LA(1, 1) = 0;
    ASSERT_EQ(app.Weights.put(), kf::Ok);
    seed("119");
    const records::FormatLayout fresh = tourney::FormatOfWeight(weightOf("119"));
    const records::FormatLayout& f = format("16:Dbl Elim 8 Places");
    // The casts limit the comparison to the FormatTables part of both layouts.
    EXPECT_EQ(static_cast<const records::FormatTables&>(fresh), static_cast<const records::FormatTables&>(f));
}

TEST_F(Trim, ASkippedFifthPlaceBoutLeavesWithItsLabels)
{
    build({{"112", "16:Dbl Elim 8 Places"}});
    enter("112", tenNames());
    app.Misc.rec.SKIP5TH = 1;
    seed("112");
    const records::FormatLayout& f = format("16:Dbl Elim 8 Places");
    const records::Weights w = weightOf("112");
    int bouts = 0, labels = 0;
    for (int l = 1; l <= f.LINES; ++l) {
        int cleared = 0;
        for (int c = 1; c <= f.MAXWIDE; ++c) {
            const int m = f.POSN(l, c, 1);
            const bool label = m == records::PlaceSlot::FifthSixth;
            // A place bout is known by where its winner goes, a label by its own slot value.
            // Testing for zero first keeps empty slots from being looked up in WA.
            const bool bout = m != 0 && f.WA(m, 1) == records::PlaceSlot::FifthSixth;
            if (label || bout) {
                labels += label, bouts += bout;
                // Column c owns bit c - 1, so column 3 adds 4. The bits are gathered because one
                // line may lose slots in several columns.
                cleared |= 1 << (c - 1);
                EXPECT_EQ(w.POSN(l, c, 1), 0) << l << "," << c;
                EXPECT_EQ(w.POSN(l, c, 2), 0) << l << "," << c;
            } else {
                EXPECT_EQ(w.POSN(l, c, 1), f.POSN(l, c, 1)) << l << "," << c;
                EXPECT_EQ(w.POSN(l, c, 2), f.POSN(l, c, 2)) << l << "," << c;
            }
        }
        EXPECT_EQ(w.SPACE(l), f.SPACE(l) & ~cleared) << l;
    }
    EXPECT_EQ(bouts, 2);   // the 5th-place bout's two slots
    EXPECT_GE(labels, 2);  // "5th Place" and "6th Place", wherever they stand
}

TEST_F(Trim, ARoundRobinIsNeverTrimmedWhateverTheCaseOfItsName)
{
    build({{"112", "04:Round Robin"}, {"119", "08:Single Elim 3rd"}});
    app.Misc.rec.SHOWBYES = 0;
    app.Misc.rec.SKIP5TH = 1;
    app.Misc.rec.SKIP7TH = 1;
    select("112");
    const records::Weights robin = app.Weights.rec;
    ASSERT_TRUE(TrimBracketLayout(app));
    // Both the record in memory and the stored one must be unchanged, though the call still
    // reports success.
    EXPECT_EQ(app.Weights.rec, robin);
    EXPECT_EQ(weightOf("112"), robin);

    // "ROUND" in capitals: seeded as an elimination bracket, but its layout is left alone.
    setFormat("119", addCustomFormat("08:Single Elim 3rd", "08:ROUNDUP Elim", {}));
    enter("119", {"A", "B", "C"});
    seed("119");
    const records::Weights w = weightOf("119");
    EXPECT_EQ(w.POSN, format("08:Single Elim 3rd").POSN);
    EXPECT_NE(lineHolder("119", 1), 0);
}
