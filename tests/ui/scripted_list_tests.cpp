// Lists, menus, status zones and pop-up menus through the scripted runtime.
#include "ui/datetime_picture.h"
#include "ui/scripted_runtime.h"
#include "ui/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// These numbers come back in the recorded event texts, so "Selected #3" and "Accepted #3" below
// always mean the Close button.
enum { kList = 1, kSelect, kClose };

ui::WindowSpec matchList(bool pageLoaded)
{
    ui::ControlSpec list = ui::list(kList, {ui::column("Match", 30, "n6", ui::Align::Center),
                                            ui::column("Wt", 24, "s5", ui::Align::Center),
                                            ui::column("1st Time", 36, "t3b", ui::Align::Center, ui::colors::Red)})
                               .lines(3)
                               .alert({ui::Key::MouseLeft2, ui::Key::MouseRight, ui::Key::Insert, ui::Key::Printable});
    // A page-loaded list holds just the rows it was given and asks the program for more with
    // scroll events. Without this call the list moves through its own rows and sends none.
    if (pageLoaded) list.pageLoaded();
    return {.caption = "Select Match", .controls = {list, ui::button(kSelect, "&Select"), ui::button(kClose, "Close")}};
}

// Rows numbered in thousands, so that the n6 picture has a comma to show. The first row's time is
// 0 and the others' 2:30 PM: rows(2, 3) gives 2000 with no time, then 3000 and 4000 with one.
std::vector<ui::Row> rows(int first, int count)
{
    std::vector<ui::Row> out;
    for (int m = first; m < first + count; ++m)
        out.push_back({{m * 1000, "103", m == first ? 0L : ui::timeOfDay(14, 30)}});
    return out;
}

// Shows rows; records the events it sees; when asked, shows a pop-up on a right click.
std::vector<std::string> runList(ui::Runtime& rt, bool pageLoaded, int* popupChoice = nullptr)
{
    std::vector<std::string> seen;
    // The loop below ends when Close is accepted. A script that fails throws out of waitEvent, and
    // the window is then closed by its destructor.
    ui::Window w(rt, matchList(pageLoaded));
    w.open();
    for (;;) {
        ui::Event e = w.waitEvent();
        seen.push_back(ui::describe(e));
        // Filling the list selects row 1 without a NewSelection event. The fill waits for
        // OpenWindow, so inspections scripted first already see the rows.
        if (e.is(ui::EventKind::OpenWindow)) w.setRows(kList, rows(1, 3));
        else if (e.is(ui::EventKind::ScrollDown)) w.setRows(kList, rows(2, 3));  // the page moves one row
        else if (e.alert(ui::Key::MouseRight) && popupChoice)
            *popupChoice = w.popup(w.rows(kList).empty() ? "&Insert|~&Change|~&Delete" : "&Insert|&Change|&Delete");
        else if (e.accepted(kClose)) break;
    }
    return seen;
}

TEST(ScriptedList, ShowsRowsThroughColumnPicturesAndReadsTheSelectionBack)
{
    ui::ScriptedRuntime ui;
    ui.window("Select Match")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_THAT(w.rowTexts(kList, 1), ElementsAre("1,000", "103", ""));  // t3b: blank when 0
            EXPECT_THAT(w.rowTexts(kList, 2), ElementsAre("2,000", "103", "2:30PM"));
            EXPECT_EQ(w.find(kList)->selection, 1);
        })
        .selectRow(kList, 3)
        .doubleClick(kList, 2)
        .typeChar(kList, U'b')
        .press("Close");
    std::vector<std::string> events = runList(ui, false);
    // Selecting row 3 gives the first NewSelection. The double click on row 2 moves the selection
    // before it is reported as an alert, hence the second. The typed letter arrives because
    // Printable is among the alerted keys.
    EXPECT_THAT(events, ElementsAre("OpenWindow", "NewSelection #1", "NewSelection #1", "AlertKey #1 double click",
                                    "AlertKey #1 character", "Selected #3", "Accepted #3"));
    // The window was destroyed when runList returned; seen() still gives its last state, with the
    // double-clicked row selected.
    EXPECT_EQ(ui.seen("Select Match").find(kList)->selection, 2);
    EXPECT_EQ(ui.seen("Select Match").find(kList)->columns[2].color, ui::colors::Red);
}

TEST(ScriptedList, APageLoadedListAsksForRowsBeyondItsPage)
{
    ui::ScriptedRuntime ui;
    ui.window("Select Match")
        .key(kList, ui::Key::Down)   // row 2
        .key(kList, ui::Key::Down)   // row 3
        .key(kList, ui::Key::Down)   // past the page: ScrollDown
        .inspect([](const ui::WindowModel& w) {
            EXPECT_THAT(w.rowTexts(kList, 3), ElementsAre("4,000", "103", "2:30PM"));
            EXPECT_EQ(w.find(kList)->selection, 3);
        })
        .key(kList, ui::Key::PageDown)
        .key(kList, ui::Key::CtrlPageUp)
        .drag(kList, 100)
        .scroll(kList, ui::EventKind::ScrollUp)
        .key(kList, ui::Key::Delete)  // not alerted: nothing
        .press("Close");
    std::vector<std::string> events = runList(ui, true);
    // runList answers ScrollDown alone; the other scroll events are just recorded. Ctrl+PageUp
    // arrives as ScrollTop, the drag carries its position, and Delete leaves no trace.
    EXPECT_THAT(events, ElementsAre("OpenWindow", "NewSelection #1", "NewSelection #1", "ScrollDown #1", "PageDown #1",
                                    "ScrollTop #1", "ScrollDrag #1 100", "ScrollUp #1", "Selected #3", "Accepted #3"));
}

