// The cross-bracketing windows: choosing the weight class and scope, the refusals, the rounds
// and schemes on screen, Ok and Cancel, and saving the adjusted format into the catalogue.
#include "brackets/cross_bracketing_windows/save_adjusted_format.h"
#include "brackets/cross_bracketing_windows/select_cross_bracket_weight.h"
#include "brackets/cross_bracketing_windows/setup_cross_bracketing.h"
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/chart_steps.h"
#include "core/formats/validate_format.h"
#include "cross_bracketing_fixture.h"

using namespace testing_support;
using namespace brackets;

namespace {

// Plays scripted users through the cross-bracketing windows and compares the stored weight classes
// and formats with what was chosen. Scripts, answers and inspections are queued first;
// SelectCrossBracketWeight then runs the windows and uses them up, and leftovers() shows whether a
// queued step was not reached. An inspection therefore runs in the middle of that call, while its
// window is open. Stored results are read from the files and not from the window, which is how the
// tests tell Ok from Cancel and from a failed write.
constexpr const char* SelectWeight = "Select Weight ...";
constexpr const char* SetupWindow = "Setup Cross Bracketing ...";
constexpr const char* SaveFormat = "Save Format ...";
constexpr ui::Id kSaveName = 2;  // the name entry of "Save Format ..."

using Drops = std::vector<std::pair<int, int>>;

// Round 1 of "16:Dbl Elim 8 Places" as the catalogue drops it, and reversed.
const Drops straight{{13, 1}, {13, 2}, {14, 1}, {14, 2}, {15, 1}, {15, 2}, {16, 1}, {16, 2}};
// The same destinations in reverse: bout d gets what bout 9 - d has in the straight order, so bout
// 1 drops to the bottom of 16 and bout 8 to the top of 13.
const Drops crossed{{16, 2}, {16, 1}, {15, 2}, {15, 1}, {14, 2}, {14, 1}, {13, 2}, {13, 1}};

// Adds window scripts and catalogue reading to the cross-bracketing fixture. The lookups go by the
// text on a control, so most checks do not depend on control numbers.
class CrossBracketWindows : public CrossBracketingTest {
protected:
    // The texts of the list of loser drops.
    static std::vector<std::string> listed(const ui::WindowModel& m)
    {
        std::vector<std::string> lines;
        for (const ui::Row& r : m.find(CrossBracketList)->rows) lines.push_back(r.cells.at(0).asText());
        return lines;
    }
    // Throws unless exactly one control carries the text. A renamed or doubled label then fails
    // the test at once instead of letting it check the wrong control.
    static const ui::ControlState& control(const ui::WindowModel& m, const char* text)
    {
        const auto found = m.matches(text);
        if (found.size() != 1) throw std::logic_error(std::string("no single control ") + text);
        return *found.front();
    }
    static bool usable(const ui::WindowModel& m, const char* text) { return m.isUsable(control(m, text).id); }
    // Finds the option group through its label and returns the text of the chosen button without
    // its accelerator, or an empty string when none is chosen.
    static std::string chosen(const ui::WindowModel& m, const char* option)
    {
        const ui::ControlState* radio = m.chosenRadio(control(m, option).id);
        return radio ? ui::withoutAccelerator(radio->text) : "";
    }

    // Set One (or Set All) on row `row` of "Select Weight ...".
    ui::WindowScript& open(int row, const char* button = "Set &One")
    {
        ui.window(SelectWeight).selectRow(CrossBracketWeightList, row).press(button);
        return ui.window(SetupWindow);
    }

