// The generic list: paging, scrolling, the thumb kinds, resets, the locator, the range, the
// context menu and the buttons with what follows each response of the form they call.
#include "browse_fixture.h"
#include "core/browse/thumb_stops.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace testing_support::team_browse;
using namespace core;

namespace {

using Script = std::function<void(ui::WindowScript&)>;

// What a list displayed at one moment. The rows are the abbreviations joined by spaces, the
// selection counts from 1 with 0 for no row, and the thumb runs from 0 to 100.
struct Shown {
    std::string rows;
    int selection = 0;
    int thumb = 0;
    bool scrollBar = false;
};

class BrowseListTest : public TeamTest {
protected:
    // Runs the team list with `steps`, then closes it; what it showed last.
    Shown run(const Script& steps, const ListOptions& options = {})
    {
        // The steps are only recorded here and play when TeamList() waits for events, so the whole
        // script has to be complete before that call. What the window last showed can still be
        // read after it has closed.
        ui::WindowScript& s = ui.window("Teams");
        steps(s);
        s.closeBox();
        TeamList(app, options);
        const ui::WindowModel& m = ui.seen("Teams");
        const ui::ControlState& list = *m.find(kList);
        return {shownColumn(m, kList, 1), list.selection, list.thumb, list.scrollBar};
    }
};

Script keys(std::vector<ui::Key> ks)
{
    // Captured by value, because the script runs long after the parameter of keys() is gone.
    return [ks](ui::WindowScript& s) {
        for (ui::Key k : ks) s.key(kList, k);
    };
}

constexpr ui::EventKind up = ui::EventKind::WheelUp, down = ui::EventKind::WheelDown;

// A click on a row, then turns of the mouse wheel a row each.
Script wheel(int row, std::vector<ui::EventKind> turns)
{
    return [row, turns](ui::WindowScript& s) {
        s.selectRow(kList, row);
        for (ui::EventKind turn : turns) s.scroll(kList, turn);
    };
}

// Round brackets choose the constructor that takes a count and a value: times(3, k) is three keys.
std::vector<ui::Key> times(int n, ui::Key k) { return std::vector<ui::Key>(std::size_t(n), k); }

// Joins key sequences, so that times(5, K::Down) + times(5, K::Up) reads as ten key presses in
// that order.
std::vector<ui::Key> operator+(std::vector<ui::Key> a, const std::vector<ui::Key>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// The list has five lines, so 15 teams make three pages. With the fixed thumb the position says
// only whether rows lie beyond the page: 0 at the top, 50 in between, 100 at the end. The scroll
// bar appears as soon as the page is full, even when nothing follows it.
TEST_F(BrowseListTest, PagesFilesOfEverySizeInBothDirections)
{
    using K = ui::Key;
    struct Case {
        const char* what;
        int records;
        Script steps;
        Shown expected;
    };
    const Script none = [](ui::WindowScript&) {};
    // A page key that finds fewer rows than a page moves the selection by what is missing. After
    // six times Down the page is T03 to T07 with row 5 selected; PageUp finds only T01 and T02,
    // three short, and the selection goes from 5 to 2. A third PageDown finds nothing, so the
    // selection moves five rows on and stops at row 5.
    const Case cases[] = {
        {"empty file", 0, keys({K::Down, K::PageDown}), {"", 0, 0, false}},
        {"fewer than a page", 3, none, {"T01 T02 T03", 1, 0, false}},
        {"fewer than a page, page down", 3, keys({K::PageDown}), {"T01 T02 T03", 3, 0, false}},
        {"exactly a page", 5, none, {"T01 T02 T03 T04 T05", 1, 0, true}},
        {"exactly a page, line down at the edge", 5, keys(times(5, K::Down)), {"T01 T02 T03 T04 T05", 5, 100, true}},
        {"a page plus one, line down at the edge", 6, keys(times(5, K::Down)), {"T02 T03 T04 T05 T06", 5, 100, true}},
        {"a page plus one, back up at the edge", 6, keys(times(5, K::Down) + times(5, K::Up)),
         {"T01 T02 T03 T04 T05", 1, 0, true}},
        {"three pages, page down", 15, keys({K::PageDown}), {"T06 T07 T08 T09 T10", 1, 50, true}},
        {"three pages, to the last by pages", 15, keys(times(2, K::PageDown)), {"T11 T12 T13 T14 T15", 1, 100, true}},
        {"page down with a shortfall", 15, keys(times(3, K::PageDown)), {"T11 T12 T13 T14 T15", 5, 100, true}},
        {"page up from the second page", 15, keys({K::PageDown, K::PageUp}), {"T01 T02 T03 T04 T05", 1, 0, true}},
        {"page up with a shortfall", 15, keys(times(6, K::Down) + std::vector{K::PageUp}), {"T01 T02 T03 T04 T05", 2, 0, true}},
        {"last page", 15, keys({K::CtrlPageDown}), {"T11 T12 T13 T14 T15", 5, 100, true}},
        {"last, then first page", 15, keys({K::CtrlPageDown, K::CtrlPageUp}), {"T01 T02 T03 T04 T05", 1, 0, true}},
        {"thumb to 100", 15, [](ui::WindowScript& s) { s.drag(kList, 100); }, {"T11 T12 T13 T14 T15", 5, 100, true}},
        {"fixed thumb dragged to the middle moves nothing", 15,
         [](ui::WindowScript& s) { s.key(kList, K::PageDown).drag(kList, 30); }, {"T06 T07 T08 T09 T10", 1, 50, true}},
        {"thumb back to 0", 15, [](ui::WindowScript& s) { s.drag(kList, 100).drag(kList, 0); },
         {"T01 T02 T03 T04 T05", 1, 0, true}},
        {"a click selects", 15, [](ui::WindowScript& s) { s.selectRow(kList, 3); }, {"T01 T02 T03 T04 T05", 3, 0, true}},
        // The mouse wheel moves the rows under the selection, which stays on its record.
        {"the wheel scrolls, the selection stays", 15, wheel(3, {down, down}), {"T03 T04 T05 T06 T07", 1, 50, true}},
        {"the wheel and back", 15, wheel(4, {down, down, down, up}), {"T03 T04 T05 T06 T07", 2, 50, true}},
        {"a selection the wheel scrolls off goes to the edge", 15, wheel(1, {down, down}),
         {"T03 T04 T05 T06 T07", 1, 50, true}},
        {"the wheel stops at the last record", 6, wheel(5, {down, down, down}), {"T02 T03 T04 T05 T06", 4, 100, true}},
        {"the wheel up at the top moves nothing", 15, wheel(2, {up}), {"T01 T02 T03 T04 T05", 2, 0, true}},
        {"the wheel over fewer than a page moves nothing", 3, wheel(2, {down, up}), {"T01 T02 T03", 2, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly made file, as the runs share one app and its Team
        // buffer.
        makeTeams(c.records);
        const Shown shown = run(c.steps);
        EXPECT_EQ(shown.rows, c.expected.rows);
        EXPECT_EQ(shown.selection, c.expected.selection);
        EXPECT_EQ(shown.thumb, c.expected.thumb);
        EXPECT_EQ(shown.scrollBar, c.expected.scrollBar);
        // The buffer holds the selected record; an empty page leaves it cleared.
        const std::string selected =
            c.expected.selection ? "T" + std::string(shown.rows.substr(std::size_t(c.expected.selection - 1) * 4 + 1, 2)) : "";
        // Each abbreviation takes four characters with its space, so the digits of row n start at
        // (n - 1) * 4 + 1. Row 3 of "T11 T12 T13" gives offset 9 and the digits 13, hence "T13".
        EXPECT_EQ(app.Team.rec.ABBRV.str(), selected);
        // The list has to give back its use of the file when it closes; a count left over would
        // keep the file open for the next case.
        EXPECT_EQ(app.Team.useCount, 0);
        EXPECT_FALSE(app.Team.isOpen());
    }
    EXPECT_EQ(ui.leftovers(), "");
}

// Insert needs no row and stays usable, while Select and Delete are disabled. The menu follows the
// buttons, so choosing Select from it makes the script throw.
TEST_F(BrowseListTest, EmptyPageDisablesWhatNeedsARowAndGreysItsMenuItems)
{
    makeTeams(0);
    ui.window("Teams")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_FALSE(m.isUsable(kSelect));
            EXPECT_FALSE(m.isUsable(kDelete));
            EXPECT_TRUE(m.isUsable(kInsert));
        })
        .rightClick(kList)
        .popup("&Select");
    // The failure is thrown through TeamList() itself. The use count checked afterwards shows that
    // the file is also given back when the procedure is left by an exception.
    try {
        TeamList(app);
        ADD_FAILURE() << "the greyed item was chosen";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_NE(std::string(f.what()).find("cannot choose the greyed item \"&Select\""), std::string::npos) << f.what();
    }
    EXPECT_EQ(app.Team.useCount, 0);
}

TEST_F(BrowseListTest, ContextMenuPressesTheMatchingButton)
{
    makeTeams(3);
    ui.window("Teams").rightClick(kList, 2).popup("&Delete").closeBox();
    ui.message("Confirm Delete").answer(ui::Cancel);
    TeamList(app);
    // One message means that the menu item really reached the Delete button. Its question is
    // answered with Cancel, so the three teams remain.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(storedTeams(), "T01 T02 T03");

    // On an empty page Insert stays available.
    makeTeams(0);
    ui.window("Teams").rightClick(kList).popup("&Insert").closeBox();
    ui.window("Team").type("Abbrv:", "NEW").press("Ok");
    TeamList(app);
    EXPECT_EQ(storedTeams(), "NEW");
    EXPECT_EQ(shownColumn(ui.seen("Teams"), kList, 1), "NEW");
    EXPECT_EQ(ui.leftovers(), "");
}

// The page starts at the first record at or after the key in the buffer. Only T14 and T15 follow
// for "T14", so T11 to T13 are filled in above and the selection lands on row 4. From T07 five
// rows are there, so it stays row 1.
TEST_F(BrowseListTest, CalledForASelectionOpensAroundTheBufferCompletingThePageBackwards)
{
    makeTeams(15);
    struct Case {
        const char* abbreviation;
        Shown expected;
    };
    const Case cases[] = {
        {"T14", {"T11 T12 T13 T14 T15", 4, 100, true}},
        {"T07", {"T07 T08 T09 T10 T11", 1, 50, true}},
        {"T99", {"T11 T12 T13 T14 T15", 5, 100, true}},  // past the end: the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.abbreviation);
        app.Team.clearBuffer();
        app.Team.rec.ABBRV = c.abbreviation;
        // Set anew for each case and directly before the run, because this request is what makes
        // the list look at the buffer instead of opening at the first record.
        app.RequestCode = SelectRecord;
        const Shown shown = run([](ui::WindowScript&) {});
        EXPECT_EQ(shown.rows, c.expected.rows);
        EXPECT_EQ(shown.selection, c.expected.selection);
        EXPECT_EQ(shown.thumb, c.expected.thumb);
        // The script closes the window without choosing a row, which answers the caller's request
        // with a cancel.
        EXPECT_EQ(app.ResponseCode, RequestCancelled);
    }
}

TEST_F(BrowseListTest, LocatorStepsThroughFirstLettersAndAlphabeticThumbFollows)
{
    // Eight teams on five lines, two of them under A and two under B, so the locator has a next
    // row with the same letter to step to, and jumps that leave the page.
    makeTeams({"ALP", "AXE", "BAT", "BEE", "CAT", "DOG", "EEL", "FOX"});
    std::vector<Shown> seen;
    auto look = [&](ui::WindowScript& s) {
        s.inspect([&](const ui::WindowModel& m) {
            const ui::ControlState& l = *m.find(kList);
            seen.push_back({shownColumn(m, kList, 1), l.selection, l.thumb, l.scrollBar});
        });
    };
    run(
        [&](ui::WindowScript& s) {
            // The letters are typed in lower case on purpose: the locator has to find the
            // upper-case abbreviations all the same.
            s.typeChar(kList, U'a');  // ALP begins with A: one row down, AXE still does
            look(s);
            s.typeChar(kList, U'a');  // BAT does not: back to the first A
            look(s);
            s.typeChar(kList, U'd');  // no row begins with D: to the first D, page completed above
            look(s);
            s.typeChar(kList, U'z');  // nothing at or after Z: the last row
            look(s);
            s.drag(kList, 10);  // the stop "CF": the first team at or after it
            look(s);
        },
        {.thumb = ThumbKind::Alphabetic, .locator = true});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].rows, "ALP AXE BAT BEE CAT");
    EXPECT_EQ(seen[0].selection, 2);
    EXPECT_EQ(seen[0].thumb, 5);  // "B " is the first stop not lower than "AXE"
    EXPECT_EQ(seen[1].rows, "ALP AXE BAT BEE CAT");
    EXPECT_EQ(seen[1].selection, 1);
    EXPECT_EQ(seen[1].thumb, 3);  // "AN"
    // From DOG only three teams are left for five lines, so BEE and CAT complete the page above it
    // and DOG becomes row 3.
    EXPECT_EQ(seen[2].rows, "BEE CAT DOG EEL FOX");
    EXPECT_EQ(seen[2].selection, 3);
    EXPECT_EQ(seen[2].thumb, 16);  // "DT"
    EXPECT_EQ(seen[3].rows, "BEE CAT DOG EEL FOX");
    EXPECT_EQ(seen[3].selection, 5);
    // The drag to 10 goes to DOG again, the first team not lower than "CF". The page is the same
    // as after typing D, and the selection comes back from row 5 to row 3.
    EXPECT_EQ(seen[4].selection, 3);
    EXPECT_EQ(seen[4].rows, "BEE CAT DOG EEL FOX");
}