TEST(ScriptedList, AListThatHoldsAllItsRowsScrollsByItself)
{
    ui::ScriptedRuntime ui;
    // With three rows in three lines, PageDown goes from row 1 straight to row 3 and gives one
    // NewSelection. Down on the last row then changes nothing and gives no event.
    ui.window("Select Match").key(kList, ui::Key::PageDown).key(kList, ui::Key::Down).press("Close");
    std::vector<std::string> events = runList(ui, false);
    EXPECT_THAT(events, ElementsAre("OpenWindow", "NewSelection #1", "Selected #3", "Accepted #3"));
    EXPECT_EQ(ui.seen("Select Match").find(kList)->selection, 3);

    ui::ScriptedRuntime outside;
    // Only three rows exist, so a script that picks a fourth is a mistake in the test and throws
    // instead of being ignored.
    outside.window("Select Match").selectRow(kList, 4);
    EXPECT_THROW(runList(outside, false), ui::ScriptFailure);
}

TEST(ScriptedList, AResizedListShowsAnotherNumberOfLines)
{
    ui::ScriptedRuntime ui;
    ui.window("Select Match").setLines(kList, 10).press("Close");
    std::vector<std::string> events = runList(ui, true);
    // Sized belongs to the window and carries no control number. The ten lines are kept even
    // though the list has three rows.
    EXPECT_THAT(events, ElementsAre("OpenWindow", "Sized", "Selected #3", "Accepted #3"));
    EXPECT_EQ(ui.seen("Select Match").find(kList)->visibleLines, 10);
}

TEST(ScriptedList, PopupMenusAnswerByNumberOrTextAndRefuseGreyedItems)
{
    ui::ScriptedRuntime ui;
    ui.window("Select Match").rightClick(kList, 2).popup("&Change").press("Close");
    // Starts at a value no menu item has, so the 2 below shows that the pop-up was reached and
    // answered. The list has rows, so its menu has nothing greyed, and Change is the second item.
    int choice = -1;
    runList(ui, false, &choice);
    EXPECT_EQ(choice, 2);

    ui::ScriptedRuntime greyed;
    // The answer by number picks Delete, which the leading ~ greys. The window is driven by hand
    // here so that the failure can be caught at the popup call itself.
    greyed.window("Select Match").rightClick(kList).popup(3);
    std::vector<std::string> seen;
    ui::Window w(greyed, matchList(false));
    w.open();
    w.waitEvent();
    w.waitEvent();  // the right click
    try {
        w.popup("&Insert|~&Change|~&Delete");
        FAIL() << "a greyed item cannot be chosen";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_THAT(f.what(), HasSubstr("greyed item \"&Delete\""));
    }
}

// Counting from 101 makes Open Tourney number 102, the one in the recorded MenuChosen event.
enum { kFile = 101, kOpenTourney, kPrint, kBrackets, kBoutCards, kZoom, kExit };

const ui::WindowSpec kFrame{
    .caption = "Korvath [Untitled]",
    .menus = {ui::menu(kFile, "&File", {ui::item(kOpenTourney, "&Open Tourney").tip("Open Tournament"),
                                        ui::item(kExit, "E&xit").tip("Exit Korvath").separated()}),
              ui::menu(kPrint, "&Print", {ui::menu(kBoutCards, "Bout &Cards", {ui::item(kZoom, "By &Match #")}),
                                          ui::item(kBrackets, "&Brackets     F5").key(ui::Key::F5)})},
    .statusZones = {-1, 60, 90, 40},
    .timer = 100,
    .frame = true};

TEST(ScriptedMenus, AMenusStateAppliesToItsItems)
{
    ui::ScriptedRuntime ui;
    ui.window("Korvath [Untitled]")
        .menu("&File > &Open Tourney")
        .inspect([](const ui::WindowModel& w) {
            EXPECT_FALSE(w.isMenuUsable(kZoom));
            EXPECT_FALSE(w.isMenuShown(kBrackets));
            // setStatus counts zones from 1 and the model's vector from 0, so zone 3 is found at
            // index 2.
            EXPECT_EQ(w.status[2], "Saturday");
        })
        .menu("Print > Brackets");
    std::vector<std::string> seen;
    ui::Window w(ui, kFrame);
    // Both states are set before the window opens and on the menus alone. The inspection finds
    // them on the items inside: Brackets is not shown and By Match # is not usable.
    w.hide(kPrint);
    w.disable(kBoutCards);
    w.setStatus(3, "Saturday");
    w.open();
    // This loop has no exit of its own; the refused second choice ends it. Its path leaves out the
    // ampersands and the F5 text and still finds the item, so the failure is about hiding, not
    // about an unknown name.
    try {
        for (;;) {
            ui::Event e = w.waitEvent();
            seen.push_back(ui::describe(e));
        }
    } catch (const ui::ScriptFailure& f) {
        EXPECT_THAT(f.what(), HasSubstr("cannot choose the menu item \"Print > Brackets\": it is hidden"));
        EXPECT_THAT(f.what(), HasSubstr("menu \"&Print\" [hidden]"));
        EXPECT_THAT(f.what(), HasSubstr("status 3: \"Saturday\""));
    }
    EXPECT_THAT(seen, ElementsAre("OpenWindow", "MenuChosen #102"));
}

}  // namespace