    // Seeds the class automatically with two wrestlers.
    void seed(const std::string& cls)
    {
        enter(cls, {"A1", "A2"});
        select(cls);
        SeedingFiles files(app);
        ASSERT_TRUE(files.ready());
        ui.window("Preparing Seeds ...");
        SeedingGlobals g;
        ASSERT_TRUE(PrepareAutoSeed(app, g));
        // Gives both wrestlers a seed. No one is left for the draw, so no random numbers have to
        // be scripted.
        while (g.NextChartNumber <= g.SeedEntryCount) {
            pickFirst();
            ASSERT_TRUE(SeedChartStep(app, g, ChartAction::Set));
        }
        ASSERT_TRUE(FinishAutoSeed(app, g));
    }

    // A trigger that refuses every change of the class's Weights record, as a full disk would.
    void refuseWritesOf(const std::string& cls)
    {
        // The fixture's own use of Weights is given up while the trigger is added to the file and
        // taken up again afterwards.
        weights.reset();
        // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open.
        // Writes made earlier in that transaction stay until the code under test rolls them back.
        onFile(app.Weights.name(), "CREATE TRIGGER refuse BEFORE UPDATE ON Weights WHEN old.CLASS = '" + cls +
                                       "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        weights = std::make_unique<core::FileUse>(app, app.Weights);
    }

    // Whether "Select Weight ..." shows Set All.
    bool setAllOffered()
    {
        // Filled by the inspection while the window is open, which is why the lambda captures it
        // by reference and the result is read after the call.
        bool shown = false;
        ui.window(SelectWeight)
            .inspect([&](const ui::WindowModel& m) { shown = m.isShown(control(m, "Set &All").id); })
            .press("Exit");
        SelectCrossBracketWeight(app);
        EXPECT_EQ(ui.leftovers(), "");
        return shown;
    }

    std::vector<records::FormatLayout> catalogueFormats()
    {
        // Walks the whole catalogue from the start. The last record read stays in the Formats
        // buffer.
        core::FileUse use(app, app.Formats);
        std::vector<records::FormatLayout> all;
        EXPECT_EQ(app.Formats.set(), kf::Ok);
        while (app.Formats.next() == kf::Ok) all.push_back(app.Formats.rec);
        return all;
    }
};

}  // namespace

TEST_F(CrossBracketWindows, ARoundRobinIsRefusedAndNothingOpens)
{
    build({{"119", "04:Round Robin"}});
    // This also names a script for the setup window, but one without steps, so leftovers() is
    // still expected to be empty. The wasSeen() check is what shows that the window stayed shut.
    open(1);
    ui.message("Can't Adjust").answer(ui::Ok);
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_FALSE(ui.wasSeen(SetupWindow));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "Cannot Adjust Round Robin Tourneys");
    EXPECT_EQ(ui.beeps(), 1);
    // A refusal must also give back the files, leaving no use counted.
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(app.xRef.useCount, 0);
}

// Set All writes one set of drops into every class, so it is offered only when the classes share a
// format.
TEST_F(CrossBracketWindows, TwoFormatsHideSetAll)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 6 Places"}});
    EXPECT_FALSE(setAllOffered());
}

TEST_F(CrossBracketWindows, OneFormatShowsSetAll)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}});
    EXPECT_TRUE(setAllOffered());
}