// The thumb position is one more than the index in this table: "B " has index 4 and stands for
// position 5, "ZN" with index 99 for position 100.
TEST(ThumbStops, AlphabeticTableHasItsHundredStopsInRisingOrder)
{
    EXPECT_STREQ(AlphabeticThumbStops[0], "  ");
    EXPECT_STREQ(AlphabeticThumbStops[1], "AF");
    EXPECT_STREQ(AlphabeticThumbStops[4], "B ");
    EXPECT_STREQ(AlphabeticThumbStops[64], "Q ");
    EXPECT_STREQ(AlphabeticThumbStops[65], "QN");
    EXPECT_STREQ(AlphabeticThumbStops[66], "R ");
    EXPECT_STREQ(AlphabeticThumbStops[98], "Z ");
    EXPECT_STREQ(AlphabeticThumbStops[99], "ZN");
    // Finding the first stop not lower than a key makes sense only in a rising table. The entries
    // are turned into strings because comparing them as they are would compare pointers.
    for (std::size_t i = 1; i < AlphabeticThumbStops.size(); ++i)
        EXPECT_LT(std::string(AlphabeticThumbStops[i - 1]), std::string(AlphabeticThumbStops[i]));
    std::array<std::string, 100> stops;
    for (std::size_t i = 0; i < stops.size(); ++i) stops[i] = AlphabeticThumbStops[i];
    // An empty key gives 0 and a key above every stop gives 100, so the result stays within the
    // range of the thumb.
    EXPECT_EQ(ThumbForKey(stops, ""), 0);
    // Lower case counts as upper case here, and a key equal to a stop takes that stop rather than
    // the next one.
    EXPECT_EQ(ThumbForKey(stops, "b"), 5);  // "B " itself
    EXPECT_EQ(ThumbForKey(stops, "ZZZ"), 100);
}

