// Wrestler Names: the team choice in abbreviation order, the team's wrestlers in any letter
// case, the series of new wrestlers under "Add another wrestler?", what a new wrestler starts
// with, and the counts the record can hold.
#include "roster_fixture.h"

#include "roster/wrestlers/select_team.h"

using namespace testing_support;
using namespace roster;

namespace {

constexpr ui::Id kTeamList = 1, kWrestlerList = 6;

class WrestlerEntry : public RosterTest {
protected:
    void bindCentral(const std::vector<TeamRow>& teams, const std::vector<WrestlerRow>& wrestlers = {})
    {
        makePair("Central", teams, wrestlers);
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
    }

    ui::WindowScript& teams() { return ui.window("Select Team ..."); }
    ui::WindowScript& wrestlers() { return ui.window("Select Wrestler ..."); }
    ui::WindowScript& form() { return ui.window("Update Wrestler"); }

    static std::string rows(const ui::WindowModel& m, ui::Id list)
    {
        std::string out;
        for (int r = 1; r <= int(m.find(list)->rows.size()); ++r) out += (out.empty() ? "" : " / ") + m.rowLine(list, r);
        return out;
    }

    std::vector<records::WrestlerLayout> storedWrestlers()
    {
        kf::Session session;
        kf::KeyedFile<records::WrestlerLayout> file(session, records::RosterWrestlerFile);
        file.setName(wrestlerFile("Central"));
        std::vector<records::WrestlerLayout> out;
        if (file.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return out;
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) out.push_back(file.rec);
        return out;
    }
};

}  // namespace

TEST_F(WrestlerEntry, TeamsComeByAbbreviationAndTheChosenOneStaysHighlighted)
{
    bindCentral({{"ZZZ", "Adams"}, {"AAA", "Zion"}, {"MMM", "Mid"}}, {{"MMM", "Moore"}, {"mmm", "Mann"}, {"AAA", "Ames"}});
    teams()
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(rows(m, kTeamList), "Zion / Mid / Adams"); })
        .selectRow(kTeamList, 2)
        .press("&Select")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(m.find(kTeamList)->selection, 2); })
        .press("Close");
    wrestlers()
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(1)->shown, "Mid");
            // "mmm" is MMM: listed with the team.
            EXPECT_EQ(rows(m, kWrestlerList), "103 | Moore / 103 | Mann");
        })
        .press("Close");
    RosterAppSelectTeam(s);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlerEntry, WithNoTeamNothingOpens)
{
    bindCentral({});
    teams()
        .inspect([](const ui::WindowModel& m) { EXPECT_FALSE(m.isUsable(2)); })
        .key(kTeamList, ui::Key::Enter)
        .press("Close");
    RosterAppSelectTeam(s);
    EXPECT_EQ(ui.opened(), std::vector<std::string>{"Select Team ..."});
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlerEntry, ASeriesOfNewWrestlersRunsWhileTheBoxIsTicked)
{
    bindCentral({{"ABC", "Abbot"}});
    teams().press("&Select").press("Close");
    wrestlers()
        .press("&Insert")
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(rows(m, kWrestlerList), "103 | Ames / 112a | Baker"); })
        .press("Close");
    form()
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(1)->shown, "Abbot");
            EXPECT_EQ(m.find(6)->value.asNumber(), 1);  // Scorer
            EXPECT_TRUE(m.isShown(9));
        })
        .type("Name:", "Ames")
        .type("Weight:", "103")
        .type("Won:", "255")
        .type("Lost:", "256")  // refused: one byte holds 255 at most
        .check("Add another wrestler?")
        .press("Ok")
        // The next form is empty, its box still ticked and Scorer ticked.
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(2)->shown, "");
            EXPECT_EQ(m.find(9)->value.asNumber(), 1);
            EXPECT_EQ(m.find(6)->value.asNumber(), 1);
        })
        .type("Name:", "Baker")
        .type("Weight:", "112a")
        .press("Ok")
        // Closed by its close box with nothing typed: the series goes on.
        .closeBox()
        // Cancel ends it and clears the box.
        .press("Cancel");
    RosterAppSelectTeam(s);

    EXPECT_EQ(s.AddAnotherWrestler, 0);
    EXPECT_GE(ui.beeps(), 1);
    const std::vector<records::WrestlerLayout> stored = storedWrestlers();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].NAME.str(), "Ames");
    EXPECT_EQ(stored[0].TEAM.str(), "ABC");
    EXPECT_EQ(stored[0].SCORER, 1);
    EXPECT_EQ(stored[0].WINLOSE(1, 1), 255);
    EXPECT_EQ(stored[0].WINLOSE(2, 1), 0);
    EXPECT_EQ(stored[0].WINLOSE(1, 2), 0);
    EXPECT_EQ(stored[0].WINLOSE(2, 2), 0);
    EXPECT_EQ(stored[1].WEIGHT.str(), "112a");
    EXPECT_EQ(ui.leftovers(), "");
}

// Esc on the next, empty form of a series is the coach's Cancel: the series ends, the box is
// cleared, and the empty form asks nothing (no name is asked of a form being left).
TEST_F(WrestlerEntry, EscOnTheNextEmptyFormEndsTheSeries)
{
    bindCentral({{"ABC", "Abbot"}});
    teams().press("&Select").press("Close");
    wrestlers().press("&Insert").press("Close");
    form().type("Name:", "Ames").check("Add another wrestler?").press("Ok").key(ui::Key::Escape);
    RosterAppSelectTeam(s);

    EXPECT_EQ(s.AddAnotherWrestler, 0);
    EXPECT_EQ(ui.beeps(), 0);
    const std::vector<records::WrestlerLayout> stored = storedWrestlers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].NAME.str(), "Ames");
    EXPECT_EQ(ui.leftovers(), "");
}