TEST_F(CrossBracketWindows, OneFormatShowsSetAllAfterTheFirstStoredClassWent)
{
    // The first class has a different format from the other two. While it exists Set All would be
    // hidden; once it is erased, the remaining classes agree.
    build({{"100", "16:Dbl Elim 6 Places"}, {"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}});
    // Position 2 is where the first record stands; the same offset of 2 turns a format's position
    // into an index further down.
    ASSERT_EQ(app.Weights.getAt(2), kf::Ok);
    ASSERT_EQ(app.Weights.erase(), kf::Ok);
    // The comparison starts from the first class left, whatever the buffer held.
    app.Weights.clearBuffer();
    EXPECT_TRUE(setAllOffered());
}

TEST_F(CrossBracketWindows, NothingToAdjustAndTheRoundOfFourLeftOut)
{
    build({{"113", "16:WB 3rd, Cons 5th"}, {"120", "08:Single Elim 3rd"}});
    // Row 2 is class 120, whose format leaves no round to reorder, so the message appears in place
    // of the setup window.
    open(2);
    ui.message("Can't Adjust").answer(ui::Ok);
    SelectCrossBracketWeight(app);
    EXPECT_FALSE(ui.wasSeen(SetupWindow));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].box.text, "Nothing to Adjust");

    // Row 1 is class 113. Its rounds of 16 and 8 can be chosen, 4 cannot, and 32 and 64 are larger
    // than the bracket.
    open(1)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(1)->value.asText(), "113");  // Wt:
            EXPECT_EQ(chosen(m, "&Round Of"), "16");
            EXPECT_TRUE(usable(m, "16"));
            EXPECT_TRUE(usable(m, "8"));
            EXPECT_FALSE(usable(m, "4"));
            EXPECT_FALSE(usable(m, "32"));
            EXPECT_FALSE(usable(m, "64"));
            // One row for each loser of the round: sixteen wrestlers give eight, and the round of
            // 8 below gives four.
            EXPECT_EQ(listed(m).size(), 8u);
        })
        .choose("&Round Of", "8")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(chosen(m, "&X-Bracket Scheme"), "Full-X");  // "crossed" in the catalogue
            EXPECT_EQ(listed(m).size(), 4u);
        })
        .press("Cancel");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
}

// Changes two rounds in one visit, going back and forth between them, to show that each round
// keeps its own order and scheme until Ok writes them together.
TEST_F(CrossBracketWindows, ASchemeChosenReordersTheListAndEveryRoundKeepsItsOwn)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    std::vector<std::string> before;
    open(1)
        .inspect([&](const ui::WindowModel& m) {
            before = listed(m);
            EXPECT_EQ(chosen(m, "&X-Bracket Scheme"), "Full-Strt");
            // The Up and Down buttons work under Custom alone; the named schemes fix the order
            // themselves.
            EXPECT_FALSE(m.isUsable(CrossBracketUpButton));
            EXPECT_FALSE(m.isUsable(CrossBracketDownButton));
            EXPECT_TRUE(usable(m, "Semi-X"));
        })
        .choose("&X-Bracket Scheme", "Full-X")
        .inspect([&](const ui::WindowModel& m) {
            const std::vector<std::string> now = listed(m);
            ASSERT_EQ(now.size(), 8u);
            EXPECT_EQ(now.front(), "Loser   1 ->  Bot- 16");
            EXPECT_EQ(now.back(), "Loser   8 ->  Top- 13");
        })
        .choose("&Round Of", "4")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(chosen(m, "&X-Bracket Scheme"), "Full-X");
            // The round of 4 has two losers. They can go straight or crossed, so the semi schemes
            // and Custom are not offered.
            EXPECT_FALSE(usable(m, "Semi-Strt"));
            EXPECT_FALSE(usable(m, "Semi-X"));
            EXPECT_FALSE(usable(m, "Custom"));
        })
        .choose("&X-Bracket Scheme", "Full-Strt")
        .choose("&Round Of", "16")
        .inspect([&](const ui::WindowModel& m) {
            // The round of 16 kept its scheme and order while the round of 4 was shown.
            EXPECT_EQ(chosen(m, "&X-Bracket Scheme"), "Full-X");
            EXPECT_EQ(listed(m).front(), "Loser   1 ->  Bot- 16");
            EXPECT_TRUE(usable(m, "Semi-X"));
        })
        .press("Ok");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(app.ResponseCode, core::RequestCompleted);
    EXPECT_EQ(before.front(), "Loser   1 ->  Top- 13");

    // Ok wrote both rounds.
    EXPECT_EQ(drops("106", 1, 8), crossed);
    // Rebuilt from the stored record, so the schemes below are recognised from the order of the
    // drops. Entry 3 is the round of 16, entry 2 the round of 8 and entry 1 the round of 4.
    const LoserDropTable stored = tableOf("106");
    EXPECT_EQ(stored.entry(3).scheme, CrossBracketScheme::FullCross);
    EXPECT_EQ(stored.entry(1).scheme, CrossBracketScheme::FullStraight);
    EXPECT_EQ(stored.entry(2).scheme, CrossBracketScheme::FullCross);  // never touched
    // And the next opening recognises what is stored.
    open(1).inspect([&](const ui::WindowModel& m) { EXPECT_EQ(chosen(m, "&X-Bracket Scheme"), "Full-X"); }).press("Cancel");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
}