TEST_F(BrowseListTest, ButtonsCallTheFormAndRebuildThePageFromItsResponse)
{
    const std::string all = "T01 T02 T03 T04 T05 T06 T07 T08 T09 T10 T11 T12 T13 T14 T15";
    struct Case {
        const char* what;
        // The first script plays on the list, the second on the form it calls. A null form means
        // that the button opens no form window, as with Delete, which only asks its question.
        Script list, form;
        std::vector<std::pair<std::string, ui::Button>> answers;
        Shown expected;
        std::string stored;
    };
    // After a completed change or insert the page is read from the saved record on. T02 therefore
    // becomes row 1, while X02, now the last key, is completed upwards with T12 to T15 and becomes
    // row 5. A delete keeps the rows above: T01 stays and T03 moves into row 2. A cancelled form
    // leaves page and selection alone.
    const Case cases[] = {
        {"a completed change rebuilds around the record",
         [](ui::WindowScript& s) { s.selectRow(kList, 2).press("&Select"); },
         [](ui::WindowScript& s) {
             // The form opens with the record of the row selected in the list, which shows that
             // the list left that record in the buffer.
             s.inspect([](const ui::WindowModel& m) {
                  EXPECT_EQ(m.find(kName)->shown, "Team T02");
                  EXPECT_EQ(m.status.at(0), "Record will be Changed");
              })
                 .type("Name:", "Renamed")
                 .press("Ok");
         },
         {},
         {"T02 T03 T04 T05 T06", 1, 50, true},
         all},
        {"a completed change of the key follows the record",
         [](ui::WindowScript& s) { s.doubleClick(kList, 2); },
         [](ui::WindowScript& s) { s.type("Abbrv:", "X02").press("Ok"); },
         {},
         {"T12 T13 T14 T15 X02", 5, 100, true},
         "T01 T03 T04 T05 T06 T07 T08 T09 T10 T11 T12 T13 T14 T15 X02"},
        {"a cancelled change leaves the page as it was",
         [](ui::WindowScript& s) { s.key(kList, ui::Key::PageDown).selectRow(kList, 4).key(kList, ui::Key::CtrlEnter); },
         [](ui::WindowScript& s) { s.press("Cancel"); },
         {},
         {"T06 T07 T08 T09 T10", 4, 50, true},
         all},
        {"a completed delete takes the row off",
         [](ui::WindowScript& s) { s.selectRow(kList, 2).key(kList, ui::Key::Delete); },
         nullptr,
         {{"Confirm Delete", ui::Ok}},
         {"T01 T03 T04 T05 T06", 2, 0, true},
         "T01 T03 T04 T05 T06 T07 T08 T09 T10 T11 T12 T13 T14 T15"},
        {"a completed insert rebuilds around the new record",
         [](ui::WindowScript& s) { s.key(kList, ui::Key::PageDown).key(kList, ui::Key::Insert); },
         [](ui::WindowScript& s) {
             // The name is empty although a row was selected, so an insert starts from a cleared
             // buffer and not from a copy of that row.
             s.inspect([](const ui::WindowModel& m) {
                  EXPECT_EQ(m.find(kName)->shown, "");
                  EXPECT_EQ(m.status.at(0), "Record will be Added");
              })
                 .type("Abbrv:", "T09A")
                 .press("Ok");
         },
         {},
         {"T09A T10 T11 T12 T13", 1, 50, true},
         "T01 T02 T03 T04 T05 T06 T07 T08 T09 T09A T10 T11 T12 T13 T14 T15"},
        {"a cancelled insert leaves the page as it was",
         [](ui::WindowScript& s) { s.key(kList, ui::Key::PageDown).selectRow(kList, 3).press("&Insert"); },
         [](ui::WindowScript& s) { s.press("Cancel"); },
         {},
         {"T06 T07 T08 T09 T10", 3, 50, true},
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeTeams(15);
        // The form window and the answers are set up before the run, because the list calls the
        // form from inside TeamList().
        if (c.form) c.form(ui.window("Team"));
        for (const auto& [caption, answer] : c.answers) ui.message(caption).answer(answer);
        const Shown shown = run([&](ui::WindowScript& s) {
            c.list(s);
            // Afterwards the list has the focus again.
            s.inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.focus, kList); });
        });
        EXPECT_EQ(shown.rows, c.expected.rows);
        EXPECT_EQ(shown.selection, c.expected.selection);
        EXPECT_EQ(shown.thumb, c.expected.thumb);
        EXPECT_EQ(storedTeams(), c.stored);
        EXPECT_EQ(ui.leftovers(), "");
    }
}

