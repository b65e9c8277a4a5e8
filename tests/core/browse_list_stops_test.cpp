// The stops of a list whose thumb steps between its first and last key value follow the file
// through the forms its buttons call: after a form that moved either end, the thumb and every
// stop lead where they lead in a list opened afresh.
#include "browse_fixture.h"

using namespace testing_support;
using namespace testing_support::team_browse;
using namespace core;

namespace {

const std::vector<int> kStopsDragged{2, 25, 50, 75, 99};

struct StopsSeen {
    int thumbAfterForm = -1;
    std::vector<std::string> pages;  // what each drag of kStopsDragged showed
};

class BrowseStopsTest : public TeamTest {
protected:
    // Runs the team list with text steps: `before` on it, then a drag to each stop.
    StopsSeen run(const std::function<void(ui::WindowScript&)>& before, const ListOptions& options)
    {
        StopsSeen seen;
        ui::WindowScript& s = ui.window("Teams");
        before(s);
        s.inspect([&](const ui::WindowModel& m) { seen.thumbAfterForm = m.find(kList)->thumb; });
        for (int stop : kStopsDragged)
            s.drag(kList, stop).inspect([&](const ui::WindowModel& m) {
                seen.pages.push_back(shownColumn(m, kList, 1));
            });
        s.closeBox();
        TeamList(app, options);
        return seen;
    }

    static ListOptions steppedWith(std::function<void(App&)> form)
    {
        return {.thumb = ThumbKind::TextSteps, .form = std::move(form)};
    }
};

// A form that adds teams and reports itself completed; the last one added is the saved one.
std::function<void(App&)> addingStopsTeams(std::vector<std::string> abbreviations)
{
    return [abbreviations](App& a) {
        Handshake call(a);
        for (const std::string& abbreviation : abbreviations) {
            a.Team.clearBuffer();
            a.Team.rec.ABBRV = abbreviation;
            a.Team.rec.NAME = "Team " + abbreviation;
            ASSERT_EQ(a.Team.add(), kf::Ok) << abbreviation;
        }
        call.response = RequestCompleted;
    };
}

std::vector<std::string> lettered(const std::string& prefix)
{
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'J'; ++c) out.push_back(prefix + c);
    return out;
}

}  // namespace

TEST_F(BrowseStopsTest, AfterAnInsertThatWidensTheKeysTheStopsAreThoseOfAFreshList)
{
    makeTeams(lettered("CA"));
    std::vector<std::string> added = lettered("XA");
    for (const std::string& a : lettered("AA")) added.push_back(a);  // AAJ last: the saved team
    const StopsSeen afterInsert =
        run([](ui::WindowScript& s) { s.press("&Insert"); }, steppedWith(addingStopsTeams(added)));
    const StopsSeen fresh = run([](ui::WindowScript& s) { s.selectRow(kList, 1); }, steppedWith({}));

    // AAJ, the first row, is past stop 1 (AAA) and not past stop 2, of stops from AAA to XAJ.
    EXPECT_EQ(afterInsert.thumbAfterForm, 2);
    EXPECT_EQ(afterInsert.pages, fresh.pages);
    EXPECT_EQ(fresh.pages.at(2), "XAA XAB XAC XAD XAE");  // stop 50 lies between CAJ and XAA
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(BrowseStopsTest, AfterAChangeThatMovesTheLastKeyTheStopsAreThoseOfAFreshList)
{
    makeTeams(lettered("CA"));
    auto toZion = [](App& a) {
        Handshake call(a);
        a.Team.rec.ABBRV = "ZION";
        ASSERT_EQ(a.Team.put(), kf::Ok);
        call.response = RequestCompleted;
    };
    const StopsSeen afterChange =
        run([](ui::WindowScript& s) { s.selectRow(kList, 1).press("&Select"); }, steppedWith(toZion));
    const StopsSeen fresh = run([](ui::WindowScript& s) { s.selectRow(kList, 1); }, steppedWith({}));

    EXPECT_EQ(afterChange.thumbAfterForm, 100);  // ZION, the last stop
    EXPECT_EQ(afterChange.pages, fresh.pages);
    EXPECT_EQ(fresh.pages.at(2), "CAG CAH CAI CAJ ZION");  // stop 50 lies between CAJ and ZION
    EXPECT_EQ(ui.leftovers(), "");
}