// krv7 imports no wrestler without a name, so the roster program keeps none: nor one of what
// shows nothing, an accent mark on no letter or a private character alone; a blank weight class
// stays a weight a coach may keep.
TEST_F(WrestlerEntry, AWrestlerWithoutANameIsRefusedAndOneWithoutAWeightIsKept)
{
    bindCentral({{"ABC", "Abbot"}});
    teams().press("&Select").press("Close");
    wrestlers().press("&Insert").press("Close");
    const auto onName = [](const ui::WindowModel& m) { EXPECT_EQ(m.focus, m.matches("Name:").front()->id); };
    form()
        .type("Weight:", "103")
        .press("Ok")
        .inspect(onName)
        .type("Name:", "\xE2\x80\x8B")
        .press("Ok")
        .inspect(onName)
        .type("Name:", "\xCC\x81")
        .press("Ok")
        .inspect(onName)
        .type("Name:", "\xEE\x80\x80")
        .press("Ok")
        .inspect(onName)
        .type("Name:", "Ames")
        .type("Weight:", "")
        .press("Ok");
    // A name typed is checked as the field is left and again by Ok.
    ui.message("N O T I C E").answer(ui::Ok, 7);
    RosterAppSelectTeam(s);
    ASSERT_EQ(ui.messages().size(), 7u);
    for (const ui::ShownMessage& m : ui.messages()) EXPECT_EQ(m.box.text, "A wrestler needs a name.");
    const std::vector<records::WrestlerLayout> stored = storedWrestlers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].NAME.str(), "Ames");
    EXPECT_EQ(stored[0].WEIGHT.str(), "");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlerEntry, AChangeKeepsWhatTheFormDoesNotShowAndADeleteAsksOnce)
{
    bindCentral({{"ABC", "Abbot"}}, {{"ABC", "Ames"}, {"ABC", "Baker"}});
    {
        kf::Session session;
        kf::KeyedFile<records::WrestlerLayout> file(session, records::RosterWrestlerFile);
        file.setName(wrestlerFile("Central"));
        ASSERT_EQ(file.open(), kf::Ok);
        ASSERT_EQ(file.getAt(2), kf::Ok);
        file.rec.WINLOSE(1, 2) = 3;
        file.rec.PICTUREFILENAME = "ames.jpg";
        ASSERT_EQ(file.put(), kf::Ok);
    }
    teams().press("&Select").press("Close");
    wrestlers().press("&Change").selectRow(kWrestlerList, 2).press("&Delete").press("Close");
    form()
        .inspect([](const ui::WindowModel& m) { EXPECT_FALSE(m.isShown(9)); })
        .type("Year:", "Sr")
        .press("Ok");
    ui.message("Confirm Delete").answer(ui::Ok);
    RosterAppSelectTeam(s);

    const std::vector<records::WrestlerLayout> stored = storedWrestlers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].YEAR.str(), "Sr");
    EXPECT_EQ(stored[0].WINLOSE(1, 2), 3);
    EXPECT_EQ(stored[0].PICTUREFILENAME.str(), "ames.jpg");
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(WrestlerEntry, TheTeamsWrestlersScrollByTheirThumbAndLocatorWithinTheTeam)
{
    std::vector<WrestlerRow> many{{"AAA", "Other"}};
    for (int n = 10; n < 30; ++n) many.push_back({n == 15 ? "abc" : "ABC", "W" + std::to_string(n)});
    many.push_back({"ZZZ", "Other too"});
    bindCentral({{"ABC", "Abbot"}}, many);
    auto page = [](const ui::WindowModel& m) { return rows(m, kWrestlerList); };
    auto highlighted = [](const ui::WindowModel& m) {
        return m.rowLine(kWrestlerList, m.find(kWrestlerList)->selection);
    };
    teams().press("&Select").press("Close");
    wrestlers()
        .setLines(kWrestlerList, 4)
        .drag(kWrestlerList, 50)
        // Every stop past the first lies above ABC: the last page, its last row.
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(page(m), "103 | W26 / 103 | W27 / 103 | W28 / 103 | W29");
            EXPECT_EQ(highlighted(m), "103 | W29");
        })
        .scroll(kWrestlerList, ui::EventKind::ScrollTop)
        .inspect([&](const ui::WindowModel& m) {
            EXPECT_EQ(page(m), "103 | W10 / 103 | W11 / 103 | W12 / 103 | W13");
            EXPECT_EQ(m.find(kWrestlerList)->thumb, 0);
        })
        // a is the abbreviation's first letter: one row down; z lies after it: the last page;
        // 0 lies before it: the first wrestler.
        .typeChar(kWrestlerList, U'a')
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "103 | W11"); })
        .typeChar(kWrestlerList, U'z')
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "103 | W29"); })
        .typeChar(kWrestlerList, U'0')
        .inspect([&](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "103 | W10"); })
        .press("Close");
    RosterAppSelectTeam(s);
    EXPECT_EQ(ui.leftovers(), "");
}