TEST_F(BrowseListTest, RegainingTheFocusRebuildsAroundTheSelectedRecord)
{
    // A window of the list's own window (not a list button) closes over it.
    const ui::WindowSpec child{.caption = "Child", .controls = {ui::button(1, "Close")}};
    // The handler does not call refresh(). What the test sees therefore comes from the focus
    // returning alone, unlike in the record-order test, where the handler asks for the new page
    // itself.
    ListOptions o;
    o.other = [&](BrowseList&) {
        ui::Window w(app.rt, child);
        w.open();
        // The empty body takes the child's events until it is closed; the window object then ends
        // with the handler and the list's window has the focus again.
        while (!w.waitEvent().is(ui::EventKind::CloseWindow)) {
        }
    };
    makeTeams(15);
    ui.window("Child").closeBox();
    const Shown shown = run(
        [](ui::WindowScript& s) { s.key(kList, ui::Key::PageDown).selectRow(kList, 3).press("&Other"); }, o);
    // Row 3 of the second page was T08. The page is read again from that record on, so T08 moves
    // up to row 1.
    EXPECT_EQ(shown.rows, "T08 T09 T10 T11 T12");
    EXPECT_EQ(shown.selection, 1);
    EXPECT_EQ(shown.thumb, 50);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BrowseListTest, ARangeShowsOnlyTheRecordsOfItsValue)
{
    // Wrestlers of one weight class, the class coming from the Weights buffer.
    enum : ui::Id { kWrestlers = 1, kNext };
    const ui::WindowSpec window{.caption = "Wrestlers",
                                .controls = {ui::list(kWrestlers, {ui::column("Name", 80, "s22")}).lines(3).pageLoaded(),
                                             ui::button(kNext, "Next class")}};
    {
        FileUse use(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.stream(), kf::Ok);
        // The heavyweights are written as HWT and hwt and mixed with other classes. In key order
        // 112 lies before them and zzz after them, so paging past either end of the range would
        // bring in M1 or Z1.
        for (auto [weight, name] : {std::pair{"HWT", "H1"}, {"112", "M1"}, {"hwt", "H2"}, {"103", "L1"}, {"HWT", "H3"},
                                    {"zzz", "Z1"}, {"hwt", "H4"}, {"103", "L2"}, {"HWT", "H5"}}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = weight;
            app.wrestlers.rec.NAME = name;
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
        }
        ASSERT_EQ(app.wrestlers.flush(), kf::Ok);
    }
    std::vector<std::string> pages;
    auto look = [&](ui::WindowScript& s) {
        s.inspect([&](const ui::WindowModel& m) {
            pages.push_back(shownColumn(m, kWrestlers, 0) + " / " + std::to_string(m.find(kWrestlers)->selection));
        });
    };
    ui::WindowScript& s = ui.window("Wrestlers");
    look(s);
    s.key(kWrestlers, ui::Key::PageDown);
    look(s);
    s.key(kWrestlers, ui::Key::CtrlPageUp).key(kWrestlers, ui::Key::CtrlPageDown);
    look(s);
    s.press("Next class");
    look(s);
    s.closeBox();

    // The range is a function that reads this buffer, so the class has to be there before the
    // window opens. Its spelling differs from both forms in the file, as the range ignores case.
    app.Weights.rec.CLASS = "Hwt";
    Handshake call(app);
    ui::Window w(app.rt, window);
    BrowseList list(call, w, {
        .file = app.wrestlers,
        .key = records::WRS_WEIGHTKEY,
        .list = kWrestlers,
        .row = [&] { return ui::Row{{app.wrestlers.rec.NAME.str()}}; },
        .range = [&] { return app.Weights.rec.CLASS.str(); },
    });
    w.open();
    while (w.isOpen()) {
        ui::Event e = w.waitEvent();
        // The list sees each event first. take() returns true for those it has dealt with, and
        // only the others reach the window's own handling.
        if (list.take(e)) continue;
        if (e.accepted(kNext)) {
            app.Weights.rec.CLASS = "103";
            // The new class is only in the buffer so far; refresh() has the page read again with
            // the range it now gives.
            list.refresh();
        }
        if (e.is(ui::EventKind::CloseWindow)) break;
    }
    // PageDown finds two more rows for three lines, one short, so the page becomes H3 to H5 and
    // the selection moves from 1 to 2. The last page selects its last row, and the new class
    // starts at its first.
    EXPECT_EQ(pages, (std::vector<std::string>{"H1 H2 H3 / 1", "H3 H4 H5 / 2", "H3 H4 H5 / 3", "L1 L2 / 1"}));
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BrowseListTest, NumericKeyHasStepThumbAndNumericLocator)
{
    enum : ui::Id { kWeights = 1 };
    const ui::WindowSpec window{
        .caption = "Weights",
        .controls = {ui::list(kWeights, {ui::column("Wt", 20, "s5")}).lines(5).pageLoaded().alert(BrowseListKeys)}};
    {
        FileUse use(app, app.Weights);
        ASSERT_EQ(app.Weights.stream(), kf::Ok);
        for (short n = 1; n <= 20; ++n) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = n;
            // The class is the number plus 100, so a row showing 110 is the record with key 10 and
            // the expected rows can be read as key values.
            app.Weights.rec.CLASS = std::to_string(100 + n);
            ASSERT_EQ(app.Weights.add(), kf::Ok);
        }
        ASSERT_EQ(app.Weights.flush(), kf::Ok);
    }
    std::vector<Shown> seen;
    auto look = [&](ui::WindowScript& s) {
        s.inspect([&](const ui::WindowModel& m) {
            const ui::ControlState& l = *m.find(kWeights);
            seen.push_back({shownColumn(m, kWeights, 0), l.selection, l.thumb, l.scrollBar});
        });
    };
    ui::WindowScript& s = ui.window("Weights");
    look(s);
    s.drag(kWeights, 50);  // step 50 is 10.4, which the whole-number key takes as 10
    look(s);
    // The locator goes by the number key and not by the text shown. All classes here begin with 1,
    // yet typing 2 leads to the row 102, whose key is 2.
    s.typeChar(kWeights, U'2');  // "10" does not begin with 2: to number 2
    look(s);
    s.closeBox();

    Handshake call(app);
    ui::Window w(app.rt, window);
    BrowseList list(call, w, {
        .file = app.Weights,
        .key = records::WT_WTNUMBERKEY,
        .list = kWeights,
        .row = [&] { return ui::Row{{app.Weights.rec.CLASS.str()}}; },
        .thumb = ThumbKind::Steps,
        .locator = true,
    });
    w.open();
    // The initializer keeps each event only for its own turn. The list has to be asked first,
    // since it is take() that carries out the paging.
    while (w.isOpen())
        if (ui::Event e = w.waitEvent(); !list.take(e) && e.is(ui::EventKind::CloseWindow)) break;

    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].rows, "101 102 103 104 105");
    EXPECT_EQ(seen[0].thumb, 0);
    EXPECT_EQ(seen[1].rows, "110 111 112 113 114");
    EXPECT_EQ(seen[1].selection, 1);
    // The numbers fit 100 stops spread evenly over the keys 1 to 20, with stop n at 1 + (n - 1) *
    // 19 / 99. Stop 50 is 10.4, stop 47 is 9.8 and stop 48 is 10.02, so key 10 puts the thumb at
    // 48 although it was dragged to 50.
    EXPECT_EQ(seen[1].thumb, 48);  // the first step not below 10
    EXPECT_EQ(seen[2].rows, "102 103 104 105 106");
    // By the same rule stop 6 is 1.96 and stop 7 is 2.15, so key 2 gives 7.
    EXPECT_EQ(seen[2].thumb, 7);
    EXPECT_EQ(ui.leftovers(), "");
}