// Moves destinations by hand in the round of 8, bouts 9 to 12. Up on the first row and Down on the
// last must beep and change nothing.
TEST_F(CrossBracketWindows, CustomMovesOneRowAtATimeAndBeepsAtTheEnds)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    // Read before the window opens, as the base from which the expected result is worked out.
    const Drops quarterfinals = drops("106", 9, 12);
    std::vector<std::string> before;
    ui::WindowScript& w = open(1);
    w.choose("&Round Of", "8")
        .inspect([&](const ui::WindowModel& m) { before = listed(m); })
        .choose("&X-Bracket Scheme", "Custom")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_TRUE(m.isUsable(CrossBracketUpButton));
            EXPECT_TRUE(m.isUsable(CrossBracketDownButton));
            EXPECT_EQ(listed(m), before);  // Custom keeps the order
        })
        .selectRow(CrossBracketList, 1)
        .press(CrossBracketUpButton)
        .selectRow(CrossBracketList, 4)
        .press(CrossBracketDownButton)
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(listed(m), before); })
        .press(CrossBracketUpButton)
        .inspect([&](const ui::WindowModel& m) {
            const std::vector<std::string> now = listed(m);
            ASSERT_EQ(now.size(), 4u);
            EXPECT_EQ(now[0], before[0]);
            EXPECT_EQ(now[1], before[1]);
            // Bout 12's destination went up to bout 11 and the other way round.
            EXPECT_EQ(now[2].substr(0, 9), before[2].substr(0, 9));
            // The first nine characters, such as "Loser  12", name the bout and stay with the row.
            // The text after them is the destination, and that is what moves.
            EXPECT_EQ(now[2].substr(9), before[3].substr(9));
            EXPECT_EQ(now[3].substr(9), before[2].substr(9));
            EXPECT_EQ(m.find(CrossBracketList)->selection, 3);  // the selection followed the row
        })
        .choose("&X-Bracket Scheme", "Full-Strt")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_FALSE(m.isUsable(CrossBracketUpButton));
            EXPECT_FALSE(m.isUsable(CrossBracketDownButton));
        })
        .choose("&X-Bracket Scheme", "Custom")
        .selectRow(CrossBracketList, 3)
        .press(CrossBracketDownButton)
        .press("Ok");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    // One beep for each refused move: Up on row 1 and Down on row 4.
    EXPECT_EQ(ui.beeps(), 2);
    // Full-Strt sorted the round rising; then the third destination went down to bout 12:
    // plus, plus, minus, which no scheme makes.
    Drops rising = quarterfinals;
    std::sort(rising.begin(), rising.end());
    // Repeats the last move of the script. With destinations a, b, c, d in rising order, Down on
    // row 3 leaves a, b, d, c.
    std::swap(rising[2], rising[3]);
    EXPECT_EQ(drops("106", 9, 12), rising);
    EXPECT_EQ(tableOf("106").entry(2).scheme, CrossBracketScheme::Custom);
}

