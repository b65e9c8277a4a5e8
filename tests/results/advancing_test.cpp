// The advancing engine, case by case, through the result step: every slot and match a result
// changes, and nothing else.
#include "results/advancing/advancing.h"
#include "results_fixture.h"

#include <algorithm>
#include <map>

using namespace results_test;

namespace {

// What the engine may change of a match, in words.
std::string render(const records::Results& r)
{
    // The tokens come in a fixed order, and the expected lines must use the same one, since they
    // are compared as whole strings. A match with nothing to report gives an empty text.
    std::string s;
    auto add = [&](const std::string& token) { s += (s.empty() ? "" : " ") + token; };
    if (r.INQUEUE) add("queued");
    if (r.WRESTLED) add("wrestled");
    if (r.BYEMATCH) add("bye");
    if (r.DBLBYE) add("dblbye");
    if (r.CANCHANGE) add("changeable");
    // The test runs the other way from those above: the word stands for a zero in WINNERCHANGE.
    if (r.WINNERCHANGE == 0) add("locked");
    // The winner is named only for a match that is decided or a bye, so a value left in an open
    // match does not show here.
    if (r.WRESTLED || r.BYEMATCH) add("winner=" + std::to_string(r.WINNER));
    for (int side = 1; side <= 2; ++side)
        if (r.MISSEDAD(side) != 0)
            add("missed" + std::to_string(side) + "=" + std::to_string(r.MISSEDAD(side)) + "/" +
                std::to_string(r.MISSEDSSN(side)));
    // A start is shown as soon as the date or the time is set, so a result that touched either
    // would add an unexpected token.
    if (r.BEGINDATE != 0 || r.BEGINTIME != 0)
        add("start=" + std::to_string(r.BEGINDATE) + "/" + std::to_string(r.BEGINTIME));
    return s;
}

// Every row that differs, as "103 m5 queued" (a match as it is now) or "103 x5/1 101 T101"
// (a slot), sorted.
std::string changes(const Snapshot& before, const Snapshot& after)
{
    std::vector<std::string> out;
    // Looking up a position that was not there before gives an empty record, so a newly added row
    // differs from it and is reported too. Round-robin winners rely on the same lookup for slots.
    std::map<long long, records::Results> matches(before.results.begin(), before.results.end());
    for (const auto& [position, r] : after.results)
        if (!(matches[position] == r)) out.push_back(r.WTCLASS.str() + " m" + std::to_string(r.MCH) + " " + render(r));
    std::map<long long, records::XRef> slots(before.slots.begin(), before.slots.end());
    for (const auto& [position, x] : after.slots)
        if (!(slots[position] == x))
            out.push_back(x.WTCLASS.str() + " x" + std::to_string(x.MCH) + "/" + std::to_string(x.TOPBOTTOM) + " " +
                          std::to_string(x.WRSNUM) + " " + x.TEAM.str());
    // No case below lists "misc", so a result that changed the tournament record would fail its
    // case.
    if (!(before.misc == after.misc)) out.push_back("misc");
    // The order in which the engine writes is not part of the comparison. The test of linked
    // matches checks that order.
    std::sort(out.begin(), out.end());
    std::string joined;
    for (const std::string& line : out) joined += line + "\n";
    return joined;
}

std::string sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
}

// "103" is an 8-line double elimination (quarterfinals 1-4 into semifinals 5-6 and the first
// consolation round 7-8; 7 and 8 into the consolation semifinals 9-10; 11 to 14 the bouts for
// 7th, 5th, 3rd and 1st place), wrestlers 101 to 108 on its lines. "112" is a round robin of
// 4, its bouts queued, so the tournament never runs out of queued matches here.
class EngineCases : public ResultsTest {
protected:
    // Builds both classes once and saves the files, so each case can start from the same state
    // without building again.
    void SetUp() override
    {
        ResultsTest::SetUp();
        build({{"103", "08:Dbl Elim 8 Places"}, {"112", "04:Round Robin"}});
        placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108});
        placeRoundRobin4("112", {201, 202, 203, 204});
        // Queued bouts must remain elsewhere, or a case that decides the only open match could set
        // off what happens when the queue is empty.
        for (int bout = 1; bout <= 6; ++bout) changeMatch("112", bout, [](records::Results& r) { r.INQUEUE = 1; });
        saveFiles("built");
    }

    // Writes a result straight into the record without going through the engine, so nobody
    // advances and nothing is locked. Cases use it to prepare matches that were decided earlier.
    void wrestled(int m, kf::Byte winner = 1)
    {
        changeMatch("103", m, [&](records::Results& r) {
            r.WRESTLED = 1;
            r.CANCHANGE = 1;
            r.WINNER = winner;
        });
    }
};