// Working out the stops reads the view's first and last records: a list called for a
// selection still opens at the record the caller left in the buffer.
TEST_F(BrowseListTest, AListWithStepsCalledForASelectionOpensAtTheRecordInTheBuffer)
{
    enum : ui::Id { kWeights = 1 };
    const ui::WindowSpec window{
        .caption = "Weights",
        .controls = {ui::list(kWeights, {ui::column("Wt", 20, "s5")}).lines(5).pageLoaded().alert(BrowseListKeys)}};
    // Held for the whole test, so that the record read below is still in the buffer of an open
    // file when the list is called.
    FileUse use(app, app.Weights);
    ASSERT_EQ(app.Weights.stream(), kf::Ok);
    for (short n = 1; n <= 20; ++n) {
        app.Weights.clearBuffer();
        app.Weights.rec.NUMBER = n;
        app.Weights.rec.CLASS = std::to_string(100 + n);
        ASSERT_EQ(app.Weights.add(), kf::Ok);
    }
    ASSERT_EQ(app.Weights.flush(), kf::Ok);
    // Only the key field is set; get() then reads the full record 12, the way a caller would leave
    // it for the list.
    app.Weights.rec.NUMBER = 12;
    ASSERT_EQ(app.Weights.get(records::WT_WTNUMBERKEY), kf::Ok);

    ui.window("Weights")
        .inspect([](const ui::WindowModel& m) {
            // Had the reading of the first and last records been left in the buffer, the page
            // would begin at 101 or end at 120.
            EXPECT_EQ(shownColumn(m, kWeights, 0), "112 113 114 115 116");
            EXPECT_EQ(m.find(kWeights)->selection, 1);
        })
        .closeBox();
    // Passes the request on to the procedure called, where the Handshake takes it up; the list
    // opens at the buffer only for this request.
    CallProcedure(app, SelectRecord, [&](App& a) {
        Handshake call(a);
        ui::Window w(a.rt, window);
        BrowseList list(call, w, {
            .file = a.Weights,
            .key = records::WT_WTNUMBERKEY,
            .list = kWeights,
            .row = [&] { return ui::Row{{a.Weights.rec.CLASS.str()}}; },
            .thumb = ThumbKind::Steps,
        });
        w.open();
        while (w.isOpen())
            if (ui::Event e = w.waitEvent(); !list.take(e) && e.is(ui::EventKind::CloseWindow)) break;
    });
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BrowseListTest, ReadAndViewErrorsAreReported)
{
    // A read that fails: message 35 with the file's label, and the window closes.
    makeTeams(15);
    ui.window("Teams")
        .inspect([&](const ui::WindowModel&) {
            EXPECT_EQ(app.Team.set(records::TM_TMABBRVKEY), kf::Ok);  // ends the list's read, so the table can go
            sqlite3* db = nullptr;
            // A data file is an SQLite database, so a second connection can take the table away
            // while the list is open. The next page key then has to read and fails.
            ASSERT_EQ(sqlite3_open(app.Team.name().c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "DROP TABLE Team", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        })
        .key(kList, ui::Key::CtrlPageUp);
    ui.message("Record Retrieval Error").answer(ui::Ok);
    TeamList(app);
    // The script has no closeBox() after the key: the window goes by itself once the error has
    // been answered, and one message is all that appears.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].box.text.find("from the Team file"), std::string::npos);
    EXPECT_EQ(app.Team.useCount, 0);

    // A key the view cannot be placed on: message 36, and the list goes on empty.
    makeTeams(3);
    enum : ui::Id { kTeams = 1 };
    const ui::WindowSpec window{.caption = "Wrong key",
                                .controls = {ui::list(kTeams, {ui::column("Abbrv", 40, "s8")}).lines(5).pageLoaded()}};
    ui.window("Wrong key").inspect([](const ui::WindowModel& m) { EXPECT_TRUE(m.find(kTeams)->rows.empty()); }).closeBox();
    ui.message("View Open Error").answer(ui::Ok);
    {
        Handshake call(app);
        ui::Window w(app.rt, window);
        // The key belongs to the layout of the other team file, so the Team file cannot be ordered
        // by it. The row function can return an empty row, as no record is ever shown.
        BrowseList list(call, w, {.file = app.Team, .key = records::IMT_TMABBRVKEY, .list = kTeams, .row = [] {
                                      return ui::Row{};
                                  }});
        w.open();
        while (w.isOpen())
            if (ui::Event e = w.waitEvent(); !list.take(e) && e.is(ui::EventKind::CloseWindow)) break;
    }
    EXPECT_EQ(ui.messages().back().box.caption, "View Open Error");
    EXPECT_EQ(ui.leftovers(), "");
}

// A list in record order pages through the teams as they were stored, both ways, keeps its
// selected row when it regains the focus and when that row's record is deleted meanwhile.
TEST_F(BrowseListTest, RecordOrderPagesTheRecordsAsTheyWereStored)
{
    using K = ui::Key;
    // Eleven teams in an order that no sorting gives. They make two full pages and one row, T06,
    // so the last page overlaps the second.
    const std::vector<std::string> stored{"T07", "T03", "T11", "T01", "T09", "T05", "T02", "T10", "T04", "T08", "T06"};
    struct Case {
        const char* what;
        Script steps;
        Shown expected;
    };
    // Six times Down reaches row 5 after four and then scrolls twice, so the page starts at the
    // third record, T11. From the last page four times Up reach row 1 and the fifth brings in T05
    // above.
    const Case cases[] = {
        {"first page", [](ui::WindowScript&) {}, {"T07 T03 T11 T01 T09", 1, 0, true}},
        {"page down", keys({K::PageDown}), {"T05 T02 T10 T04 T08", 1, 50, true}},
        {"line down past the page", keys(times(6, K::Down)), {"T11 T01 T09 T05 T02", 5, 50, true}},
        {"last page", keys({K::CtrlPageDown}), {"T02 T10 T04 T08 T06", 5, 100, true}},
        {"last page, then up past it", keys(std::vector{K::CtrlPageDown} + times(5, K::Up)), {"T05 T02 T10 T04 T08", 1, 50, true}},
        {"thumb dragged to the middle moves nothing", [](ui::WindowScript& s) { s.drag(kList, 40); },
         {"T07 T03 T11 T01 T09", 1, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeTeams(stored);
        const Shown shown = run(c.steps, {.recordOrder = true});
        EXPECT_EQ(shown.rows, c.expected.rows);
        EXPECT_EQ(shown.selection, c.expected.selection);
        EXPECT_EQ(shown.thumb, c.expected.thumb);
    }

    // The selected team is deleted while the list is away: the page is read again around
    // where it stood.
    makeTeams(stored);
    // PageDown and Down select T02, the second row of the second page. With T02 gone, T05 stays
    // above, the rows below move up and T06 fills the last line.
    ui.window("Teams")
        .key(kList, K::PageDown)
        .key(kList, K::Down)
        .press("&Other")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(shownColumn(m, kList, 1), "T05 T10 T04 T08 T06"); })
        .closeBox();
    TeamList(app, {.recordOrder = true, .other = [&](core::BrowseList& list) {
                       app.Team.rec.ABBRV = "T02";
                       // The team is looked up by its abbreviation, which makes it the current
                       // record for erase(), although the list itself goes by record order.
                       ASSERT_EQ(app.Team.get(records::TM_TMABBRVKEY), kf::Ok);
                       ASSERT_EQ(app.Team.erase(), kf::Ok);
                       // Asks for the page again after the record the list had selected is gone,
                       // so the list has to find its place without it.
                       list.refresh();
                   }});
    EXPECT_EQ(ui.leftovers(), "");
}

// A page load reads with each file locked once, its own file and those its rows look up, and
// lets them all go before the list waits for the director, so other stations can write
// between loads (a list left holding its walk kept them waiting).
TEST_F(BrowseListTest, APageLoadHoldsItsFilesOnlyWhileItReads)
{
    makeTeams(15);
    // The lookup gets a file and so a database of its own, whose lock can be tested apart from
    // that of the Team file.
    auto& lookup = app.Imp_Team;  // a file of another name with the team layout
    lookup.setName(temp / "lookup.TPS");
    ASSERT_EQ(lookup.create(), kf::Ok);
    ASSERT_EQ(lookup.open(), kf::Ok);
    // Tries to write as another station would, over a connection of its own. The update sets a
    // field to itself, so it needs the write lock but changes nothing. Without a busy timeout
    // SQLite answers at once with SQLITE_BUSY if the lock is taken. The result is kept before the
    // connection is closed.
    const auto writeByOther = [](const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open(file.c_str(), &db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "UPDATE _next SET pos = pos", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    };
    std::string whileReading, whileShown;
    const auto tell = [](int rc) { return rc == SQLITE_OK ? "free " : rc == SQLITE_BUSY ? "held " : "failed "; };
    // Runs when the list has finished loading and waits for its next event, the moment at which
    // both files have to be free.
    const auto shown = [&](const ui::WindowModel&) {
        whileShown += tell(writeByOther(app.Team.name()));
        whileShown += tell(writeByOther(lookup.name()));
    };
    enum : ui::Id { kTeams = 1 };
    const ui::WindowSpec window{.caption = "Lookups",
                                .controls = {ui::list(kTeams, {ui::column("Abbrv", 40, "s8")}).lines(5).pageLoaded()}};
    ui.window("Lookups").inspect(shown).key(kTeams, ui::Key::PageDown).inspect(shown).closeBox();
    {
        Handshake call(app);
        ui::Window w(app.rt, window);
        BrowseList list(call, w, {.file = app.Team, .key = records::TM_TMABBRVKEY, .list = kTeams, .row = [&] {
                                      lookup.rec.ABBRV = app.Team.rec.ABBRV;
                                      // The lookup file is empty, so the result does not matter.
                                      // What counts is that the row reads from this file, which
                                      // the page load then has to hold.
                                      static_cast<void>(lookup.get(records::IMT_TMABBRVKEY));
                                      whileReading += tell(writeByOther(lookup.name()));
                                      return ui::Row{{app.Team.rec.ABBRV.str()}};
                                  }});
        w.open();
        while (w.isOpen())
            if (ui::Event e = w.waitEvent(); !list.take(e) && e.is(ui::EventKind::CloseWindow)) break;
    }
    // Two pages of five rows make at least ten answers of five characters, so 50 or more. More are
    // allowed, since a load may build further rows.
    EXPECT_GE(whileReading.size(), 10 * std::string("held ").size());  // two pages' rows at least
    EXPECT_EQ(whileReading.find("free"), std::string::npos) << whileReading;
    // Two looks, one after the first page and one after PageDown, each test the Team file and the
    // lookup file, which makes four answers.
    EXPECT_EQ(whileShown, "free free free free ");
    EXPECT_EQ(ui.leftovers(), "");
}
