// Team Names: the team list of the bound pair and "Update Team....": an abbreviation in use in
// any letter case refused with what was typed kept, a blank one refused, the comment part of a
// change, cancelling, a rename carried into the wrestlers, deletes, the empty list, the locator.
#include "roster_fixture.h"

#include "roster/teams/team_browse.h"

using namespace testing_support;
using namespace roster;

namespace {

// These numbers belong to the list window. On the form the same numbers are other controls: 3 is
// the name there and 4 the abbreviation.
constexpr ui::Id kTeamEntryList = 1, kTeamEntryChange = 3, kTeamEntryDelete = 4;

class TeamEntry : public RosterTest {
protected:
    void bindCentral(const std::vector<TeamRow>& teams, const std::vector<WrestlerRow>& wrestlers = {})
    {
        makePair("Central", teams, wrestlers);
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
    }

    ui::WindowScript& list() { return ui.window("Team to Edit ..."); }
    ui::WindowScript& form() { return ui.window("Update Team...."); }

    // Joins the rows the list holds at that moment, counted from 1, with " / " between them. When
    // the list is cut to four lines this gives four rows, not the whole file.
    static std::string rows(const ui::WindowModel& m)
    {
        std::string out;
        for (int r = 1; r <= int(m.find(kTeamEntryList)->rows.size()); ++r) out += (out.empty() ? "" : " / ") + m.rowLine(kTeamEntryList, r);
        return out;
    }
    // A selection of 0 means no row is highlighted, as on an empty list, and gives an empty
    // string.
    static std::string highlighted(const ui::WindowModel& m)
    {
        const int r = m.find(kTeamEntryList)->selection;
        return r == 0 ? "" : m.rowLine(kTeamEntryList, r);
    }

    // The stored team with this abbreviation.
    records::TeamLayout stored(const std::string& abbreviation)
    {
        kf::Session session;
        kf::KeyedFile<records::TeamLayout> team(session, records::RosterTeamFile);
        team.setName(teamFile("Central"));
        EXPECT_EQ(team.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        team.rec.ABBRV = abbreviation;
        // An ASSERT cannot be used in a function that returns a value, so a failed lookup is only
        // recorded, with its abbreviation, and the test goes on with whatever the buffer holds.
        EXPECT_EQ(team.get(records::TM_TMABBRVKEY), kf::Ok) << abbreviation;
        return team.rec;
    }
};

}  // namespace

// The five openings of the form take their actions from one queue, in order. The first Insert ends
// by adding ACA, the second is cancelled untouched and the third is cancelled after "Zion". The
// first Change stores a comment and the second blanks the abbreviation and cancels. An action
// added to the form script must therefore keep its place relative to the list's presses.
TEST_F(TeamEntry, TheFormRefusesAnAbbreviationInUseOrBlankAndCancelsAsked)
{
    bindCentral({{"ABC", "Abbot"}});
    list()
        .press("&Insert")
        .press("&Insert")
        .press("&Insert")
        .selectRow(kTeamEntryList, 1)
        .press("&Change")
        .press("&Change")
        .press("Close");
    form()
        // abc is ABC: refused, and what was typed stays in the form.
        .type("Name:", "Abbot Catholic")
        .type("Abbrv:", "abc")
        .showTab("&School")
        .type("City:", "Dover")
        // The record holds a whole number from 0 to 32767: anything else is refused.
        .type("Enrollment:", "40000")
        .type("Enrollment:", "-1")
        .type("Enrollment:", "many")
        .press("Ok")
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(m.find(4)->shown, "abc");
            EXPECT_EQ(m.find(3)->shown, "Abbot Catholic");
            EXPECT_EQ(m.find(7)->shown, "Dover");
        })
        .showTab("&General")
        .type("Abbrv:", "")
        .type("Abbrv:", "ACA")
        .press("Ok")
        // An untouched new team closes at once; one typed into asks first.
        .press("Cancel")
        .type("Name:", "Zion")
        .press("Cancel")
        // Only the comment changes: that is a change.
        .type("Comment:", "Strong upper weights")
        .press("Ok")
        // A blank abbreviation is refused on a change too.
        .type("Abbrv:", "")
        .press("Cancel");
    ui.message("Duplicate Key Error").answer(ui::Ok);
    // One notice is for the blank abbreviation on the insert, the other for the blank one on the
    // last change.
    ui.message("N O T I C E").answer(ui::Ok, 2);
    // The two questions come from the cancelled "Zion" insert and the cancelled last change. The
    // untouched insert asks nothing, so a third answer would be left over.
    ui.message("Update Cancelled").answer(ui::No, 2);
    RosterAppTeamBrowse(s);

    EXPECT_EQ(ui.messages().at(0).box.text, "Adding this record creates a duplicate entry for the key:TM:TmAbbrvKey");
    EXPECT_EQ(teamsIn(teamFile("Central")), "ABC:Abbot ACA:Abbot Catholic");
    EXPECT_EQ(stored("ACA").CITY.str(), "Dover");
    // None of the three typed enrollments was taken, so the team is stored with 0.
    EXPECT_EQ(stored("ACA").ENROLLMENT, 0);
    // The three refused enrollments account for the minimum. The count is left open above that
    // because other refusals may beep as well.
    EXPECT_GE(ui.beeps(), 3);
    EXPECT_EQ(stored("ABC").COMMENT.str(), "Strong upper weights");
    EXPECT_EQ(ui.leftovers(), "");
}

