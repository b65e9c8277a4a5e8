// ValidateFormat on broken copies of sound formats: each class of fault is caught and told in
// words a tournament director can act on.
#include "catalogue_fixture.h"
#include "core/formats/validate_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace formats_test {
namespace {

using records::FormatLayout;

// Returns the first line that holds the place-winners heading in any column, or 0 when the sheet
// has none. The first part of a POSN cell can hold a layout code as well as a match number, which
// is why the heading can be searched for there.
int PlaceBlockHeadingLine(const FormatLayout& f)
{
    for (int line = 1; line <= f.LINES; ++line)
        for (int c = 1; c <= f.MAXWIDE; ++c)
            if (f.POSN(line, c, 1) == records::LayoutCode::PlaceWinnersHeading) return line;
    return 0;
}

// One way to spoil a sound format. The change is made to a copy, so entries don't affect each
// other and may stand in any order.
struct Breakage {
    // Names the entry in the failure trace.
    const char* what;
    // Name of the catalogue format to copy; it must pass validation as it stands.
    const char* base;
    // Changes the copy in place. It may set off further faults besides the one meant.
    std::function<void(FormatLayout&)> breakIt;
    const char* told;  // a part of the message that must come out
};

// "16:Dbl Elim 6 Places": first round 1-8, quarterfinals 9-12, cons round 1 13-16,
// semifinals 17-18, cons round 2 19-22, cons round 3 23-24, cons semifinals 25-26, and the
// finals 27 (5th), 28 (3rd), 29 (1st).
const char* const Dbl16 = "16:Dbl Elim 6 Places";
// Bouts 1 to 15 in five rounds of three, with winner slots 16 to 30, one for each bout in order.
// The numbers expected in the round robin messages below come from this layout.
const char* const RR6 = "06:Round Robin";

// Numbers in the expected messages follow from the base format, so renumbering a base means
// revising its entries. In Dbl16, match 12's loser fills the bottom side of 19: sending 13's loser
// there as well feeds that side twice, and clearing 12's leaves it unfed. Slot 251 holds 1st and
// 2nd place, 252 starts at 3rd and 253 at 5th, so giving 253 to the winner of the 3rd-place bout
// 28 reaches 5th place twice. A negative session start marks the session unused, while its size
// still names the first match.
const Breakage breakages[] = {
    {"size below 4", Dbl16, [](FormatLayout& f) { f.SIZE = 3; }, "The size is 3; a format has 4 to 64 bracket lines."},
    {"size without a seed table", Dbl16, [](FormatLayout& f) { f.SIZE = 20; f.NAME = "20:Odd"; },
     "An elimination bracket has 4, 8, 16, 32 or 64 lines"},
    {"name without its size", Dbl16, [](FormatLayout& f) { f.NAME = "Sixteen Dbl"; },
     "must begin with the size as two digits and a colon (\"16:\")"},
    {"no sessions", Dbl16, [](FormatLayout& f) { f.SESSIONS = 0; }, "The format has no sessions."},
    {"too many sessions", Dbl16, [](FormatLayout& f) { f.SESSIONS = 33; }, "it may have at most 32"},
    {"unnamed session", Dbl16, [](FormatLayout& f) { f.SSNNAME(3) = ""; }, "Session 3 has no name."},
    {"gap between sessions", Dbl16, [](FormatLayout& f) { f.STARTSTOP(2, 1) = 11; }, "Matches 9 to 10 are in no session."},
    {"overlapping sessions", Dbl16, [](FormatLayout& f) { f.STARTSTOP(3, 1) = 12; },
     "Session 3 starts at match 12, which session 2 already holds."},
    {"session ending before it starts", Dbl16, [](FormatLayout& f) { f.STARTSTOP(2, 2) = 5; },
     "Session 2 ends at match 5 before it starts at match 9."},
    {"empty last session", Dbl16, [](FormatLayout& f) { f.STARTSTOP(8, 2) = -1; }, "The last session (8) holds no matches"},
    {"too many matches", Dbl16, [](FormatLayout& f) { f.STARTSTOP(8, 2) = 250; }, "it may have at most 244"},
    {"winner sent back", Dbl16, [](FormatLayout& f) { f.WA(12, 1) = 9; }, "Match 12's winner goes to match 9, which is not later."},
    {"loser sent back", Dbl16, [](FormatLayout& f) { f.LA(20, 1) = 19; }, "Match 20's loser goes to match 19, which is not later."},
    {"side neither top nor bottom", Dbl16, [](FormatLayout& f) { f.WA(1, 2) = 3; }, "on side 3; the side is 1 (top) or 2 (bottom)"},
    {"winner to no match and no place", Dbl16, [](FormatLayout& f) { f.WA(27, 1) = 247; },
     "Match 27's winner goes to match 247, which is neither a match of this format nor a place."},
    {"winner going nowhere", Dbl16, [](FormatLayout& f) { f.WA(5, 1) = 0; f.WA(5, 2) = 0; }, "Match 5's winner goes nowhere."},
    {"side fed twice", Dbl16, [](FormatLayout& f) { f.LA(13, 1) = 19; f.LA(13, 2) = 2; },
     "Match 19's bottom side receives wrestlers from matches 12 and 13."},
    {"side never fed", Dbl16, [](FormatLayout& f) { f.LA(12, 1) = 0; f.LA(12, 2) = 0; }, "Match 19's bottom side receives no wrestler."},
    {"first round fed by a match", Dbl16, [](FormatLayout& f) { f.WA(1, 1) = 2; f.WA(1, 2) = 1; },
     "Match 2 holds bracket lines 3 and 4, yet match 1 also sends a wrestler to its top side."},
    {"place reached twice", Dbl16, [](FormatLayout& f) { f.WA(28, 1) = 253; }, "5th place is reached from matches 27 and 28."},
    {"nobody becomes champion", Dbl16, [](FormatLayout& f) { f.WA(29, 1) = 252; }, "No match decides 1st place."},
    {"linked matches in a circle", Dbl16, [](FormatLayout& f) { f.AUTO(20) = 21; f.AUTO(21) = 20; },
     "The linked matches starting at match 20 run in a circle (20, 21 and 20)."},
    {"match linked to itself", Dbl16, [](FormatLayout& f) { f.AUTO(5) = 5; }, "Match 5 is linked to itself."},
    {"link to no match", Dbl16, [](FormatLayout& f) { f.AUTO(5) = 70; }, "Match 5 is linked to match 70, which is not a match"},
    {"advancement category", Dbl16, [](FormatLayout& f) { f.AD(3) = 3; }, "Match 3's advancement category is 3"},
    {"place beyond 8th", Dbl16, [](FormatLayout& f) { f.PLACE(29, 1) = 9; }, "Match 29 gives its winner place 9; places run 1 to 8."},
    {"forced bye beyond the bracket", Dbl16, [](FormatLayout& f) { f.FORCEBYE(20) = 1; },
     "Line 20 is a forced bye, but the bracket has 16 lines."},
    {"forced bye missing", "12:Dbl Elim 6 Places", [](FormatLayout& f) { f.FORCEBYE(7) = 0; },
     "A 12-entry format on 16 lines needs 4 forced byes; it has 3."},
    {"sheet too wide", Dbl16, [](FormatLayout& f) { f.MAXWIDE = 11; }, "The bracket sheet has 11 columns; it may have 1 to 10."},
    {"sheet without columns", Dbl16, [](FormatLayout& f) { f.MAXWIDE = 0; }, "The bracket sheet has 0 columns"},
    {"too many lines", Dbl16, [](FormatLayout& f) { f.LINES = 256; }, "The bracket sheet has 256 lines; it may have at most 255."},
    {"sheet without lines", Dbl16, [](FormatLayout& f) { f.LINES = 0; },
     "The bracket sheet has no lines, so its brackets would print nothing."},
    {"sheet drawing no slot", Dbl16, [](FormatLayout& f) { for (int l = 1; l <= f.LINES; ++l) f.SPACE(l) = 0; },
     "The bracket sheet draws none of the format's bout slots, so its brackets would print nothing."},
    {"sheet drawing only some bouts", "04:WB 3rd", [](FormatLayout& f) { f.LINES = 3; },
     "The bracket sheet does not draw match 2's top slot nor 8 more slots, so its brackets would print without them."},
    {"round robin sheet drawing no slot", RR6, [](FormatLayout& f) { for (int l = 1; l <= f.LINES; ++l) f.SPACE(l) = 0; },
     "The bracket sheet draws none of the format's bout slots"},
    {"main column beyond the sheet", Dbl16, [](FormatLayout& f) { f.MAINCOL = 9; }, "The main column is 9, beyond the sheet's 6 columns."},
    {"page break beyond the sheet", Dbl16, [](FormatLayout& f) { f.PAGEBRK(1) = 200; }, "Page break 1 names line 200"},
    {"portrait too wide", "64:Dbl Elim 8 Places", [](FormatLayout& f) { f.PORTRAIT = 1; },
     "A portrait bracket sheet prints at most 8 columns; this one has 10"},
    {"cell naming a missing match", Dbl16, [](FormatLayout& f) { f.POSN(1, 1, 1) = 200; },
     "Line 1, column 1 shows match 200, which this format does not have."},
    {"cell with a bad side", Dbl16, [](FormatLayout& f) { f.POSN(1, 1, 2) = 0; }, "Line 1, column 1 shows side 0 of match 1"},
    {"drawn cell showing nothing", Dbl16, [](FormatLayout& f) { f.POSN(1, 1, 1) = 0; }, "Line 1, column 1 is drawn but shows nothing."},
    {"column beyond the sheet marked drawn", Dbl16, [](FormatLayout& f) { f.SPACE(1) |= 1 << 9; },
     "Line 1 marks column 10 as drawn, beyond the sheet's 6 columns."},
    {"bout inside the place block", Dbl16,
     [](FormatLayout& f) {
         // The block's position is looked up rather than written as a number, so the entry
         // survives a change in the sheet's length. One line below the heading is inside the
         // block, where a cell showing a bout does not belong.
         int line = PlaceBlockHeadingLine(f) + 1;
         f.POSN(line, 2, 1) = 5;
         f.POSN(line, 2, 2) = 1;
     },
     "shows match 5 inside the place-winners block"},
    {"round robin of an odd size", RR6, [](FormatLayout& f) { f.SIZE = 7; f.NAME = "07:Round Robin"; },
     "A round robin has 4, 6, 8, 10 or 12 positions; this one has 7."},
    {"round robin with a bout too few", RR6, [](FormatLayout& f) { f.STARTSTOP(5, 2) = 14; },
     "A round robin of 6 has 15 bouts, but the sessions end at match 14."},
    {"round robin bout feeding another", RR6, [](FormatLayout& f) { f.WA(4, 1) = 9; f.WA(4, 2) = 1; },
     "Match 4's winner goes to match 9, but every bout of a round robin is filled from its schedule."},
    {"round robin winner going nowhere", RR6, [](FormatLayout& f) { f.WA(1, 1) = 0; f.WA(1, 2) = 0; },
     "Match 1's winner goes nowhere; every bout of a round robin sends its winner to a slot of its own above the last "
     "bout."},
    {"round robin bout deciding 1st place", RR6, [](FormatLayout& f) { f.WA(15, 1) = 251; f.WA(15, 2) = 1; },
     "Match 15's winner goes to 1st place, but a round robin awards no places through its bouts; each winner goes to a "
     "slot of its own above the last bout."},
    {"round robin winner beyond its winner slots", RR6, [](FormatLayout& f) { f.WA(3, 1) = 244; },
     "Match 3's winner goes to match 244, beyond a round robin's winner slots, which end at match 243."},
    {"round robin winner outside the slots built", RR6, [](FormatLayout& f) { f.WA(3, 1) = 40; },
     "Match 3's winner goes to match 40, outside the slots from match 1's winner slot (16) to match 15's (30) that the "
     "tournament is built with."},
    {"round robin winner on a bad side", RR6, [](FormatLayout& f) { f.WA(2, 2) = 3; },
     "Match 2's winner goes to match 17 on side 3; the side is 1 (top) or 2 (bottom)."},
    {"round robin winners sharing a slot", RR6, [](FormatLayout& f) { f.WA(7, 1) = 23; },
     "Matches 7 and 8 send their winners to the same slot (match 23, top side); each bout of a round robin needs one of "
     "its own, where the bracket sheet shows its number and result."},
    {"round robin winner slots moved up", RR6, [](FormatLayout& f) { f.WA(1, 1) = 17; f.WA(1, 2) = 2; },
     "Match 1's winner goes to match 17, but a round robin's winner slots start just above its last bout, at match 16."},
    {"round robin loser placed", RR6, [](FormatLayout& f) { f.LA(15, 1) = 251; f.LA(15, 2) = 2; },
     "Match 15's loser goes to 2nd place, but a round robin's losers go nowhere."},
    {"round robin bout awarding a place", RR6, [](FormatLayout& f) { f.PLACE(15, 1) = 1; },
     "Match 15 gives its winner place 1, but a round robin's bouts award no places."},
    {"round robin sheet showing a place", RR6, [](FormatLayout& f) { f.POSN(1, 1, 1) = 251; },
     "Line 1, column 1 shows 1st place, which a round robin does not award."},
    {"round robin sheet showing a slot it does not have", RR6, [](FormatLayout& f) { f.POSN(1, 1, 1) = 40; },
     "Line 1, column 1 shows match 40, which this format does not have."},
    {"round robin bout slot not drawn", RR6, [](FormatLayout& f) { f.SPACE(1) = 0; },
     "Match 1's top slot is not drawn on the bracket sheet."},
    {"round robin winner slot not drawn", RR6, [](FormatLayout& f) { f.SPACE(2) = 0; },
     "Match 1's winner slot (match 16) is not drawn on the bracket sheet, which then shows neither the bout's number "
     "nor its result."},
    {"round robin winner slot with no column for the bout number", RR6,
     [](FormatLayout& f) {
         // SPACE is a bit mask of drawn columns, with bit c - 1 standing for column c, so the
         // value 1 draws column 1 alone. The cell is then pointed at the top side of slot 16, bout
         // 1's winner slot, which puts the slot in the one column that has nothing to its left.
         f.SPACE(2) = 1;
         f.POSN(2, 1, 1) = 16;
         f.POSN(2, 1, 2) = 1;
     },
     "Match 1's winner slot (match 16) stands in column 1, which leaves the bout number no column to its left."},
    {"round robin round marked unused", RR6, [](FormatLayout& f) { f.STARTSTOP(2, 1) = -4; },
     "Match 4 lies in session 2, which is marked unused: the bout would never be called, yet a round robin's schedule "
     "fills it."},
    {"unused session still fed", Dbl16, [](FormatLayout& f) { f.STARTSTOP(2, 1) = -9; },
     "Match 1's winner goes to match 9 in session 2, which is marked unused: the bout would never be called."},
    {"unused session holding the first round", Dbl16, [](FormatLayout& f) { f.STARTSTOP(1, 1) = -1; },
     "Match 1 holds bracket lines 1 and 2, but it lies in session 1, which is marked unused: the bout would never be "
     "called."},
    {"unused final", "04:WB 3rd", [](FormatLayout& f) { f.STARTSTOP(2, 1) = -3; },
     "Match 1's loser goes to match 3 in session 2, which is marked unused"},
    {"round robin sheet with a place block", RR6, [](FormatLayout& f) { f.POSN(1, 1, 1) = records::LayoutCode::PlaceWinnersHeading; },
     "Line 1, column 1 opens a place-winners block, but a round robin awards no places."},
    {"round robin with a forced bye", RR6, [](FormatLayout& f) { f.FORCEBYE(3) = 1; },
     "A round robin has no forced byes, but line 3 is one."},
    {"match linked from two chains", Dbl16, [](FormatLayout& f) { f.AUTO(1) = 3; f.AUTO(2) = 3; },
     "Match 3 is linked from matches 1 and 2; a linked match follows the result of one chain only."},
    {"link from a bout never called", "04:WB 3rd",
     [](FormatLayout& f) {
         // Adds a third session that holds only match 5. The negative start marks it unused, and
         // the link from 5 to 2 then makes a real semifinal wait for a result that never comes.
         f.SESSIONS = 3;
         f.STARTSTOP(3, 1) = -5;
         f.STARTSTOP(3, 2) = 5;
         f.SSNNAME(3) = "Spare";
         f.AUTO(5) = 2;
     },
     "Match 5 is linked to match 2, but it lies in session 3, which is marked unused: the bout would never be called, "
     "and its linked match would wait for it for good."},
    // The 3rd-place bout, fed by bout 1's loser, linked to bout 1: each waits for the other.
    {"link back into its own feed", "04:WB 3rd", [](FormatLayout& f) { f.AUTO(3) = 1; },
     "Matches 1, 3 and 4 can never be decided, for they wait in a circle: match 1, linked from match 3, waits for its "
     "result, and match 3 waits for the loser of match 1."},
    {"semifinal linked to a quarterfinal feeding it", "08:Single Elim 3rd", [](FormatLayout& f) { f.AUTO(5) = 1; },
     "Matches 1, 5, 7 and 8 can never be decided, for they wait in a circle: match 1, linked from match 5, waits for "
     "its result, and match 5 waits for the winner of match 1."},
    // Quarterfinal 12 linked from bout 19 of the consolation, which waits for 12's loser.
    {"circle of links and feeds", Dbl16, [](FormatLayout& f) { f.AUTO(19) = 12; },
     "can never be decided, for they wait in a circle: match 12, linked from match 19, waits for its result, and match "
     "19 waits for the loser of match 12."},
    // The 7th-place bout 11 sends its loser to the 5th-place bout 12 in the place of cons
    // semifinal 10's: a tournament that leaves it unwrestled never fills 12.
    {"a bout waiting for a place bout left unwrestled", "08:Dbl Elim 8 Places",
     [](FormatLayout& f) {
         // Moves the feed of match 12 from 10's loser to 11's. The target is copied before 10's is
         // cleared, and it is cleared so that the side still has exactly one source; otherwise the
         // message wanted here would come with a complaint about a side fed twice. With the
         // 7th-place bout wrestled the format plays through, and only without it does 12 wait for
         // good.
         f.LA(11, 1) = f.LA(10, 1);
         f.LA(11, 2) = f.LA(10, 2);
         f.LA(10, 1) = 0;
         f.LA(10, 2) = 0;
     },
     "Without its 7th-place bout (\"Eliminate 7th Place Match?\"): Match 12 can never be decided, for match 12 waits "
     "for the loser of match 11, and match 11 decides 7th place, which is left unwrestled."},
};

// A chain may start at a 5th- or 7th-place bout: wrestled, it carries its chain; left unwrestled
// ("Eliminate 5th Place Match?", "Eliminate 7th Place Match?"), it carries nothing and its links
// are wrestled as bouts of their own. Such a format plays through either way and is sound.
TEST(ValidateFormat, AChainFromAPlaceBoutThatPlaysThroughEitherWayIsSound)
{
    // AUTO(from) is set to the match to, which then waits for from's result.
    struct Case {
        const char* base;
        int from, to;
    };
    // Place bouts close the numbering, so 11 is the 7th-place bout of the 14-bout format but the
    // 5th-place bout of the 13-bout one, and 27 of 29 and 28 of 30 are 5th-place bouts too. The
    // targets include a lower-numbered bout (9 and 14), the final (13) and the 3rd-place bout
    // (29).
    for (const Case& c : {Case{"08:Dbl Elim 8 Places", 11, 9}, Case{"08:Dbl Elim 6 Places", 11, 13},
                          Case{"12:Dbl Elim 6 Places", 27, 14}, Case{"16:Dbl Elim 8 Places", 28, 29}}) {
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        FormatLayout f = Format(c.base);
        // The link is stored in a byte, hence the cast from int.
        f.AUTO(c.from) = kf::Byte(c.to);
        EXPECT_EQ(core::ValidateFormat(f), std::vector<std::string>{});
    }
}

// Copies the base, proves it sound, breaks it, and looks for the expected words among all the
// faults returned. Only the presence of the message is required, not that it is the only one or
// the first, since one change often breaks several rules at once.
TEST(ValidateFormat, CatchesEachKindOfFaultOnABrokenCopy)
{
    for (const Breakage& b : breakages) {
        SCOPED_TRACE(b.what);
        FormatLayout f = Format(b.base);
        // Has to come before the break: if the base already had faults, the expected text might be
        // found without the change having caused it. A failure here ends the whole test, so the
        // entries after it are not tried.
        ASSERT_TRUE(core::ValidateFormat(f).empty());
        b.breakIt(f);
        std::vector<std::string> faults = core::ValidateFormat(f);
        std::string all;
        // Joined into one text so that a failure prints everything that was reported, which shows
        // whether the wording changed or the fault was missed.
        for (const std::string& s : faults) all += s + "\n";
        EXPECT_NE(all.find(b.told), std::string::npos) << "expected \"" << b.told << "\" among:\n" << all;
    }
}

// A round robin's bouts need slots of their own within the range the tournament is built
// with, drawn on the sheet; which bout takes which is the format's own affair.
TEST(ValidateFormat, ARoundRobinsBoutsMayTakeAnyOwnWinnerSlotsOfTheRangeDrawn)
{
    // Bouts 7 and 8 trade slots 22 and 23. Bouts 1 and 15 keep 16 and 30, so the ends of the range
    // stay where the tournament expects them; moving bout 1's slot would be a fault even if every
    // slot stayed distinct.
    FormatLayout f = Format(RR6);
    std::swap(f.WA(7, 1), f.WA(8, 1));
    EXPECT_EQ(core::ValidateFormat(f), std::vector<std::string>{});
}

// A session marked unused is never called: it passes as long as nothing sends a wrestler into
// it (its own bouts' winners and losers count for nobody).
TEST(ValidateFormat, AnUnusedSessionThatNothingFeedsPasses)
{
    FormatLayout f = Format("04:WB 3rd");  // semifinals 1-2, finals 3 (3rd place) and 4
    // Session 3 has to be free, or the lines below would overwrite a real session instead of
    // adding one.
    ASSERT_EQ(f.SESSIONS, 2);
    f.SESSIONS = 3;
    // The minus sign marks the session unused. Start and end still name match 5, its only bout.
    f.STARTSTOP(3, 1) = -5;
    f.STARTSTOP(3, 2) = 5;
    f.SSNNAME(3) = "Spare";
    f.WA(5, 1) = 4;  // would be a second source of the final's top side, were it ever called
    f.WA(5, 2) = 1;
    EXPECT_EQ(core::ValidateFormat(f), std::vector<std::string>{});
    // Only the sign changes. Match 5 now counts, so its winner goes to the earlier match 4, whose
    // top side semifinal 1 already fills, and nobody feeds match 5 itself. Any fault will do here,
    // as the wording is covered by the table of breakages.
    f.STARTSTOP(3, 1) = 5;  // in use, the same bout is a fault
    EXPECT_NE(core::ValidateFormat(f), std::vector<std::string>{});
}

// Links that feed links, chains of several links, a chain ending in a place bout and links to
// earlier bouts outside their own feed all play through: every bout can be decided.
TEST(ValidateFormat, LinkedFormatsWhoseBoutsCanAllBeDecidedPass)
{
    // Each pair is a bout and the bout linked to it, and pairs that share a number form a chain:
    // 19, 23, 25 and 29 run on from one another and end in the 3rd-place bout. The pair 13 and 9
    // links to an earlier bout, which is sound because 13 does not itself wait for 9. Base formats
    // repeat because each row is tried on its own.
    const std::vector<std::pair<const char*, std::vector<std::pair<int, int>>>> linked = {
        {"16:Dbl Elim 8 Places", {{1, 3}, {4, 10}}},
        {"16:Dbl Elim 8 Places", {{2, 14}, {14, 23}, {17, 25}}},
        {"16:Dbl Elim 8 Places", {{19, 23}, {23, 25}, {25, 29}}},
        {"16:Dbl Elim 8 Places", {{13, 9}}},
        {"08:Dbl Elim 8 Places", {{1, 2}, {2, 3}, {3, 4}}},
        {"12:Dbl Elim 6 Places", {{1, 2}, {3, 4}}},
    };
    for (const auto& [base, links] : linked) {
        SCOPED_TRACE(base);
        // A fresh copy for each row, so links set for one row do not join up with those of the
        // next.
        FormatLayout f = Format(base);
        for (const auto& [from, to] : links) f.AUTO(from) = kf::Byte(to);
        EXPECT_EQ(core::ValidateFormat(f), std::vector<std::string>{});
    }
}

// The report is capped: 25 faults are listed in full and one closing line counts those left over,
// so the result has 26 entries however many faults there are.
TEST(ValidateFormat, AFormatBrokenEverywhereListsTheFirstFaultsAndCountsTheRest)
{
    FormatLayout f = Format(Dbl16);
    for (int line = 1; line <= f.LINES; ++line) {
        // Sets the bits of columns 1 to 6, the full width of this sheet. Every cell is then drawn
        // while its match number is 0, which gives one fault per cell.
        f.SPACE(line) = 0x3f;
        for (int c = 1; c <= 6; ++c) f.POSN(line, c, 1) = 0;
    }
    std::vector<std::string> faults = core::ValidateFormat(f);
    ASSERT_EQ(faults.size(), 26u);
    // Faults come in sheet order, so the first line and column lead the list. A sheet of 40 lines,
    // for example, would have 240 empty cells and one fault for the sheet as a whole, 241 in all,
    // and the closing line would say 216.
    EXPECT_EQ(faults.front(), "Line 1, column 1 is drawn but shows nothing.");
    // Every cell, and then the sheet that draws none of the bouts' slots.
    EXPECT_EQ(faults.back(), "... and " + std::to_string(f.LINES * 6 + 1 - 25) + " more faults.");
}

TEST(ValidateFormat, AnEmptyRecordIsRefusedWithoutAnythingElse)
{
    // The braces zero the record, so it has no name, size, sessions or sheet.
    FormatLayout empty{};
    std::vector<std::string> faults = core::ValidateFormat(empty);
    // Stops the test before front() is called, which is undefined on an empty vector. The missing
    // name has to be the first fault told; the rest of the list is not examined.
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), "The format has no name.");
}

}  // namespace
}  // namespace formats_test
