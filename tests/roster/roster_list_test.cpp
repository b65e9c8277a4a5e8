// A roster list window (the identifier list, a selecting list) on the edge cases of its
// kind: an empty file, a view shorter than the list, the ends of the view, a deleted last
// row, and the step locator.
#include "roster_fixture.h"

#include "roster/tourney_ids/select_tourney_id.h"

using namespace testing_support;
using namespace roster;

namespace {

// These must match the control numbers of the identifier list window. Insert is number 4, written
// out where it is used.
constexpr ui::Id kList = 1, kSelect = 2, kChange = 5, kDelete = 6;

class RosterList : public RosterTest {
protected:
    ui::WindowScript& list() { return ui.window("Select Tourney ID ..."); }

    // Joins the rows now in view, numbered from 1, with single spaces. A list longer than its view
    // gives only the visible part, which is how the tests see which page is shown.
    static std::string rows(const ui::WindowModel& m)
    {
        std::string out;
        const ui::ControlState* c = m.find(kList);
        for (int r = 1; r <= int(c->rows.size()); ++r) out += (out.empty() ? "" : " ") + m.rowLine(kList, r);
        return out;
    }
    static std::string highlighted(const ui::WindowModel& m)
    {
        // Selection 0 means that no row is highlighted. It is turned into an empty string here
        // because row numbers begin at 1.
        const int r = m.find(kList)->selection;
        return r == 0 ? "" : m.rowLine(kList, r);
    }
};

}  // namespace

TEST_F(RosterList, AnEmptyFileHighlightsNothingAndOffersOnlyInsert)
{
    // A stale name is planted so that the check for an empty one proves the window clears the
    // buffer, and does not merely find it empty.
    s.Misc.rec.NAME = "left over";
    list()
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(kList)->selection, 0);
            EXPECT_EQ(s.Misc.rec.NAME.str(), "");
            // Select has to be hidden altogether, while for Change and Delete it is enough that
            // they cannot be used.
            EXPECT_FALSE(m.isShown(kSelect));
            EXPECT_FALSE(m.isUsable(kChange));
            EXPECT_FALSE(m.isUsable(kDelete));
            EXPECT_TRUE(m.isUsable(4));
        })
        .rightClick(kList)  // the selecting lists have no pop-up
        .press("Cancel");
    SelectTourneyId(s);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterList, AShortViewHasNoScrollBarAndItsEndsKeepThePage)
{
    // Three records in a view of five lines leave two lines empty, so there is no further page to
    // move to in any direction.
    addIds({"Alpha", "Bravo", "Charlie"});
    list()
        .setLines(kList, 5)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_FALSE(m.find(kList)->scrollBar);
            EXPECT_EQ(rows(m), "Alpha Bravo Charlie");
        })
        .scroll(kList, ui::EventKind::PageDown)
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(rows(m), "Alpha Bravo Charlie"); })
        .scroll(kList, ui::EventKind::ScrollBottom)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m), "Alpha Bravo Charlie");
            // Scrolling to the bottom moves the highlight to the last row although the page itself
            // stays.
            EXPECT_EQ(highlighted(m), "Charlie");
        })
        // One row down from the view's last row changes nothing.
        .key(kList, ui::Key::Down)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m), "Alpha Bravo Charlie");
            EXPECT_EQ(highlighted(m), "Charlie");
        })
        .press("Cancel");
    SelectTourneyId(s);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterList, DeletingTheLastRowHighlightsTheNewLastRow)
{
    // Row 3 is Charlie, the last record, so after the delete there is no following row to take the
    // highlight and it must fall back to Bravo.
    addIds({"Alpha", "Bravo", "Charlie"});
    list()
        .selectRow(kList, 3)
        .press("&Delete")
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m), "Alpha Bravo");
            EXPECT_EQ(highlighted(m), "Bravo");
            // The record buffer has to follow the highlight; otherwise it would still hold the
            // deleted record.
            EXPECT_EQ(s.Misc.rec.NAME.str(), "Bravo");
        })
        .press("Cancel");
    // The answer may be queued after the window's script, as nothing runs until SelectTourneyId is
    // called.
    ui.message("Confirm Delete").answer(ui::Ok);
    SelectTourneyId(s);
    // storedIds reads through a session of its own, so this shows the delete in the file and not
    // just in the list.
    EXPECT_EQ(storedIds(), "Alpha Bravo");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(RosterList, TheLocatorStepsThroughALetterAndPlacesAnUnusedOne)
{
    // Key order ignores letter case, so bob stands before Boris. The letters b, B, b, b step to
    // bob, Boris, Bruno and round to bob again; the case typed makes no difference.
    addIds({"Alpha", "bob", "Boris", "Bruno", "Delta", "Echo", "Foxtrot", "Golf"});
    list()
        .setLines(kList, 3)
        .typeChar(kList, U'b')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "bob"); })
        .typeChar(kList, U'B')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "Boris"); })
        .typeChar(kList, U'b')
        .typeChar(kList, U'b')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "bob"); })
        // No identifier begins with C: the first after it; none after Z: the last page.
        .typeChar(kList, U'c')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "Delta"); })
        .typeChar(kList, U'z')
        .inspect([](const ui::WindowModel& m) {
            // With three lines in view, the last page of the eight names is the final three, with
            // the highlight on its last row.
            EXPECT_EQ(rows(m), "Echo Foxtrot Golf");
            EXPECT_EQ(highlighted(m), "Golf");
        })
        .press("Cancel");
    SelectTourneyId(s);
    EXPECT_EQ(ui.leftovers(), "");
}