// The wrestlers include one stored as "abc", which has to move along with those stored as "ABC".
TEST_F(TeamEntry, ARenameMovesTheTeamsWrestlersAndOneOntoAnAbbreviationInUseMovesNone)
{
    bindCentral({{"ABC", "Abbot"}, {"DEF", "Dover"}, {"MMM", "Mid"}},
                {{"ABC", "Ames"}, {"DEF", "Dale"}, {"abc", "Avery"}, {"ABC", "Arden"}});
    list()
        .press("&Change")
        .inspect([](const ui::WindowModel& m) {
            // The list runs by abbreviation, so the renamed team goes from the first row to the
            // last. The highlight goes with it, and the second Change therefore opens the same
            // team again.
            EXPECT_EQ(rows(m), "Dover | DEF / Mid | MMM / Abbot | XYZ");
            EXPECT_EQ(highlighted(m), "Abbot | XYZ");
        })
        .press("&Change")
        .press("Close");
    // The first Ok renames ABC to XYZ. The second tries "def", which collides with DEF although
    // the letter case differs.
    form().type("Abbrv:", "XYZ").press("Ok").type("Abbrv:", "def").press("Ok");
    ui.message("Update Operation Error").answer(ui::Ok);
    // Answering No gives up the change and closes the form, so the next press goes to the list.
    ui.message("Record Update Error").answer(ui::No);
    RosterAppTeamBrowse(s);

    EXPECT_NE(ui.messages().at(0).box.text.find("Team"), std::string::npos);
    EXPECT_EQ(teamsIn(teamFile("Central")), "XYZ:Abbot DEF:Dover MMM:Mid");
    // Ames, Avery and Arden stay at XYZ from the first rename. Had the refused one carried them
    // along, they would now be mixed with Dale under DEF.
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "XYZ:Ames DEF:Dale XYZ:Avery XYZ:Arden");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamEntry, ADeleteAsksOnceAndTakesTheTeamsWrestlers)
{
    bindCentral({{"ABC", "Abbot"}, {"DEF", "Dover"}}, {{"ABC", "Ames"}, {"DEF", "Dale"}, {"abc", "Avery"}});
    list().press("&Delete").press("&Delete").press("Close");
    // The first Delete is cancelled and leaves ABC in place and highlighted, so the second Delete
    // asks about the same team and removes it.
    ui.message("Confirm Delete").answer(ui::Cancel).answer(ui::Ok);
    RosterAppTeamBrowse(s);
    EXPECT_EQ(ui.messages().size(), 2u);
    // Deleting goes through the question alone, and the update form is not opened for it.
    EXPECT_EQ(ui.opened(), std::vector<std::string>{"Team to Edit ..."});
    EXPECT_EQ(teamsIn(teamFile("Central")), "DEF:Dover");
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "DEF:Dale");
    EXPECT_EQ(ui.leftovers(), "");
}

