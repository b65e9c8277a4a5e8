// The four seeding windows driven as a director drives them: buttons, their triggers and enable
// rules, Done and Cancel, and what each leaves in the weight class.
#include "seeding_windows_fixture.h"

#include <algorithm>
#include <set>

using namespace testing_support;
using namespace brackets;

namespace {

using Names = std::vector<std::string>;

// Adds nothing to the shared fixture and gives these tests a suite name of their own.
class SeedingWindows : public SeedingWindowsTest {};

// Windows are scripted and looked up by caption, so these strings tie a script to the window that
// seedWeight opens. They also tell the cases of the size test apart.
const std::string kAutomatic = "Automatic Seeding ...";
const std::string kBySeed = "Manual by Seed ...";
const std::string kByPosition = "Manual by Pos'n ...";
const std::string kPairs = "Set Last Round Pairs ...";

}  // namespace

// ---- automatic ---------------------------------------------------------------------------

TEST_F(SeedingWindows, AutomaticUndoTakesBackTheLastSeedAndClearAllEveryOne)
{
    // One class on eight lines. The five wrestlers entered next leave three lines over, so seeds
    // can be given and taken back without running out of lines.
    build({{"112", "08:Dbl Elim 8 Places"}});
    // enter returns the wrestlers' numbers in the order of entry: w[0] belongs to W1 and w[1] to
    // W2. The checks below compare chart and bracket lines with these numbers rather than with
    // names.
    const std::vector<long> w = enter("112", names(5), "CEN");
    // The chain only queues steps. They run when seedWeight opens the window further down, so the
    // inspections see the window and the chart as they stand between two presses. The lambdas
    // capture by reference, which works because seedWeight is called before this function returns.
    ui.window(kAutomatic)
        .inspect([&](const ui::WindowModel& m) {
            // number(m) is the seed to be given next, not the count of seeds given. It starts at
            // 1, and with no seed behind it Undo and Clear All have nothing to act on.
            EXPECT_EQ(number(m), 1);
            EXPECT_FALSE(usable(m, kUndo));
            EXPECT_FALSE(usable(m, kClearAll));
            EXPECT_TRUE(usable(m, kSet));
            // The notice is for a class that is already seeded; this one is not. The cancel test
            // below seeds first and then sees it.
            EXPECT_FALSE(m.isShown(kNotice));
            EXPECT_EQ(pickNames(m), names(5));
            EXPECT_EQ(m.find(kClass)->value.asText(), "112");
        })
        .press(kSet)
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // Two presses of Set take the top entry twice, W1 and then W2, so seed 3 is next and
            // the list begins with W3.
            EXPECT_EQ(number(m), 3);
            EXPECT_EQ(pickNames(m), (Names{"W3", "W4", "W5"}));
            EXPECT_EQ(m.focus, kPickList);
            // Rows count from 1: after a seed the selection is back on the first remaining entry,
            // which is why repeated presses of Set seed from the top down.
            EXPECT_EQ(m.find(kPickList)->selection, 1);
            EXPECT_TRUE(usable(m, kUndo));
            EXPECT_TRUE(usable(m, kClearAll));
            // Seeds 1 and 2 on lines 1 and 8.
            EXPECT_EQ(chart(ChartLineOf(1)).PAGEBREAK, w[0]);
            // PAGEBREAK in a chart row is compared with a wrestler's number here: it holds who
            // stands on that line, whatever the field's name suggests.
            EXPECT_EQ(chart(ChartLineOf(8)).PAGEBREAK, w[1]);
        })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) {
            // Undo gives back one seed: the number falls from 3 to 2 and W2 returns to its old
            // place at the top of the list, while seed 1 keeps its line.
            EXPECT_EQ(number(m), 2);
            EXPECT_EQ(pickNames(m), (Names{"W2", "W3", "W4", "W5"}));
            EXPECT_EQ(chart(ChartLineOf(1)).PAGEBREAK, w[0]);
            // The line seed 2 had shows its open marker again instead of a name. The flag is true
            // here, where the number is a seed; the tests that number by position pass false.
            EXPECT_EQ(chart(ChartLineOf(8)).LINE(1), marker(2, true));
        })
        .press(kSet)
        .press(kClearAll)
        .inspect([&](const ui::WindowModel& m) {
            // The Set before it brought the number back to 3, so Clear All takes two seeds away in
            // one press and leaves the window as it was when it opened.
            EXPECT_EQ(number(m), 1);
            EXPECT_EQ(pickNames(m), names(5));
            EXPECT_FALSE(usable(m, kUndo));
            EXPECT_FALSE(usable(m, kClearAll));
        })
        .press(kCancel);
    seedWeight("112");
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, AutomaticWithEveryWrestlerSeededOnlyDoneRemainsThenExitAndPrint)
{
    // Three wrestlers on four lines: the list runs out with one line still empty, which becomes
    // the bye.
    build({{"112", "04:WB 3rd"}});
    const std::vector<long> w = enter("112", names(3));
    ui.window(kAutomatic)
        .press(kSet)
        .press(kSet)
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // The pick list is used up after three seeds, so Set and the number go, and Done or
            // Cancel is what is left to decide.
            EXPECT_FALSE(m.isUsable(kSet));
            EXPECT_FALSE(m.isShown(kPickList));
            EXPECT_FALSE(m.isShown(kNumber));
            // The label stays although its number is hidden. The manual by seed window hides both
            // at its end.
            EXPECT_TRUE(m.isShown(kNumberLabel));
            EXPECT_TRUE(usable(m, kDone));
            EXPECT_TRUE(usable(m, kCancel));
            EXPECT_FALSE(m.isShown(kExit));
            EXPECT_FALSE(m.isShown(kPrint));
        })
        .press(kDone)
        .inspect([&](const ui::WindowModel& m) {
            // Done does not close the window. It swaps the seeding controls for Exit and Print, so
            // a script that completes a seeding must press Exit after Done.
            for (ui::Id id : {kSet, kUndo, kClearAll, kDone, kCancel, kPickList}) EXPECT_FALSE(m.isShown(id)) << id;
            EXPECT_TRUE(usable(m, kExit));
            EXPECT_TRUE(usable(m, kPrint));
            // The chart shows the filled bracket: the bye facing seed 1.
            EXPECT_EQ(chart(ChartLineOf(2)).LINE(1), shown(ChartEmptyLine(app)));
        })
        .press(kExit);
    seedWeight("112");
    // Seeds 1, 2, 3 on lines 1, 4, 3: seed 1 has the bye.
    EXPECT_EQ(lineHolders("112", 4), (std::vector<long>{w[0], 0, w[2], w[1]}));
    // The line holders show what was stored in the bracket; this shows that the weight's own
    // record was marked as well.
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    // 112 is the only class, so seeding it leaves none open and the tournament moves on to ready.
    // In the cancel test a second, unseeded class holds the status back.
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::ReadyToEnterResults);
    // Both scratch files must be gone after a completed seeding as well as after a cancelled one.
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_FALSE(kf::Session::exists(app.ShowBrackets.name()));
    // The response is the same after a stored seeding as after Cancel in the test above, so it
    // cannot tell the two apart. HASSEEDED can.
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, AutomaticDoneWithNoSeedDrawsEveryWrestler)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", names(8));
    // Done with no seed given leaves all eight wrestlers to be drawn.
    ui.window(kAutomatic).press(kDone).press(kExit);
    seedWeight("112");
    const std::vector<long> holders = lineHolders("112", 8);
    // Who lands on which line is not fixed, so the comparison is by set. It still proves that
    // nobody is lost or doubled: eight distinct numbers need all eight lines, and an empty line
    // would bring a 0 into the set.
    EXPECT_EQ(std::set<long>(holders.begin(), holders.end()), std::set<long>(w.begin(), w.end()));
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, AutomaticCancelAfterSeedsLeavesTheSeededWeightClassAsItWas)
{
    // 119 stays unseeded on purpose: it keeps the tournament at OpenNotFullySetup even after 112
    // is stored, which the status check below relies on.
    build({{"112", "08:Dbl Elim 8 Places"}, {"119", "04:WB 3rd"}});
    enter("112", names(6));
    // The first run stores a seeding, so that the second one is a reseed with something to lose.
    ui.window(kAutomatic).press(kDone).press(kExit);
    seedWeight("112");
    // The lines were drawn, so the expected result is a snapshot and not a fixed list. It must be
    // taken before the second run.
    const std::vector<long> before = lineHolders("112", 8);
    const records::Weights weight = weightOf("112");

    // A second script under the same caption, for the second opening of the window. Two seeds are
    // given before Cancel, so the work files have changed by the time the window closes.
    ui.window(kAutomatic)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_TRUE(m.isShown(kNotice));
            EXPECT_EQ(m.find(kNotice)->text, "ReSeeding Weight");
        })
        .press(kSet)
        .press(kSet)
        .press(kCancel);
    seedWeight("112");
    EXPECT_EQ(lineHolders("112", 8), before);
    // The whole record is compared, so a change to a field other than the seed state would show up
    // too.
    EXPECT_EQ(weightOf("112"), weight);
    EXPECT_EQ(storedMisc().STATUS, records::TourneyStatus::OpenNotFullySetup);
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_FALSE(kf::Session::exists(app.ShowBrackets.name()));
    // Every use taken while seeding must be given back on the cancel path, or the files would stay
    // open for the next seeding.
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(app.ShowBrackets.useCount, 0);
    EXPECT_EQ(app.Weights.useCount, 1);  // the fixture's
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, AutomaticButtonsActOnceWhenTheyReceiveTheFocus)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", names(5));
    ui.window(kAutomatic)
        // Tab from the chart list onto Set: the seed is given at once, the focus goes back.
        .focus(kChartList)
        .focus(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // The focus alone gave the seed, without a press, and then moved on to the pick list.
            // Left on Set, the focus could not arrive there again.
            EXPECT_EQ(number(m), 2);
            EXPECT_EQ(m.focus, kPickList);
            EXPECT_EQ(pickNames(m), (Names{"W2", "W3", "W4", "W5"}));
        })
        // A click is the focus and then the press: one seed.
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 3); })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 2); })
        // A double-click on a pick-list row sets that entry; one on the chart does nothing.
        .doubleClick(kPickList, 2)
        .doubleClick(kChartList, 1)
        .inspect([&](const ui::WindowModel& m) {
            // The number has gone 2, 3, 2 and is 3 again. Row 2 of W2, W3, W4, W5 is W3, so W1 and
            // W3 are seeded and W2 stays in the list, now out of order.
            EXPECT_EQ(number(m), 3);
            EXPECT_EQ(pickNames(m), (Names{"W2", "W4", "W5"}));
        })
        // Cancel too acts on the focus.
        .focus(kCancel);
    // No press follows the focus on Cancel, so returning from this call already shows that the
    // focus closed the window.
    seedWeight("112");
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, AListThatCannotBeReadClosesTheWindowAndNothingIsStored)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", names(5));
    // W4 is still unseeded after the first Set, so its row is among those left to list. The damage
    // goes in between two presses, and the second Set meets it. No Cancel is scripted, because the
    // window has to close by itself.
    ui.window(kAutomatic)
        .press(kSet)
        // Another program damages an entry of the work list: a number its field cannot hold.
        .inspect([&](const ui::WindowModel&) { onFile(app.Seeds.name(), "UPDATE Seeds SET POSN = 999 WHERE NAME = 'W4'"); })
        .press(kSet);
    // The answer is queued before seedWeight runs, since the message comes up inside that call.
    ui.message("Record Retrieval Error").answer(ui::Ok);
    seedWeight("112");
    EXPECT_NE(ui.messages().back().box.text.find("Seeds"), std::string::npos) << ui.messages().back().box.text;
    // Seed 1 had been given before the failure, yet the class counts as not seeded, and the
    // scratch file and its use are gone as after Cancel.
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_FALSE(kf::Session::exists(app.Seeds.name()));
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, TheWindowGrowsWithTheFormatButTheLastRoundPairsWindowDoesNot)
{
    // The lists hold the chart of a bracket of up to 16 lines whole, 10 units a chart line: 15
    // lines up to 8 bracket lines, 31 beyond (the most a laptop's screen holds). The chart is as
    // wide as its columns in the fixed-pitch face, the manual windows' chart has fewer.
    struct Case {
        const char* format;
        // A reference to one of the constants at the top. They outlive the array, and comparing
        // with them later picks the seed method.
        const std::string& caption;
        int height;
        int width;
    };
    const Case cases[] = {
        {"04:WB 3rd", kAutomatic, 184, 758},
        {"08:Dbl Elim 8 Places", kAutomatic, 184, 758},
        {"12:Dbl Elim 8 Places", kAutomatic, 344, 758},
        {"16:Dbl Elim 8 Places", kAutomatic, 344, 758},
        {"32:Dbl Elim 8 Places", kAutomatic, 344, 758},
        {"64:Dbl Elim 8 Places", kBySeed, 344, 723},
        {"24:Dbl Elim 8 Places", kByPosition, 344, 723},
        {"12:Round Robin", kPairs, 184, 758},
    };
    std::vector<std::pair<std::string, std::string>> classes;
    // Names the classes 100 to 107 in the order of the cases. The loop below counts the same way,
    // so a case finds its class by position; both must start at 100 and step by one.
    for (int i = 0; const Case& c : cases) classes.push_back({std::to_string(100 + i++), c.format});
    build(classes);
    for (int i = 0; const Case& c : cases) {
        const std::string cls = std::to_string(100 + i++);
        enter(cls, names(2));
        // Opening is enough to settle the size, so the window is cancelled at once and the class
        // stays unseeded.
        ui.window(c.caption).press(kCancel);
        // The pairs case falls through to Automatic. That does no harm, because a round robin
        // opens the pairs window under each of the three methods, as a later test shows.
        const kf::Byte method = c.caption == kBySeed       ? records::SeedMethod::ManualBySeed
                                : c.caption == kByPosition ? records::SeedMethod::ManualByPosition
                                                           : records::SeedMethod::Automatic;
        seedWeight(cls, method);
        // Read after the window has closed. Five cases share the automatic caption with two
        // different heights, so this has to be the latest window of that caption.
        const ui::WindowModel& m = ui.seen(c.caption);
        // size is dereferenced on the next lines, so a missing one must end the test here.
        ASSERT_TRUE(m.size) << c.format;
        EXPECT_EQ(m.size->width, c.width) << c.format;
        EXPECT_EQ(m.size->height, c.height) << c.format;
        // 184 gives a list of 154 units, room for 15 chart lines of 10, and 344 gives 314, room
        // for 31; 4 units are left over in both.
        EXPECT_EQ(m.find(kPickList)->place->height, c.height - 30) << c.format;
        EXPECT_EQ(m.find(kDone)->place->y, c.height - 19) << c.format;
        EXPECT_EQ(m.find(kChartList)->fontName, "Terminal");
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// ---- manual by seed ----------------------------------------------------------------------

TEST_F(SeedingWindows, ManualBySeedOffersDoneOnlyPastTheLastSeedAndStoresTheChartAsSet)
{
    // Three wrestlers on four lines. This window makes up the difference with a Bye entry, so the
    // director decides where the empty slot goes.
    build({{"112", "04:WB 3rd"}});
    const std::vector<long> w = enter("112", names(3));
    ui.window(kBySeed)
        .inspect([&](const ui::WindowModel& m) {
            // The entries match the number of open lines, 3 + 1 = 4, and the seeding is finished
            // only when the Bye has been placed as well.
            EXPECT_EQ(pickNames(m), (Names{"W1", "W2", "W3", "Bye"}));
            EXPECT_FALSE(usable(m, kDone));
            EXPECT_TRUE(usable(m, kSet));
            EXPECT_FALSE(usable(m, kUndo));
            EXPECT_EQ(m.controls.front().id, kPickList);  // first in tab order
        })
        .press(kSet)
        .press(kSet)
        .press(kSet)
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // Four presses have used W1, W2, W3 and Bye in turn. Done appears at this point, when
            // no line is left undecided.
            EXPECT_TRUE(usable(m, kDone));
            EXPECT_FALSE(m.isUsable(kSet));
            for (ui::Id id : {kPickList, kNumber, kNumberLabel}) EXPECT_FALSE(m.isShown(id)) << id;
        })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) {
            // One Undo reopens the seeding: Done is withdrawn and the Bye, placed last, is the
            // entry that comes back.
            EXPECT_FALSE(usable(m, kDone));
            EXPECT_TRUE(m.isShown(kPickList));
            EXPECT_EQ(pickNames(m), (Names{"Bye"}));
            EXPECT_EQ(number(m), 4);
        })
        .press(kSet)
        .press(kDone)
        .inspect([&](const ui::WindowModel& m) {
            for (ui::Id id : {kSet, kUndo, kClearAll, kDone, kCancel, kPickList}) EXPECT_FALSE(m.isShown(id)) << id;
            EXPECT_TRUE(usable(m, kExit));
            EXPECT_TRUE(usable(m, kPrint));
        })
        .press(kExit);
    seedWeight("112", records::SeedMethod::ManualBySeed);
    // Seeds 1 to 4 on lines 1, 4, 3, 2: the bye entry became an empty slot; nothing drawn.
    EXPECT_EQ(lineHolders("112", 4), (std::vector<long>{w[0], 0, w[2], w[1]}));
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    // Storing the seeding reads or writes the tournament record; its use must be released by now.
    EXPECT_EQ(app.Misc.useCount, 0);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, ManualBySeedPassesAForcedByeOnTheLastSeedsLine)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    // Seed 8 stands on line 2 of an 8-line bracket.
    setFormat("112", addCustomFormat("08:Dbl Elim 8 Places", "08:Forced 2", {2}));
    // Seven wrestlers for the seven lines that remain open, so no Bye entry is needed in the list.
    const std::vector<long> w = enter("112", names(7));
    // Keeps the script by reference, so that a loop can add steps to it before the chain goes on.
    auto& script = ui.window(kBySeed);
    for (int seed = 1; seed <= 6; ++seed) script.press(kSet);
    script.inspect([&](const ui::WindowModel& m) {
              // Seed 7 is still to be given, so Done stays unusable although the seed after it
              // needs no decision.
              EXPECT_EQ(number(m), 7);
              EXPECT_FALSE(usable(m, kDone));
          })
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // Seed 8 falls on the forced bye and is passed over: the number jumps from 7 to 9, one
            // past the last seed, which is what makes Done usable.
            EXPECT_EQ(number(m), 9);
            EXPECT_TRUE(usable(m, kDone));
        })
        .press(kDone)
        .press(kExit);
    seedWeight("112", records::SeedMethod::ManualBySeed);
    // Lines 1 8 5 4 3 6 7 take seeds 1 to 7.
    EXPECT_EQ(lineHolders("112", 8), (std::vector<long>{w[0], 0, w[4], w[3], w[2], w[5], w[6], w[1]}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, ManualBySeedSetWaitsForThePressUndoActsOnTheFocusOnce)
{
    build({{"112", "08:Dbl Elim 8 Places"}});
    enter("112", names(5));
    ui.window(kBySeed)
        .press(kSet)
        .press(kSet)
        .focus(kChartList)
        .focus(kSet)
        .inspect([&](const ui::WindowModel& m) {
            // Unlike in the automatic window, the focus on Set gives no seed: the number is still
            // 3 and the focus stays where it was put.
            EXPECT_EQ(number(m), 3);
            EXPECT_EQ(m.focus, kSet);
        })
        .focus(kUndo)
        .inspect([&](const ui::WindowModel& m) {
            // Undo does act on the focus and hands it back to the pick list.
            EXPECT_EQ(number(m), 2);
            EXPECT_EQ(m.focus, kPickList);
        })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) {
            // This press brings the focus first and then the click, yet the number falls by one,
            // from 2 to 1. Acting on both would have tried to take back two seeds.
            EXPECT_EQ(number(m), 1);
            EXPECT_EQ(pickNames(m).front(), "W1");
        })
        // Cancel too waits for the press.
        .focus(kCancel)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(m.focus, kCancel); })
        .press(kCancel);
    seedWeight("112", records::SeedMethod::ManualBySeed);
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::NotSeeded);
    EXPECT_EQ(ui.leftovers(), "");
}