// One result and the full list of rows it changes. The setup runs on restored files before the
// first snapshot, so its own edits do not belong in the list. A row missing from the list fails
// the case just as a wrong one does.
struct EngineCase {
    const char* name;
    std::function<void()> setup;
    const char* cls;
    int match;
    kf::Byte winner;
    std::vector<std::string> changes;
};

}  // namespace

TEST_F(EngineCases, EachResultChangesExactlyWhatItShould)
{
    // In a slot such as "x7/1" the number is the match and the digit after the stroke the side.
    // For the round robin of six bouts the slot is 6 plus the bout: bout 1 writes to 7 and bout 6
    // to 12.
    const EngineCase cases[] = {
        {"a first-round result: the winner to a semifinal, the loser to the consolation round",
         [] {}, "103", 1, 1,
         {"103 m1 wrestled changeable winner=1", "103 x5/1 101 T101", "103 x7/1 102 T102"}},
        {"the second winner into a semifinal completes it: queued",
         [this] { setSlot("103", 5, 1, 101); }, "103", 2, 2,
         {"103 m2 wrestled changeable winner=2", "103 x5/2 104 T104", "103 x7/2 103 T103", "103 m5 queued"}},
        {"a final fills the 1st and 2nd place slots and locks its semifinals",
         [this] {
             // Both finalists must be known, because the result fills two places: with side 2
             // winning, 105 goes to 251/1 and 101 to 251/2.
             setSlot("103", 14, 1, 101);
             setSlot("103", 14, 2, 105);
         },
         "103", 14, 2,
         {"103 m14 wrestled changeable winner=2", "103 x251/1 105 T105", "103 x251/2 101 T101",
          "103 m5 locked", "103 m6 locked"}},
        {"without first-round advancement the loser is out: a bye with his team completes the "
         "consolation match at once, and the bye's winner notes it on his side only",
         [this] {
             // The loser 102 is out, so his slot 7/1 gets 0 with his team. As 104 already waits on
             // side 2, match 7 ends as a bye, 104 moves on to 9/1, and the loser's side of that
             // bye sends 0 without a team to 11/1.
             changeTourney([](records::Misc& m) { m.FIRSTADVANCE = 0; });
             setSlot("103", 7, 2, 104);
             changeMatch("103", 9, [](records::Results& r) {
                 // Side 2 of match 9 already holds values. They must still be 6/2 afterwards, when
                 // the bye's winner has written 7/3 on side 1.
                 r.MISSEDAD(2) = 6;
                 r.MISSEDSSN(2) = 2;
             });
         },
         "103", 1, 1,
         {"103 m1 wrestled changeable winner=1", "103 x5/1 101 T101", "103 x7/1 0 T102",
          "103 m7 wrestled bye winner=2", "103 x9/1 104 T104", "103 m9 missed1=7/3 missed2=6/2", "103 x11/1 0 "}},
        {"two byes meet: completed with winner side 1, a bye without a team to both destinations",
         [this] {
             changeTourney([](records::Misc& m) { m.FIRSTADVANCE = 0; });
             // The first bye is placed by hand and the second comes from match 2. With nobody on
             // either side, match 7 still has to be finished, or the matches after it would wait
             // for ever.
             setSlot("103", 7, 1, ByeMarker, "T102");
         },
         "103", 2, 1,
         {"103 m2 wrestled changeable winner=1", "103 x5/2 103 T103", "103 x7/2 0 T104",
          "103 m7 wrestled bye dblbye winner=1", "103 x9/1 0 ", "103 m9 missed1=7/3", "103 x11/1 0 "}},
        {"a double forfeit sends the forfeit with each side's team; a forfeit against a wrestler is queued",
         [this] { setSlot("103", 6, 2, 107); }, "103", 3, 3,
         {"103 m3 wrestled changeable winner=3", "103 x6/1 32767 T105", "103 x8/1 32767 T106", "103 m6 queued"}},
        {"a complete 5th-place bout is not queued when the tournament skips it",
         [this] {
             // Match 10's loser 105 joins 102 and completes match 12. With the bout skipped it
             // keeps both wrestlers but is not queued. Matches 8 and 5 are locked because they
             // supplied the two wrestlers of match 10.
             changeTourney([](records::Misc& m) { m.SKIP5TH = 1; });
             setSlot("103", 12, 1, 102);
             setSlot("103", 10, 1, 104);
             setSlot("103", 10, 2, 105);
         },
         "103", 10, 1,
         {"103 m10 wrestled changeable winner=1", "103 x13/2 104 T104", "103 x12/2 105 T105", "103 m8 locked",
          "103 m5 locked"}},
        {"... and is queued when it does not",
         [this] {
             // The same slots as in the case before, without the skip. The only difference in the
             // expected rows is that match 12 is queued, so the skip alone explains it.
             setSlot("103", 12, 1, 102);
             setSlot("103", 10, 1, 104);
             setSlot("103", 10, 2, 105);
         },
         "103", 10, 1,
         {"103 m10 wrestled changeable winner=1", "103 x13/2 104 T104", "103 x12/2 105 T105", "103 m8 locked",
          "103 m5 locked", "103 m12 queued"}},
        {"a complete 7th-place bout is not queued when the tournament skips it",
         [this] {
             // Match 8's loser 108 completes match 11 beside 102, which is then left out of the
             // queue. Its winner still goes to 10/1 as usual.
             changeTourney([](records::Misc& m) { m.SKIP7TH = 1; });
             setSlot("103", 11, 1, 102);
             setSlot("103", 8, 1, 106);
             setSlot("103", 8, 2, 108);
         },
         "103", 8, 1,
         {"103 m8 wrestled changeable winner=1", "103 x10/1 106 T106", "103 x11/2 108 T108", "103 m3 locked",
          "103 m4 locked"}},
        {"with AutoQueue 0 a match that becomes complete is not queued",
         [this] {
             // Match 5 becomes complete with 101 and 103, which would queue it in the default
             // case. Only the queueing is held back, and both wrestlers are still placed.
             app.AutoQueue = 0;
             setSlot("103", 5, 1, 101);
         },
         "103", 2, 1, {"103 m2 wrestled changeable winner=1", "103 x5/2 103 T103", "103 x7/2 104 T104"}},
        {"with AutoQueue 0 byes are still completed and advanced",
         [this] {
             // A bye needs nobody to call it to a mat, so its completion must not depend on the
             // queue setting. The rows are those of the earlier bye case, without the side 2
             // values.
             app.AutoQueue = 0;
             changeTourney([](records::Misc& m) { m.FIRSTADVANCE = 0; });
             setSlot("103", 7, 2, 104);
         },
         "103", 1, 1,
         {"103 m1 wrestled changeable winner=1", "103 x5/1 101 T101", "103 x7/1 0 T102",
          "103 m7 wrestled bye winner=2", "103 x9/1 104 T104", "103 m9 missed1=7/3", "103 x11/1 0 "}},
        {"the feeders of the decided match are locked, through a bye match to the match that fed "
         "its present side, and no others",
         [this] {
             // Match 9 gets 102 from the bye in 7 and 107 from 6. The lock goes on from 7 to match
             // 1, where 102 really wrestled. Match 2, which fed the empty side, has a result too
             // and must stay unlocked.
             wrestled(1);
             wrestled(2);
             wrestled(6);
             changeMatch("103", 7, [](records::Results& r) {
                 r.WRESTLED = 1;
                 r.BYEMATCH = 1;
                 r.WINNER = 1;
             });
             setSlot("103", 7, 1, 102);
             setSlot("103", 7, 2, ByeMarker, "T104");
             setSlot("103", 9, 1, 102);
             setSlot("103", 9, 2, 107);
         },
         "103", 9, 1,
         {"103 m9 wrestled changeable winner=1", "103 x13/1 102 T102", "103 x12/1 107 T107",
          "103 m7 wrestled bye locked winner=1", "103 m6 wrestled changeable locked winner=1",
          "103 m1 wrestled changeable locked winner=1"}},
        {"a match that has a result is never queued again when its slot is written again",
         [this] {
             // Writing 101 into 5/1 again leaves the slot as it was, so it is not listed. Match 5
             // is complete and already decided, and completeness alone must not queue it.
             setSlot("103", 5, 1, 101);
             setSlot("103", 5, 2, 103);
             wrestled(5);
         },
         "103", 1, 1, {"103 m1 wrestled changeable winner=1", "103 x7/1 102 T102"}},
        {"a round-robin bout sends its winner to a slot of its own above the last bout",
         [] {}, "112", 1, 2, {"112 m1 wrestled changeable winner=2", "112 x7/1 202 T202"}},
        {"... the last bout too", [] {}, "112", 6, 1,
         {"112 m6 wrestled changeable winner=1", "112 x12/1 202 T202"}},
    };
    // The name is traced first, so a failure inside the setup or the result step also tells which
    // case it belongs to.
    for (const EngineCase& c : cases) {
        SCOPED_TRACE(c.name);
        restoreFiles("built");
        // AutoQueue is set on the program object, and two cases turn it off. It must be set back
        // here, or the cases after them would run without queueing.
        app.AutoQueue = 1;
        changeTourney([](records::Misc&) {});
        c.setup();
        // Taken after the setup and just before the result, so the comparison sees only what the
        // result step did.
        const Snapshot before = snapshot();
        EXPECT_EQ(decide(c.cls, c.match, c.winner), core::RecordSaved);
        EXPECT_EQ(changes(before, snapshot()), sorted(c.changes));
    }
    // Checked once after the loop: none of the cases may show the user a message.
    EXPECT_TRUE(ui.messages().empty());
}

