// A team's Enrollment: every whole number the record holds, five digits included, is taken
// and stored; what it cannot hold is refused.
#include "roster_fixture.h"

#include "roster/teams/team_browse.h"

using namespace testing_support;
using namespace roster;

namespace {

// The pair starts with no teams or wrestlers, so the rows a test reads back are the ones it typed
// itself.
class TeamEnrollment : public RosterTest {
protected:
    TeamEnrollment()
    {
        makePair("Central", {}, {});
        BindTourneyPair(s, "Central");
        s.Misc.rec.NAME = "Central";
    }

    // Reads through a session and file handle of its own, so the number comes from the stored
    // record and not from a buffer of the browse. A missing abbreviation gives -1, which none of
    // the expected values can equal.
    long storedEnrollment(const std::string& abbreviation)
    {
        kf::Session session;
        kf::KeyedFile<records::TeamLayout> team(session, records::RosterTeamFile);
        team.setName(teamFile("Central"));
        EXPECT_EQ(team.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
        team.rec.ABBRV = abbreviation;
        if (team.get(records::TM_TMABBRVKEY) != kf::Ok) return -1;
        return team.rec.ENROLLMENT;
    }
};

}  // namespace

TEST_F(TeamEnrollment, FiveDigitsAreTakenUpToTheLargestTheRecordHolds)
{
    struct Case {
        const char* abbreviation;
        const char* typed;
        long stored;
        const char* shown;
    };
    // The second and third cases store the same 12000, so a typed comma is dropped. The display
    // keeps a comma for 9999 but not from 12000 up.
    const Case cases[] = {
        {"AAA", "9999", 9999, "9,999"},
        {"BBB", "12000", 12000, "12000"},
        {"CCC", "12,000", 12000, "12000"},
        {"DDD", "32767", 32767, "32767"},
    };
    ui::WindowScript& list = ui.window("Team to Edit ...");
    ui::WindowScript& form = ui.window("Update Team....");
    for (const Case& c : cases) {
        // The loop only queues actions: one Insert on the list for each form filled in. Nothing
        // runs until RosterAppTeamBrowse is called below, which is why the check captures its case
        // by copy.
        list.press("&Insert");
        form.type("Name:", std::string("Team ") + c.abbreviation)
            .type("Abbrv:", c.abbreviation)
            .showTab("&School")
            .type("Enrollment:", c.typed)
            .inspect([c](const ui::WindowModel& m) {
                const ui::ControlState& field = *m.matches("Enrollment:").front();
                EXPECT_EQ(field.value.asNumber(), double(c.stored)) << c.typed;
                EXPECT_EQ(field.shown, c.shown) << c.typed;
            })
            .press("Ok");
    }
    list.press("Close");
    RosterAppTeamBrowse(s);

    for (const Case& c : cases) EXPECT_EQ(storedEnrollment(c.abbreviation), c.stored) << c.typed;
    EXPECT_EQ(ui.beeps(), 0);
    EXPECT_EQ(ui.leftovers(), "");
}