// ---- manual by position ------------------------------------------------------------------

TEST_F(SeedingWindows, ManualByPositionStepsOverTheForcedByesBothWays)
{
    build({{"112", "12:Dbl Elim 8 Places"}});
    const std::vector<long> w = enter("112", names(10));
    auto& script = ui.window(kByPosition);
    script.inspect([&](const ui::WindowModel& m) {
              EXPECT_EQ(m.find(kNumberLabel)->text, "Posn:");
              EXPECT_EQ(m.find(kSet)->text, "Set &Posn >");
              EXPECT_EQ(number(m), 1);
          })
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 3); });
    // Position 1 is filled and 2 was stepped over. These four presses fill 3, 4, 5 and 6, and the
    // number passes the forced 7 to stand at 8.
    for (int i = 0; i < 4; ++i) script.press(kSet);
    script.inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 8); })
        .press(kSet)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 9); })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(number(m), 8); })
        .press(kUndo)
        .inspect([&](const ui::WindowModel& m) {
            // Going back skips the forced line as well: from 8 the Undo lands on 6, the last
            // position filled, and not on 7, where nothing was ever set.
            EXPECT_EQ(number(m), 6);
            EXPECT_EQ(chart(ChartLineOf(6)).LINE(1), marker(6, false));
        });
    // The twelve open positions, each from the top of the list.
    for (int i = 0; i < 8; ++i) script.press(kSet);
    script.inspect([&](const ui::WindowModel& m) {
              EXPECT_EQ(number(m), 17);
              EXPECT_TRUE(usable(m, kDone));
          })
        .press(kDone)
        .press(kExit);
    seedWeight("112", records::SeedMethod::ManualByPosition);

    const std::vector<long> holders = lineHolders("112", 16);
    // Lines count from 1 and the vector from 0. A forced line must be empty whatever was picked.
    for (int forced : {2, 7, 10, 15}) EXPECT_EQ(holders[std::size_t(forced - 1)], 0) << forced;
    // The ten wrestlers on open lines, the two bye entries as empty slots.
    std::multiset<long> onLines;
    for (int line = 1; line <= 16; ++line)
        if (line != 2 && line != 7 && line != 10 && line != 15) onLines.insert(holders[std::size_t(line - 1)]);
    // A multiset, because both Bye entries read back as 0 and a plain set would merge them. Who
    // stands on which line is left out of the comparison.
    std::multiset<long> expected(w.begin(), w.end());
    expected.insert({0, 0});
    EXPECT_EQ(onLines, expected);
    EXPECT_EQ(weightOf("112").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(ui.leftovers(), "");
}

