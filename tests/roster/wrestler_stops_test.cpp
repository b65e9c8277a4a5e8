// A team's wrestler list after its forms: the thumb stops are worked out again from the
// wrestlers the forms left, so the thumb and every stop lead where a list opened afresh leads.
#include "roster_fixture.h"

#include "roster/wrestlers/select_team.h"

using namespace testing_support;
using namespace roster;

namespace {

constexpr ui::Id kStopsWrestlerList = 6;

// Stops 1 to 4 of a seven-letter abbreviation equal it, the others lie above it.
const std::vector<int> kStopsWrestlerDrags{3, 4, 5, 50};

struct WrestlerStopsSeen {
    int thumb = -1;
    std::string highlighted;
    std::vector<std::string> pages;  // after each drag of kStopsWrestlerDrags
};

class WrestlerStops : public RosterTest {
protected:
    WrestlerStops()
    {
        makePair("Central", {{"ACADEMY", "Academy"}}, {});
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
    }

    static std::string page(const ui::WindowModel& m)
    {
        std::string out;
        for (int r = 1; r <= int(m.find(kStopsWrestlerList)->rows.size()); ++r)
            out += (out.empty() ? "" : " / ") + m.rowTexts(kStopsWrestlerList, r).at(1);
        return out;
    }

    // The team's wrestler list, four rows high: `before` on it, then the drags.
    WrestlerStopsSeen runList(const std::function<void(ui::WindowScript&)>& before)
    {
        WrestlerStopsSeen seen;
        ui.window("Select Team ...").press("&Select").press("Close");
        ui::WindowScript& list = ui.window("Select Wrestler ...");
        list.setLines(kStopsWrestlerList, 4);
        before(list);
        list.inspect([&seen](const ui::WindowModel& m) {
            const ui::ControlState& l = *m.find(kStopsWrestlerList);
            seen.thumb = l.thumb;
            seen.highlighted = l.selection > 0 ? m.rowTexts(kStopsWrestlerList, l.selection).at(1) : "";
        });
        for (int stop : kStopsWrestlerDrags)
            list.drag(kStopsWrestlerList, stop).inspect([&seen](const ui::WindowModel& m) {
                seen.pages.push_back(page(m));
            });
        list.press("Close");
        RosterAppSelectTeam(s);
        return seen;
    }
};

std::string wrestlerStopsName(int n) { return std::string("W") + (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

TEST_F(WrestlerStops, AfterANewTeamsFirstWrestlersTheStopsAreThoseOfAFreshList)
{
    // Fifteen new wrestlers in one series of forms on the empty list.
    const WrestlerStopsSeen entered = runList([this](ui::WindowScript& list) {
        list.press("&Insert");
        ui::WindowScript& form = ui.window("Update Wrestler");
        for (int n = 1; n <= 15; ++n) {
            form.type("Name:", wrestlerStopsName(n)).type("Weight:", "103");
            if (n == 1) form.check("Add another wrestler?");
            if (n == 15) form.check("Add another wrestler?", false);
            form.press("Ok");
        }
    });
    const WrestlerStopsSeen fresh = runList([](ui::WindowScript&) {});

    // The last one entered is highlighted; every row is the team's, at stop 1: the top.
    EXPECT_EQ(entered.highlighted, "W15");
    EXPECT_EQ(entered.thumb, 0);
    EXPECT_EQ(fresh.thumb, 0);
    EXPECT_EQ(entered.pages, fresh.pages);
    EXPECT_EQ(entered.pages, (std::vector<std::string>{"W01 / W02 / W03 / W04", "W01 / W02 / W03 / W04",
                                                       "W12 / W13 / W14 / W15", "W12 / W13 / W14 / W15"}));
    EXPECT_EQ(ui.leftovers(), "");
}