// Leaves once by Cancel with two rounds changed in one class, and once by the close box with Set
// All. Every stored class must equal its earlier copy both times.
TEST_F(CrossBracketWindows, CancelAndTheCloseBoxStoreNothing)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}});
    const std::vector<records::Weights> before = storedWeights();
    open(1).choose("&X-Bracket Scheme", "Semi-X").choose("&Round Of", "8").choose("&X-Bracket Scheme", "Full-Strt").press(
        "Cancel");
    SelectCrossBracketWeight(app);
    open(2, "Set &All").choose("&X-Bracket Scheme", "Semi-Strt").closeBox();
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(storedWeights(), before);
    // The close box gives the same response as Cancel.
    EXPECT_EQ(app.ResponseCode, core::RequestCancelled);
    // The files are given back; the last list stays on disk.
    EXPECT_EQ(app.Seeds.useCount, 0);
    EXPECT_EQ(app.Formats.useCount, 0);
    EXPECT_EQ(app.xRef.useCount, 0);
    EXPECT_FALSE(app.Seeds.isOpen());
    EXPECT_TRUE(kf::Session::exists(app.Seeds.name()));
}

// Print Bracket shows the bracket as adjusted and stores nothing: the shown class is drawn from
// memory; for every class the adjusted record is in the file only while the sheets are drawn.
TEST_F(CrossBracketWindows, PrintBracketThenCancelStoresNothing)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}});
    const std::vector<records::Weights> before = storedWeights();
    // The first pass prints the shown class, the second every class. Both end with Cancel and are
    // compared with the same earlier records.
    for (long every : {0L, 1L}) {
        app.PrintAllWeights = every;
        app.BracketDisplayMode = 0;
        open(2).choose("&X-Bracket Scheme", "Full-X").press("&Print Bracket");
        ui.window("Setting up Bracket").tickUntilClosed();
        // One setup window for each class drawn, so the second pass needs another for the second
        // class.
        if (every) ui.window("Setting up Bracket").tickUntilClosed();
        ui.window("Generating Report").tickUntilClosed();
        ui.window("Report Preview")
            .inspect([&](const ui::WindowModel&) {
                // Reads the file while the preview is open: crossed drops when every class is
                // printed, the untouched straight ones when the shown class is drawn from memory.
                EXPECT_EQ(drops("113", 1, 8), every ? crossed : straight) << every;
            })
            .press("Exit");
        ui.window(SetupWindow).press("Cancel");
        SelectCrossBracketWeight(app);
        EXPECT_EQ(ui.leftovers(), "") << every;
        // Set to 0 before the run; printing must leave it at 1.
        EXPECT_EQ(app.BracketDisplayMode, 1);
        EXPECT_EQ(storedWeights(), before) << every;
    }
}

TEST_F(CrossBracketWindows, OkForEveryClassWritesThemAllAndSeedingRestoresTheFormat)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}, {"120", "16:Dbl Elim 8 Places"}});
    EXPECT_EQ(drops("113", 1, 8), straight);
    // Row 2 is selected, but with Set All the choice covers all three classes, and the window says
    // so in place of a class name.
    open(2, "Set &All")
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(m.find(1)->value.asText(), "All Weights"); })
        .choose("&X-Bracket Scheme", "Full-X")
        .press("Ok");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    for (const char* cls : {"106", "113", "120"}) EXPECT_EQ(drops(cls, 1, 8), crossed) << cls;

    // Seeding applies the format again: its own destinations come back, for that class only.
    seed("113");
    EXPECT_EQ(drops("113", 1, 8), straight);
    EXPECT_EQ(drops("106", 1, 8), crossed);
    EXPECT_EQ(drops("120", 1, 8), crossed);
}