// ---- last-round pairs --------------------------------------------------------------------

TEST_F(SeedingWindows, ARoundRobinOpensTheLastRoundPairsWhateverTheMethod)
{
    build({{"119", "06:Round Robin"}});
    enter("119", names(4));
    // Cancel leaves the class unseeded, so the three passes start from the same state and differ
    // in the method alone.
    for (kf::Byte method : {records::SeedMethod::ManualBySeed, records::SeedMethod::ManualByPosition,
                            records::SeedMethod::Automatic}) {
        ui.window(kPairs)
            .inspect([&](const ui::WindowModel& m) {
                EXPECT_TRUE(m.isShown(kNotice));
                EXPECT_EQ(m.find(kNotice)->text, "Round Robin");
                EXPECT_TRUE(m.find(kNotice)->bold);
                EXPECT_EQ(m.find(kNumberLabel)->text, "Posn:");
                EXPECT_EQ(m.find(kSet)->text, "&SetPosn >");
                // Done at any time.
                EXPECT_TRUE(usable(m, kDone));
            })
            .press(kCancel);
        seedWeight("119", method);
    }
    // Looks over the whole run: none of the three methods may have opened its own window even
    // once.
    EXPECT_FALSE(ui.wasSeen(kAutomatic));
    EXPECT_FALSE(ui.wasSeen(kBySeed));
    EXPECT_FALSE(ui.wasSeen(kByPosition));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, LastRoundPairsOfFiveWrestlersInSixPositions)
{
    build({{"119", "06:Round Robin"}});
    const std::vector<long> w = enter("119", names(5));
    auto& script = ui.window(kPairs);
    // Five presses use up the five wrestlers; there is no Bye entry for the sixth position.
    for (int i = 0; i < 5; ++i) script.press(kSet);
    script.inspect([&](const ui::WindowModel& m) {
              // The number stands at 6 because that position was never filled. Set goes all the
              // same, since the list is empty.
              EXPECT_EQ(number(m), 6);
              EXPECT_FALSE(m.isUsable(kSet));
              EXPECT_FALSE(m.isShown(kPickList));
              EXPECT_FALSE(m.isShown(kNumber));
              // The marker of position 6 stays.
              EXPECT_EQ(chart(ChartLineOf(6)).LINE(1), marker(6, false));
          })
        .press(kDone)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_TRUE(usable(m, kExit));
            EXPECT_FALSE(m.isShown(kPickList));
            EXPECT_FALSE(m.isUsable(kPickList));
        })
        .press(kExit);
    // Cleared first, so that the value checked below must come from this seeding.
    app.ResponseCode = 0;
    seedWeight("119");
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    // Positions 1 and 2 meet in bout 13; position 6 has no wrestler: its bouts have a bye.
    EXPECT_EQ(slot("119", 13, 1).first, w[0]);
    EXPECT_EQ(slot("119", 13, 2).first, w[1]);
    // slot takes the class, the bout and the side; first is the wrestler's number. Bout 2 pairs
    // position 1 with the empty position 6, so W1 stands against 0.
    EXPECT_EQ(slot("119", 2, 1).first, w[0]);
    EXPECT_EQ(slot("119", 2, 2).first, 0);
    EXPECT_EQ(weightOf("119").HASSEEDED, records::SeedState::Seeded);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(SeedingWindows, LastRoundPairsOneAndTwoMeetInTheLastRoundAndCancelChangesNothing)
{
    build({{"119", "04:Round Robin"}});
    const std::vector<long> w = enter("119", names(4));
    // Two presses fix the pair for the last round, and Done is accepted with the other two
    // wrestlers not placed by hand.
    ui.window(kPairs).press(kSet).press(kSet).press(kDone).press(kExit);
    seedWeight("119");
    // Four positions make six bouts, two a round, so bout 5 belongs to the last round.
    EXPECT_EQ(slot("119", 5, 1).first, w[0]);
    EXPECT_EQ(slot("119", 5, 2).first, w[1]);

    std::vector<std::pair<long, long>> before;
    // All six bouts are kept as pairs of numbers before the second run touches the class.
    for (int m = 1; m <= 6; ++m) before.push_back({slot("119", m, 1).first, slot("119", m, 2).first});
    const records::Weights weight = weightOf("119");
    // Three positions are set again before Cancel, so the bouts would differ if the window wrote
    // as it went.
    ui.window(kPairs).press(kSet).press(kSet).press(kSet).press(kCancel);
    seedWeight("119");
    // Bouts count from 1 and the snapshot from 0, hence m - 1.
    for (int m = 1; m <= 6; ++m) EXPECT_EQ((std::pair{slot("119", m, 1).first, slot("119", m, 2).first}), before[m - 1]);
    EXPECT_EQ(weightOf("119"), weight);
    EXPECT_EQ(ui.leftovers(), "");
}
