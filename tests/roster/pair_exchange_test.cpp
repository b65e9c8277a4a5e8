// What a coach enters through the forms travels whole: the transferred pair opens under the
// declarations krv7 gives an exchanged pair, with every team field, the comment and every
// wrestler field as typed.
#include "roster_fixture.h"

#include "roster/teams/team_browse.h"
#include "roster/tourney_ids/transfer_files.h"
#include "roster/wrestlers/select_team.h"

using namespace testing_support;
using namespace roster;

TEST_F(RosterTest, APairEnteredThroughTheFormsOpensAsKrv7sExchangedPair)
{
    // The pair starts with no team and no wrestler, so every record found at the end came through
    // the forms.
    makePair("Central", {}, {});
    BindTourneyPair(s, "Central");
    s.Misc.rec.NAME = "Central";
    // The answers are queued before the browse is called, because the call runs its windows to the
    // end before it returns.
    ui.window("Team to Edit ...").press("&Insert").press("Close");
    // The two assistant coach fields are addressed by number, 15 and 16; they must arrive as
    // ASSTCOACH(1) and ASSTCOACH(2).
    ui.window("Update Team....")
        .type("Name:", "Abbot Central")
        .type("Abbrv:", "ABC")
        .type("Comment:", "Strong upper weights")
        .showTab("&School")
        .type("City:", "Dover")
        .type("State:", "DE")
        .type("Enrollment:", "850")
        .type("Nickname:", "Hawks")
        .type("Colors:", "Red and Gold")
        .type("Supt:", "S. Smith")
        .type("Prin:", "P. Jones")
        .type("Head:", "Pat Quinn")
        .type(15, "Lee Park")
        .type(16, "Kim Ray")
        .press("Ok");
    RosterAppTeamBrowse(s);
    ui.window("Select Team ...").press("&Select").press("Close");
    ui.window("Select Wrestler ...").press("&Insert").press("Close");
    ui.window("Update Wrestler")
        .type("Name:", "Ames")
        .type("Weight:", "103a")
        .type("Year:", "Jr")
        .type("Comment:", "State qualifier")
        .check("Scorer", false)
        .type("Won:", "12")
        .type("Lost:", "3")
        .press("Ok");
    RosterAppSelectTeam(s);
    ui.folderDialog("Select Transfer Location").choose(temp / "usb");
    ui.message("N O T I C E").answer(ui::Ok);
    TransferFiles(s);
    // An answer left over would mean a window or message never came up, and the comparisons below
    // would then test an entry that was not made.
    ASSERT_EQ(ui.leftovers(), "");

    // A session apart from the program's reads the transferred copies, under the exchanged pair's
    // declarations.
    kf::Session session;
    kf::KeyedFile<records::TeamLayout> team(session, records::PairTeamFile);
    team.setName(temp / "usb" / "Central.xTm");
    ASSERT_EQ(team.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    // Lower case on purpose: the stored "ABC" is found only if the key ignores case.
    team.rec.ABBRV = "abc";
    ASSERT_EQ(team.get(records::LMT_TMABBRVKEY), kf::Ok);
    // Whole records are compared, so a field not set here must still hold its initial value in the
    // file.
    records::TeamLayout t;
    t.NAME = "Abbot Central";
    t.ABBRV = "ABC";
    t.COMMENT = "Strong upper weights";
    t.CITY = "Dover";
    t.STATE = "DE";
    t.ENROLLMENT = 850;
    t.NICKNAME = "Hawks";
    t.COLORS = "Red and Gold";
    t.SUPERINTENDENT = "S. Smith";
    t.PRINCIPAL = "P. Jones";
    t.HEADCOACH = "Pat Quinn";
    t.ASSTCOACH(1) = "Lee Park";
    t.ASSTCOACH(2) = "Kim Ray";
    EXPECT_EQ(team.rec, t);

    kf::KeyedFile<records::WrestlerLayout> wrestlers(session, records::PairWrestlerFile);
    wrestlers.setName(temp / "usb" / "Central.xWr");
    ASSERT_EQ(wrestlers.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    ASSERT_EQ(wrestlers.records(), 1);
    // No team was typed in the wrestler form; the abbreviation comes from the team selected before
    // it.
    wrestlers.rec.TEAM = "ABC";
    ASSERT_EQ(wrestlers.get(records::L_WRS_TEAMKEY), kf::Ok);
    records::WrestlerLayout w;
    w.NAME = "Ames";
    w.WEIGHT = "103a";
    w.TEAM = "ABC";
    w.YEAR = "Jr";
    w.COMMENT = "State qualifier";
    w.SCORER = 0;
    // Won and lost go to the counts brought in, (1, 1) and (2, 1); this tournament's counts, (1,
    // 2) and (2, 2), stay as they start.
    w.WINLOSE(1, 1) = 12;
    w.WINLOSE(2, 1) = 3;
    EXPECT_EQ(wrestlers.rec, w);
}
