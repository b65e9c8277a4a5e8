// Saving and deleting records: cascades into the wrestlers, conflicts with another station,
// transactions, and failures that must leave everything as it was.
#include "app_fixture.h"
#include "core/app/open_data_file.h"
#include "core/saves/record_saves.h"

#include <sqlite3.h>

using namespace testing_support;
using namespace core;

namespace {

class Saves : public AppTest {
protected:
    Saves() { SetTourneyFileNames(app, 1); }

    void SetUp() override
    {
        AppTest::SetUp();
        wrestlersUse.emplace(app, app.wrestlers);
        for (auto [weight, name, team] : {std::tuple{"103", "Adams", "CEN"}, {"103", "Bye", ""}, {"112", "Brown", "cen"},
                                          {"103", "Clark", "EAS"}, {"112", "Davis", "EAS"}}) {
            app.wrestlers.clearBuffer();
            app.wrestlers.rec.WEIGHT = weight;
            app.wrestlers.rec.NAME = name;
            app.wrestlers.rec.TEAM = team;
            EXPECT_EQ(app.wrestlers.add(), kf::Ok);
        }
    }

    // Names of the wrestlers with this weight (as stored), in record order.
    std::vector<std::string> wrestlersWhere(std::string_view weight, std::string_view team = "*")
    {
        std::vector<std::string> names;
        app.wrestlers.set();
        while (app.wrestlers.next() == kf::Ok)
            if ((weight == "*" || app.wrestlers.rec.WEIGHT == weight) && (team == "*" || app.wrestlers.rec.TEAM == team))
                names.push_back(app.wrestlers.rec.NAME.str());
        return names;
    }

    void addWeight(const char* cls, short number)
    {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = cls;
        app.Weights.rec.NUMBER = number;
        ASSERT_EQ(app.Weights.add(), kf::Ok);
    }

    // Makes puts of a wrestler named `name` fail, as a damaged disk would.
    void failPutsOf(const std::filesystem::path& file, const std::string& name)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string sql = "CREATE TRIGGER injected BEFORE UPDATE ON wrestlers WHEN OLD.NAME = '" + name +
                          "' BEGIN SELECT RAISE(ABORT, 'injected failure'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    std::optional<FileUse> wrestlersUse;
};

}  // namespace

TEST_F(Saves, RenamingAWeightClassCarriesIntoItsWrestlersByesIncluded)
{
    FileUse weights(app, app.Weights);
    addWeight("103", 1);
    SnapWeightKey(app);
    app.Weights.rec.CLASS = "105";
    EXPECT_EQ(UpdateWeightRecord(app, 0), RecordSaved);
    EXPECT_EQ(wrestlersWhere("105"), (std::vector<std::string>{"Adams", "Bye", "Clark"}));
    EXPECT_TRUE(wrestlersWhere("103").empty());
    EXPECT_TRUE(ui.messages().empty());

    // Saved without a new class: no wrestler is touched.
    SnapWeightKey(app);
    app.Weights.rec.NUMBER = 7;
    EXPECT_EQ(UpdateWeightRecord(app, 0), RecordSaved);
    EXPECT_EQ(wrestlersWhere("105").size(), 3u);
}

TEST_F(Saves, ATeamRenameMatchesWithoutRegardToCase)
{
    FileUse team(app, app.Team);
    app.Team.rec.NAME = "Central";
    app.Team.rec.ABBRV = "CEN";
    ASSERT_EQ(app.Team.add(), kf::Ok);
    SnapTeamKey(app);
    app.Team.rec.ABBRV = "CTL";
    EXPECT_EQ(UpdateTeamRecord(app, 0), RecordSaved);
    EXPECT_EQ(wrestlersWhere("*", "CTL"), (std::vector<std::string>{"Adams", "Brown"}));
}

