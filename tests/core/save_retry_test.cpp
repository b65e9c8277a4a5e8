// A save or delete refused at its commit, or by a later write of its own transaction, can be
// tried again: the rollback leaves the files remembering the record as the form read it, so
// the retry neither reports a change by another station nor misses its record.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/saves/record_saves.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace core;

namespace {

// Runs one statement on a data file through a connection of its own, as another program would.
void onFile(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Another program reading a file: its read lock keeps any commit to the file waiting until the
// commit's time-out.
class OtherReader {
public:
    explicit OtherReader(const std::filesystem::path& file)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherReader() { done(); }
    void done()
    {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

enum class Refusal { LaterWrite, CommitLocked };

class SaveRetry : public AppTest, public ::testing::WithParamInterface<Refusal> {
protected:
    SaveRetry() { SetTourneyFileNames(app, 1); }

    void SetUp() override
    {
        AppTest::SetUp();
        teamUse.emplace(app, app.Team);
        wrestlersUse.emplace(app, app.wrestlers);
        app.Team.clearBuffer();
        app.Team.rec.NAME = "Central";
        app.Team.rec.ABBRV = "CEN";
        ASSERT_EQ(app.Team.add(), kf::Ok);
        teamAt = app.Team.position();
        for (const char* name : {"Adams", "Brown", "Clark"}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = "103";
            app.wrestlers.rec.NAME = name;
            app.wrestlers.rec.TEAM = "CEN";
            ASSERT_EQ(app.wrestlers.add(), kf::Ok);
        }
        // As a form loads the record it lets the user change.
        app.Team.watch();
        ASSERT_EQ(app.Team.getAt(teamAt), kf::Ok);
        SnapTeamKey(app);
    }

    std::vector<std::string> teamsOfWrestlers()
    {
        std::vector<std::string> teams;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok) teams.push_back(app.wrestlers.rec.TEAM.str());
        return teams;
    }

    kf::FileBase::Position teamAt = 0;
    std::optional<FileUse> teamUse;
    std::optional<FileUse> wrestlersUse;
};

}  // namespace

TEST_P(SaveRetry, ARenameOfATeamSavesWhenTriedAgain)
{
    std::optional<OtherReader> reader;
    if (GetParam() == Refusal::LaterWrite) {
        // The cascade's put of Clark fails after the team and Adams are written.
        onFile(app.wrestlers.name(), "CREATE TRIGGER refused BEFORE UPDATE ON wrestlers WHEN OLD.NAME = 'Clark' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        reader.emplace(app.wrestlers.name());
    }
    app.Team.rec.ABBRV = "CTL";
    app.Team.rec.CITY = "typed by the user";
    ui.message("Update Operation Error").answer(ui::Ok);
    ASSERT_EQ(UpdateTeamRecord(app, 1), SaveFailed);
    EXPECT_EQ(teamsOfWrestlers(), (std::vector<std::string>{"CEN", "CEN", "CEN"}));

    if (GetParam() == Refusal::LaterWrite) onFile(app.wrestlers.name(), "DROP TRIGGER refused");
    reader.reset();
    EXPECT_EQ(app.Team.rec.CITY, "typed by the user");  // the user's edit is still in the form
    EXPECT_EQ(UpdateTeamRecord(app, 1), RecordSaved) << ui.messages().back().box.text;
    EXPECT_EQ(teamsOfWrestlers(), (std::vector<std::string>{"CTL", "CTL", "CTL"}));
    ASSERT_EQ(app.Team.getAt(teamAt), kf::Ok);
    EXPECT_EQ(app.Team.rec.ABBRV, "CTL");
    EXPECT_EQ(app.Team.rec.CITY, "typed by the user");
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_P(SaveRetry, ADeleteOfATeamDeletesWhenTriedAgain)
{
    std::optional<OtherReader> reader;
    if (GetParam() == Refusal::LaterWrite) {
        // The cascade's delete of Clark fails after Adams and Brown are deleted.
        onFile(app.wrestlers.name(), "CREATE TRIGGER refused BEFORE DELETE ON wrestlers WHEN OLD.NAME = 'Clark' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        reader.emplace(app.wrestlers.name());
    }
    ui.message("Delete Operation Error").answer(ui::Ok);
    ASSERT_EQ(DeleteTeamRecord(app), DeleteFailed);
    EXPECT_EQ(app.Team.records(), 1);
    EXPECT_EQ(app.wrestlers.records(), 3);

    if (GetParam() == Refusal::LaterWrite) onFile(app.wrestlers.name(), "DROP TRIGGER refused");
    reader.reset();
    EXPECT_EQ(app.Team.position(), teamAt);
    EXPECT_EQ(DeleteTeamRecord(app), RecordDeleted) << ui.messages().back().box.text;
    EXPECT_EQ(app.Team.records(), 0);
    EXPECT_EQ(app.wrestlers.records(), 0);
    EXPECT_EQ(ui.leftovers(), "");
}

INSTANTIATE_TEST_SUITE_P(Refusals, SaveRetry, ::testing::Values(Refusal::LaterWrite, Refusal::CommitLocked),
                         [](const auto& info) {
                             return info.param == Refusal::LaterWrite ? std::string("LaterWrite")
                                                                      : std::string("CommitLocked");
                         });