// Ok has to be all or nothing. The write to 120 is refused, once as the last of three classes and
// once alone, and the stored records must match the earlier copy.
TEST_F(CrossBracketWindows, AFailedWriteIsReportedStoresNothingAndKeepsTheWindow)
{
    build({{"106", "16:Dbl Elim 8 Places"}, {"113", "16:Dbl Elim 8 Places"}, {"120", "16:Dbl Elim 8 Places"}});
    const std::vector<records::Weights> before = storedWeights();
    refuseWritesOf("120");
    // Every class: the first two are written before the third fails; all go back.
    std::vector<std::string> shown;
    open(1, "Set &All")
        .inspect([&](const ui::WindowModel& m) { shown = listed(m); })
        .choose("&X-Bracket Scheme", "Full-X")
        .press("Ok");
    ui.message("Update Operation Error").answer(ui::Ok);
    // A second script for the same window: after the message it is still open and waits for the
    // next step.
    ui.window(SetupWindow)
        .inspect([&](const ui::WindowModel& m) {
            // Still open, the order as chosen: the first bout's loser to the last destination.
            ASSERT_EQ(listed(m).size(), 8u);
            // Position 9 is where the destination begins. The bout numbers in front differ, 1
            // against 8, so whole rows could not be equal.
            EXPECT_EQ(listed(m).front().substr(9), shown.back().substr(9));
        })
        .press("Cancel");
    SelectCrossBracketWeight(app);
    // One class: the same.
    open(3).choose("&X-Bracket Scheme", "Full-X").press("Ok");
    ui.message("Update Operation Error").answer(ui::Ok);
    ui.window(SetupWindow).press("Cancel");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_EQ(storedWeights(), before);
    ASSERT_EQ(ui.messages().size(), 2u);
    // The database's own text must reach the user, together with the name of the file that refused
    // the write.
    EXPECT_NE(ui.messages()[0].box.text.find("disk full"), std::string::npos) << ui.messages()[0].box.text;
    EXPECT_NE(ui.messages()[0].box.text.find("Probable Cause: Weights."), std::string::npos);
    // A transaction left open after the failure would take in whatever is written next.
    EXPECT_FALSE(app.session.inTransaction());
}

// Saves the adjusted drops twice under different names, with a duplicate and a blank name refused
// on the way. The weight class itself must not change, as the window is left by Cancel.
TEST_F(CrossBracketWindows, SaveFormatAddsTheAdjustedFormatUnderANewName)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    const std::vector<records::Weights> before = storedWeights();
    const std::size_t formats = catalogueFormats().size();
    open(1).choose("&X-Bracket Scheme", "Full-X").press("Save Format");
    ui.window(SaveFormat)
        .inspect([&](const ui::WindowModel& m) {
            // The bracket size is shown apart from the entry field, so the user types just the
            // rest of the name.
            EXPECT_EQ(m.find(1)->value.asText(), "16:");
            EXPECT_EQ(m.find(kSaveName)->value.asText(), "Dbl Elim 8 Places(adj)");
        })
        .press("OK");
    ui.message("Saved Format").answer(ui::Ok);
    // The same name again: refused, and the window stays for another; a blank one too.
    ui.window(SetupWindow).press("Save Format");
    // The first OK keeps the proposed name, which was saved a moment ago and is therefore a
    // duplicate. The second is blank, the third is accepted.
    ui.window(SaveFormat)
        .press("OK")
        .type(kSaveName, "")
        .press("OK")
        .type(kSaveName, "Crossed Round 1")
        .press("OK");
    // The answers are queued in the order the three OK presses need them: duplicate, blank, saved.
    ui.message("Duplicate Key Error").answer(ui::Ok);
    ui.message("N O T I C E").answer(ui::Ok);
    ui.message("Saved Format").answer(ui::Ok);
    ui.window(SetupWindow).press("Cancel");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");

    std::vector<std::string> texts;
    for (const ui::ShownMessage& m : ui.messages()) texts.push_back(m.box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Saved: 16:Dbl Elim 8 Places(adj)",
                                               "Adding this record creates a duplicate entry for the key:RND:FormatKey",
                                               "Type a name for the format after 16:", "Saved: 16:Crossed Round 1"}));

    // Both carry the catalogue's format with round 1 crossed; the class keeps its own.
    const std::vector<records::FormatLayout> all = catalogueFormats();
    // The two refused names must not have added a record.
    ASSERT_EQ(all.size(), formats + 2);
    const records::FormatLayout original = catalogue.formats[std::size_t(positionOf("16:Dbl Elim 8 Places") - 2)];
    // The walk returns the added records after the old ones, so the two new formats start at the
    // former count.
    for (std::size_t i = formats; i < all.size(); ++i) {
        records::FormatLayout saved = all[i];
        for (int d = 1; d <= 8; ++d)
            EXPECT_EQ(std::make_pair(int(saved.LA(d, 1)), int(saved.LA(d, 2))), crossed[std::size_t(d - 1)]) << d;
        // Has to come before the drops are put back, or it would check the catalogue's own drops
        // and not the adjusted ones.
        EXPECT_TRUE(core::ValidateFormat(saved).empty());
        // With the drops and the name put back, one comparison covers all remaining fields: a
        // saved format may differ from its source in nothing else.
        saved.LA = original.LA;
        saved.NAME = original.NAME;
        EXPECT_EQ(saved, original);
    }
    EXPECT_EQ(all[formats].NAME, "16:Dbl Elim 8 Places(adj)");
    EXPECT_EQ(all[formats + 1].NAME, "16:Crossed Round 1");
    EXPECT_EQ(storedWeights(), before);
}