TEST_F(Saves, ARenameThatFailsHalfWayLeavesTheClassAndEveryWrestlerAsTheyWere)
{
    wrestlersUse.reset();
    failPutsOf(app.wrestlers.name(), "Clark");
    wrestlersUse.emplace(app, app.wrestlers);
    FileUse weights(app, app.Weights);
    addWeight("103", 1);
    kf::FileBase::Position position = app.Weights.position();
    SnapWeightKey(app);
    app.Weights.rec.CLASS = "105";
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_EQ(UpdateWeightRecord(app, 0), SaveFailed);
    EXPECT_EQ(wrestlersWhere("103"), (std::vector<std::string>{"Adams", "Bye", "Clark"}));
    ASSERT_EQ(app.Weights.getAt(position), kf::Ok);
    EXPECT_EQ(app.Weights.rec.CLASS, "103");
    EXPECT_NE(ui.messages().back().box.text.find("wrestlers"), std::string::npos);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, DeletingATeamOrAWeightClassDeletesItsWrestlersFirst)
{
    FileUse team(app, app.Team);
    app.Team.rec.ABBRV = "EAS";
    ASSERT_EQ(app.Team.add(), kf::Ok);
    EXPECT_EQ(DeleteTeamRecord(app), RecordDeleted);
    EXPECT_EQ(wrestlersWhere("*"), (std::vector<std::string>{"Adams", "Bye", "Brown"}));
    EXPECT_EQ(app.Team.records(), 0);

    FileUse weights(app, app.Weights);
    addWeight("112", 2);
    EXPECT_EQ(DeleteWeightRecord(app), RecordDeleted);
    EXPECT_EQ(wrestlersWhere("*"), (std::vector<std::string>{"Adams", "Bye"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Saves, ADeleteRereadsItsRecordByPositionNeverANeighbour)
{
    // Teams without an abbreviation are outside the abbreviation key.
    FileUse team(app, app.Team);
    for (const char* name : {"Alpha", "Blank one", "Gamma"}) {
        app.Team.clearBuffer();
        app.Team.rec.NAME = name;
        app.Team.rec.ABBRV = std::string(name) == "Blank one" ? "" : std::string(name).substr(0, 3);
        ASSERT_EQ(app.Team.add(), kf::Ok);
    }
    app.Team.clearBuffer();
    app.Team.rec.NAME = "x";
    ASSERT_EQ(app.Team.getAt(3), kf::Ok);  // "Blank one"
    EXPECT_EQ(DeleteTeamRecord(app), RecordDeleted);
    std::vector<std::string> left;
    app.Team.set();
    while (app.Team.next() == kf::Ok) left.push_back(app.Team.rec.NAME.str());
    EXPECT_EQ(left, (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST_F(Saves, APreEntryTeamWhoseWrestlersCannotAllBeDeletedStays)
{
    FileUse importTeams(app, app.Imp_Team);
    FileUse importWrestlers(app, app.Imp_Wrs);
    app.Imp_Team.rec.ABBRV = "NOR";
    ASSERT_EQ(app.Imp_Team.add(), kf::Ok);
    for (const char* name : {"One", "Two", "Three"}) {
        app.Imp_Wrs.clearBuffer();
        app.Imp_Wrs.rec.NAME = name;
        app.Imp_Wrs.rec.TEAM = "NOR";
        ASSERT_EQ(app.Imp_Wrs.add(), kf::Ok);
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.Imp_Wrs.name().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER injected BEFORE DELETE ON Imp_Wrs WHEN OLD.NAME = 'Three' "
                               "BEGIN SELECT RAISE(ABORT, 'injected'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    app.Imp_Team.clearBuffer();
    app.Imp_Team.rec.ABBRV = "NOR";
    ASSERT_EQ(app.Imp_Team.get(records::IMT_TMABBRVKEY), kf::Ok);
    ui.message("Delete Operation Error").answer(ui::Ok);
    EXPECT_EQ(DeleteImportTeamRecord(app), DeleteFailed);
    EXPECT_EQ(app.Imp_Team.records(), 1);
    EXPECT_EQ(app.Imp_Wrs.records(), 3);
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, AConflictWithAnotherStationRereadsItsVersion)
{
    struct Case {
        bool photo;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {true, "Record Was Not Updated", "This record was changed by another station. Those changes"},
        {false, "Update Operation Error", "This record was changed by another station."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        kf::FileBase& mine = c.photo ? static_cast<kf::FileBase&>(app.Photos) : app.wrestlers;
        wrestlersUse.reset();
        if (c.photo) {
            CreateDataFile(app, app.Photos);
            app.Photos.close();
        }
        ASSERT_EQ(mine.open(kf::Shared), kf::Ok);
        if (c.photo) {
            app.Photos.rec.CAPTION = "mine";
            ASSERT_EQ(app.Photos.add(), kf::Ok);
        }
        kf::FileBase::Position position = c.photo ? app.Photos.position() : 2;
        mine.watch();
        ASSERT_EQ(mine.getAt(position), kf::Ok);

        kf::Session otherStation;
        kf::KeyedFile<records::Photos> otherPhotos(otherStation, records::PhotosFile);
        kf::KeyedFile<records::WrestlerLayout> otherWrestlers(otherStation, records::WrestlersFile);
        kf::FileBase& theirs = c.photo ? static_cast<kf::FileBase&>(otherPhotos) : otherWrestlers;
        theirs.setName(mine.name());
        ASSERT_EQ(theirs.open(kf::Shared), kf::Ok);
        ASSERT_EQ(theirs.getAt(position), kf::Ok);
        if (c.photo) {
            otherPhotos.rec.CAPTION = "theirs";
        } else {
            otherWrestlers.rec.NAME = "Theirs";
        }
        ASSERT_EQ(theirs.put(), kf::Ok);

        if (c.photo) {
            app.Photos.rec.CAPTION = "mine again";
        } else {
            app.wrestlers.rec.NAME = "Mine";
        }
        ui.message(c.caption).answer(ui::Ok);
        kf::Byte result = c.photo ? UpdatePhotoRecord(app, 1) : UpdateWrestlerRecord(app, 0);
        EXPECT_EQ(result, SaveConflict);
        EXPECT_EQ(ui.messages().back().box.text.rfind(c.text, 0), 0u);
        if (c.photo) {
            EXPECT_EQ(app.Photos.rec.CAPTION.str(), "theirs");
        } else {
            EXPECT_EQ(app.wrestlers.rec.NAME, "Theirs");
        }
        // The record is watched again: saving now works.
        kf::Byte again = c.photo ? UpdatePhotoRecord(app, 1) : UpdateWrestlerRecord(app, 0);
        EXPECT_EQ(again, RecordSaved);
        mine.close();
    }
    EXPECT_EQ(ui.leftovers(), "");
}

TEST_F(Saves, ATransactionThatCannotStartIsReportedAndWritesNothing)
{
    CreateDataFile(app, app.BoutCard);
    app.BoutCard.close();
    ASSERT_EQ(app.BoutCard.open(kf::Shared), kf::Ok);
    app.BoutCard.rec = records::DefaultBoutCard();
    ASSERT_EQ(app.BoutCard.add(), kf::Ok);
    kf::Session otherStation;
    kf::KeyedFile<records::BoutCard> other(otherStation, records::BoutCardFile);
    other.setName(app.BoutCard.name());
    ASSERT_EQ(other.open(kf::Shared), kf::Ok);
    ASSERT_EQ(other.stream(), kf::Ok);  // holds the write lock

    app.BoutCard.rec.NAMEONLY = 1;
    ui.message("Transaction Framing Error").answer(ui::Ok);
    EXPECT_EQ(UpdateBoutCardRecord(app, 0), SaveFailed);
    EXPECT_NE(ui.messages().back().box.text.find("update transaction on BoutCard"), std::string::npos);
    ASSERT_EQ(other.flush(), kf::Ok);
    ASSERT_EQ(app.BoutCard.getAt(2), kf::Ok);
    EXPECT_EQ(app.BoutCard.rec.NAMEONLY, 0);
    EXPECT_EQ(ui.leftovers(), "");
}