// The pair is bound twice: first to insert into an empty list by key, then to try Change from the
// pop-up of a list that is empty again.
TEST_F(TeamEntry, AnEmptyListOffersOnlyInsertAndTheInsertKeyWorks)
{
    bindCentral({});
    list()
        .inspect([](const ui::WindowModel& m) {
            EXPECT_FALSE(m.isUsable(kTeamEntryChange));
            EXPECT_FALSE(m.isUsable(kTeamEntryDelete));
            EXPECT_EQ(m.find(kTeamEntryList)->selection, 0);
        })
        .key(kTeamEntryList, ui::Key::Insert)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(rows(m), "Abbot | ABC");
            EXPECT_TRUE(m.isUsable(kTeamEntryChange));
        })
        .press("Close");
    form().type("Name:", "Abbot").type("Abbrv:", "ABC").press("Ok");
    RosterAppTeamBrowse(s);
    EXPECT_EQ(ui.leftovers(), "");

    // On the empty list the pop-up greys Change and Delete.
    bindCentral({});
    list().rightClick(kTeamEntryList).popup("&Change");
    // Choosing a greyed item makes the script throw out of the browse, so returning normally is
    // the failure here. The script is cut off midway, and for that reason leftovers are not
    // checked afterwards.
    try {
        RosterAppTeamBrowse(s);
        ADD_FAILURE() << "Change was offered";
    } catch (const ui::ScriptFailure& f) {
        EXPECT_NE(std::string(f.what()).find("cannot choose the greyed item \"&Change\""), std::string::npos) << f.what();
    }
}

// From AAA, the first b goes to BAA, the next to bbb and the B to BCC, so letter case matters
// neither in the key typed nor in the abbreviation. A further b finds no later team under that
// letter and wraps to BAA. No team starts with C, so c lands on the next one in order, DDD.
TEST_F(TeamEntry, TypingALetterStepsThroughItsTeamsAndBackToTheFirst)
{
    bindCentral({{"AAA", "A"}, {"BAA", "Ba"}, {"bbb", "Bb"}, {"BCC", "Bc"}, {"DDD", "D"}});
    list()
        .typeChar(kTeamEntryList, U'b')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "Ba | BAA"); })
        .typeChar(kTeamEntryList, U'b')
        .typeChar(kTeamEntryList, U'B')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "Bc | BCC"); })
        .typeChar(kTeamEntryList, U'b')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "Ba | BAA"); })
        .typeChar(kTeamEntryList, U'c')
        .inspect([](const ui::WindowModel& m) { EXPECT_EQ(highlighted(m), "D | DDD"); })
        .press("Close");
    RosterAppTeamBrowse(s);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(TeamEntry, DraggingTheThumbToTheMiddlePlacesTheListAtTheMiddleStop)
{
    std::vector<TeamRow> teams;
    // One team for each letter, AAA to ZZZ, so the row reached tells exactly where the thumb put
    // the list. LLL sorts before "MF" and MMM after it, which makes MMM the expected row.
    for (char c = 'A'; c <= 'Z'; ++c) teams.push_back({std::string(3, c), std::string("Team ") + c});
    bindCentral(teams);
    list()
        .setLines(kTeamEntryList, 4)
        // Stop 50 is "MF": the first team at or after it.
        .drag(kTeamEntryList, 50)
        .inspect([](const ui::WindowModel& m) {
            EXPECT_EQ(highlighted(m), "Team M | MMM");
            EXPECT_EQ(rows(m), "Team M | MMM / Team N | NNN / Team O | OOO / Team P | PPP");
        })
        .press("Close");
    RosterAppTeamBrowse(s);
    EXPECT_EQ(ui.leftovers(), "");
}
