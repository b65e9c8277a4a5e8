// The roster's record routines: a team's rename and delete carry into its wrestlers in one
// transaction (whatever letter case a wrestler stores), a refused rename or a failed delete
// changes nothing, and a record another station changed is reported and reread.
#include "roster_fixture.h"

#include "core/app/open_data_file.h"
#include "core/saves/record_routines.h"
#include "roster/records/roster_record_routines.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace roster;

namespace {

class Routines : public RosterTest {
protected:
    Routines()
    {
        // Avery stores the team in small letters, so a rename or delete that compared exactly
        // would leave that wrestler behind. Dale belongs to the other team and must stay untouched
        // when ABC changes.
        makePair("Central", {{"ABC", "Abbot"}, {"DEF", "Dover"}},
                 {{"ABC", "Ames"}, {"DEF", "Dale"}, {"abc", "Avery"}, {"ABC", "Arden"}});
        BindTourneyPair(s, "Central");
    }

    // Reads a team into the buffer, watched, as a list does before its form.
    void readTeam(const std::string& abbreviation)
    {
        // The read by key only finds the record's position. watch() then has to come before the
        // second read, by position, so that this read is the watched one.
        s.Team.clearBuffer();
        s.Team.rec.ABBRV = abbreviation;
        ASSERT_EQ(s.Team.get(records::TM_TMABBRVKEY), kf::Ok);
        s.Team.watch();
        ASSERT_EQ(s.Team.getAt(s.Team.position()), kf::Ok);
    }

    // Adds a trigger straight to the SQLite file, so that the statement named in the trigger
    // clause fails. RAISE(ABORT) undoes only that statement and leaves an open transaction open,
    // so undoing earlier steps is up to the routine being tested. The trigger's name is fixed, so
    // a file can take one such failure.
    void plantFailure(const std::filesystem::path& file, const std::string& trigger)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TRIGGER injected " + trigger + " BEGIN SELECT RAISE(ABORT, 'disk failed'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

}  // namespace

TEST_F(Routines, ARenameMovesEveryWrestlerOfTheTeamWhateverItsCase)
{
    core::FileUse team(s.app, s.Team);
    readTeam("ABC");
    // The snap comes after the read and before the change, while the buffer still holds ABC.
    RosterAppSnapTeamKey(s);
    s.Team.rec.ABBRV = "XYZ";
    EXPECT_EQ(RosterAppUpdateTeamRecord(s, 0), core::RecordSaved);
    team.release();
    EXPECT_EQ(teamsIn(teamFile("Central")), "XYZ:Abbot DEF:Dover");
    // The wrestlers keep their record order and only the team changes; Avery's small letters
    // become XYZ like the rest.
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "XYZ:Ames DEF:Dale XYZ:Avery XYZ:Arden");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Routines, ARenameOntoAnAbbreviationInUseMovesNothing)
{
    ui.message("Update Operation Error").answer(ui::Ok);
    core::FileUse team(s.app, s.Team);
    readTeam("ABC");
    RosterAppSnapTeamKey(s);
    // Small letters on purpose: the abbreviation must clash with DEF although the case differs.
    s.Team.rec.ABBRV = "def";
    EXPECT_EQ(RosterAppUpdateTeamRecord(s, 0), core::SaveFailed);
    team.release();
    EXPECT_NE(ui.messages().at(0).box.text.find("Team"), std::string::npos);
    EXPECT_EQ(teamsIn(teamFile("Central")), "ABC:Abbot DEF:Dover");
    // Avery's "abc" is unchanged as well, so no wrestler was rewritten on the way to the failure.
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "ABC:Ames DEF:Dale abc:Avery ABC:Arden");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Routines, ADeleteTakesTheTeamsWrestlersAndAFailedOneKeepsThemAll)
{
    // The condition limits the failure to DEF, so deleting ABC from the same file can still
    // succeed.
    plantFailure(teamFile("Central"), "BEFORE DELETE ON Team WHEN OLD.ABBRV = 'DEF'");
    ui.message("Delete Operation Error").answer(ui::Ok);
    core::FileUse team(s.app, s.Team);
    readTeam("DEF");
    EXPECT_EQ(RosterAppDeleteTeamRecord(s), core::DeleteFailed);
    // Going on with the same open file shows that the failed delete left nothing behind to block
    // the next one.
    readTeam("ABC");
    EXPECT_EQ(RosterAppDeleteTeamRecord(s), core::RecordDeleted);
    team.release();
    EXPECT_EQ(teamsIn(teamFile("Central")), "DEF:Dover");
    // Dale remains because the failed delete of DEF took nothing; Ames, Avery and Arden went with
    // ABC.
    EXPECT_EQ(wrestlersIn(wrestlerFile("Central")), "DEF:Dale");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Routines, ARecordAnotherStationChangedIsReportedAndReread)
{
    addIds({"Central"});
    struct Case {
        bool misc;
        const char* caption;
        const char* text;
    };
    // The two files report the conflict under different captions. Each text is only the beginning
    // of the message.
    const Case cases[] = {
        {true, "Record Was Not Updated", "This record was changed by another station. Those changes"},
        {false, "Update Operation Error", "This record was changed by another station."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The cast gives both arms the common base type, so one loop body can serve either file.
        kf::FileBase& mine = c.misc ? static_cast<kf::FileBase&>(s.Misc) : s.Team;
        ASSERT_EQ(mine.open(kf::Shared), kf::Ok);
        mine.watch();
        ASSERT_EQ(mine.getAt(2), kf::Ok);
        RosterAppSnapTeamKey(s);

        // A session of its own plays the other station.
        kf::Session otherStation;
        kf::KeyedFile<records::TourneyId> otherMisc(otherStation, records::TourneyIdFile);
        kf::KeyedFile<records::TeamLayout> otherTeam(otherStation, records::RosterTeamFile);
        kf::FileBase& theirs = c.misc ? static_cast<kf::FileBase&>(otherMisc) : otherTeam;
        theirs.setName(mine.name());
        ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
        ASSERT_EQ(theirs.getAt(2), kf::Ok);
        // Both buffers are filled, but only the file behind theirs is written by put(); the other
        // assignment has no effect.
        otherMisc.rec.NAME = "Theirs";
        otherTeam.rec.NAME = "Theirs";
        ASSERT_EQ(theirs.put(), kf::Ok);
        theirs.close();

        s.Misc.rec.NAME = "Mine";
        s.Team.rec.NAME = "Mine";
        ui.message(c.caption).answer(ui::Ok);
        const kf::Byte result = c.misc ? RosterAppUpdateMiscRecord(s, 1) : RosterAppUpdateTeamRecord(s, 0);
        EXPECT_EQ(result, core::SaveConflict);
        // rfind with position 0 can match only at the start, so this tests how the message begins.
        EXPECT_EQ(ui.messages().back().box.text.rfind(c.text, 0), 0u);
        // After a conflict the buffer holds the other station's value and the edit "Mine" is gone.
        EXPECT_EQ(c.misc ? s.Misc.rec.NAME.str() : s.Team.rec.NAME.str(), "Theirs");
        mine.close();
    }
    EXPECT_EQ(ui.leftovers(), "");
}