// m -> a1 -> a2 -> a3 on a format copy linked by hand: the winner's walk takes a1 and a3, then
// the loser is placed, then a2; a link's winner side follows m's, side 1 after a double forfeit.
TEST_F(ResultsTest, LinkedMatchesAreCarriedAlongInTheirOrder)
{
    // The larger bracket gives four first-round bouts whose winners and losers all go to different
    // slots, so each write can be traced to one bout.
    build({{"103", "16:Dbl Elim 8 Places"}});
    placeLines("103", {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116});
    // First-round bouts 1, 3, 5 and 7: winners to 9, 10, 11, 12 (top), losers to 13 to 16 (top).
    changeFormat("103", [](records::Weights& w) {
        // The links make the chain 1, 3, 5, 7. Bout 3 has 105 and 106, bout 5 has 109 and 110, and
        // bout 7 has 113 and 114.
        w.AUTO(1) = 3;
        w.AUTO(3) = 5;
        w.AUTO(5) = 7;
    });
    // Saved with the links in place, so each case starts with the whole chain and changes only
    // what it needs.
    saveFiles("linked");

    // The expected slot writes are listed in the order they happen and are not sorted. For "top
    // wins" bout 1's winner comes first, then bouts 3 and 7 in full, then bout 1's loser and last
    // bout 5.
    struct Case {
        const char* name;
        kf::Byte winner;
        std::function<void(records::Weights&)> format;
        std::vector<std::string> slotWrites;
    };
    // clang-format off
    const Case cases[] = {
        {"top wins", 1, [](records::Weights&) {},
         {"9/1 101", "10/1 105", "14/1 106", "12/1 113", "16/1 114", "13/1 102", "11/1 109", "15/1 110"}},
        {"bottom wins: each link's bottom wrestler is its winner", 2, [](records::Weights&) {},
         {"9/1 102", "10/1 106", "14/1 105", "12/1 114", "16/1 113", "13/1 101", "11/1 110", "15/1 109"}},
        {"a double forfeit carries the links' top wrestlers", 3, [](records::Weights&) {},
         {"9/1 32767", "10/1 105", "14/1 106", "12/1 113", "16/1 114", "13/1 32767", "11/1 109", "15/1 110"}},
        {"a link whose winner goes to a match left out stops its walk, not the other",
         1, [](records::Weights& w) { w.SKIP(10) = 1; }, {"9/1 101", "13/1 102", "11/1 109", "15/1 110"}},
        {"a link into the places: a place slot is never a match left out", 1,
         [this](records::Weights& w) {
             // Bout 1 now points to the final instead of bout 3, so the rest of the old chain is
             // not reached, and only bout 1 and the final write slots.
             w.AUTO(1) = 30;
             // The final's wrestlers known, so the link resolves it.
             setSlot("103", 30, 1, 115);
             // Both sides are needed. The last case has the same link without these wrestlers, and
             // there the final writes nothing.
             setSlot("103", 30, 2, 116);
         },
         {"9/1 101", "251/1 115", "251/2 116", "13/1 102"}},
        {"a link still waiting for its wrestlers is left as it is", 1, [](records::Weights& w) { w.AUTO(1) = 30; },
         {"9/1 101", "13/1 102"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreFiles("linked");
        // The change comes after the restore, which would otherwise undo it. A case may also set
        // slots here, before the probe starts to record.
        changeFormat("103", c.format);
        std::vector<std::string> written;
        // The probe is called for each write and copies the slot from the file's record at that
        // moment, so the list keeps the order of the writes. Other files are passed over, and
        // returning Ok lets the write go on.
        const results::WriteProbe probe = [&](const kf::FileBase* file) {
            if (file == &app.xRef)
                written.push_back(std::to_string(app.xRef.rec.MCH) + "/" + std::to_string(app.xRef.rec.TOPBOTTOM) + " " +
                                  std::to_string(app.xRef.rec.WRSNUM));
            return kf::Ok;
        };
        // Stops at a result that was not saved, as the list of writes would then say nothing about
        // the order.
        ASSERT_EQ(decide("103", 1, c.winner, probe), core::RecordSaved);
        EXPECT_EQ(written, c.slotWrites);
    }
}