// The format is erased after the class was built from it. The setup window still opens, but saving
// needs the catalogue's record as its source and must be refused.
TEST_F(CrossBracketWindows, AFormatGoneFromTheCatalogueIsNotSavedInItsPlace)
{
    build({{"106", "16:Dbl Elim 8 Places"}});
    {
        core::FileUse formats(app, app.Formats);
        app.Formats.rec.NAME = "16:Dbl Elim 8 Places";
        // Fetches the record by its name; the erase that follows removes the record just read.
        ASSERT_EQ(app.Formats.get(records::RND_FORMATKEY), kf::Ok);
        ASSERT_EQ(app.Formats.erase(), kf::Ok);
    }
    const std::size_t formats = catalogueFormats().size();
    open(1).choose("&X-Bracket Scheme", "Full-X").press("Save Format");
    ui.message("N O T I C E").answer(ui::Ok);
    ui.window(SetupWindow).press("Cancel");
    SelectCrossBracketWeight(app);
    EXPECT_EQ(ui.leftovers(), "");
    // The refusal comes before a name is asked for.
    EXPECT_FALSE(ui.wasSeen(SaveFormat));
    EXPECT_EQ(ui.messages().back().box.text,
              "The format 16:Dbl Elim 8 Places is no longer in the format catalogue.|The adjusted format cannot be saved.");
    EXPECT_EQ(catalogueFormats().size(), formats);
}

// Works on plain strings and needs no tournament, hence TEST without the fixture.
TEST(ProposedFormatName, TheRestClippedWithAdjCutTo27)
{
    struct Case {
        const char* format;
        const char* prefix;
        const char* name;
    };
    // The first three characters become the prefix; the rest gets "(adj)" and is cut to 27. With
    // 17 characters the result is 22 and fits; 24 characters leave room for "(ad"; a rest of 27
    // leaves room for nothing, so the proposal equals the old name.
    const Case cases[] = {
        {"16:Dbl Elim 8 Places", "16:", "Dbl Elim 8 Places(adj)"},
        {"32:A Name Of Twenty-Four Ch", "32:", "A Name Of Twenty-Four Ch(ad"},
        {"64:Twenty-Seven Characters Lon", "64:", "Twenty-Seven Characters Lon"},
        {"08:X", "08:", "X(adj)"},
    };
    for (const Case& c : cases) {
        const ProposedFormatName p = ProposeAdjustedFormatName(c.format);
        EXPECT_EQ(p.prefix, c.prefix) << c.format;
        EXPECT_EQ(p.name, c.name) << c.format;
    }
}
