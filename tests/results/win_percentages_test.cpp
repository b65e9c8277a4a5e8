// Win percentages from the won-lost records brought in and recounted, in one transaction; and
// what automatic seeding ranks by after a weight class is restarted.
#include "brackets/seeding/seed_weight.h"
#include "points_fixture.h"
#include "results/points/win_percentages.h"

#include <sqlite3.h>

using namespace results_test;

namespace {

class WinPercentages : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        buildExample();
        wrestleExample();
    }

    void setBroughtIn(const std::string& name, int wins, int losses)
    {
        core::FileUse use(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at(name)), kf::Ok);
        app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(wins);
        app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(losses);
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    std::map<std::string, std::string> percentages()
    {
        core::FileUse use(app, app.wrestlers);
        std::map<std::string, std::string> found;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.WEIGHT == "103" && !records::IsByeName(app.wrestlers.rec.NAME.view()))
                found[app.wrestlers.rec.NAME.str()] = app.wrestlers.rec.WINLOSEPCT.text();
        return found;
    }

    // Weight class 103 restarted as the director's restart does it: its results erased, its
    // slots beyond the first round emptied, the tournament ready to enter results again.
    void restart()
    {
        core::FileUse results(app, app.Results), slots(app, app.xRef);
        EXPECT_EQ(app.Results.set(), kf::Ok);
        while (app.Results.next() == kf::Ok) {
            records::Results& r = app.Results.rec;
            if (r.WTCLASS != "103") continue;
            r.INQUEUE = r.WRESTLED = r.BYEMATCH = r.DBLBYE = r.CANCHANGE = 0;
            r.NOTPRINTED = r.WINNERCHANGE = 1;
            kf::clearGroup(r, "MATCHRESULTS");
            kf::clearGroup(r, "SCORING");
            ASSERT_EQ(app.Results.put(), kf::Ok);
        }
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok)
            if (app.xRef.rec.WTCLASS == "103" && app.xRef.rec.MCH > 4) {
                app.xRef.rec.WRSNUM = SlotNotFilled;
                app.xRef.rec.TEAM.clear();
                ASSERT_EQ(app.xRef.put(), kf::Ok);
            }
        changeTourney([](records::Misc& m) { m.STATUS = records::TourneyStatus::ReadyToEnterResults; });
    }
};

}  // namespace

TEST_F(WinPercentages, FromTheRecordsBroughtInAndTheRecountedOnes)
{
    setBroughtIn("A1", 2, 0);  // 3 of 4
    setBroughtIn("C2", 1, 0);  // 2 of 3
    const records::Weights held = app.Weights.rec;
    ASSERT_TRUE(results::RecalcWinPercentages(app));
    const std::map<std::string, std::string> expected = {{"A1", "75.0000"}, {"A2", "33.3333"}, {"B1", "66.6667"},
                                                         {"B2", "0.0000"},  {"C1", "50.0000"}, {"C2", "66.6667"},
                                                         {"D1", "100.0000"}};
    EXPECT_EQ(percentages(), expected);
    EXPECT_EQ(record("D1"), "3-0");
    EXPECT_EQ(app.Weights.rec, held);
    EXPECT_FALSE(app.session.inTransaction());
}

TEST_F(WinPercentages, ThatCannotAllBeSavedAreNoneSaved)
{
    const auto before = percentages();
    app.wrestlers.close();
    {
        // D1's record cannot be rewritten, as on a failing disk: the recount's write fails.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(app.wrestlers.name().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER injected BEFORE UPDATE ON wrestlers WHEN OLD.NAME = 'D1' "
                               "BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ui.message("Update Operation Error").answer(ui::Ok);
    EXPECT_FALSE(results::RecalcWinPercentages(app));
    EXPECT_NE(ui.messages().back().box.text.find("Probable Cause: wrestlers."), std::string::npos)
        << ui.messages().back().box.text;
    EXPECT_EQ(ui.leftovers(), "");
    EXPECT_FALSE(app.session.inTransaction());
    EXPECT_EQ(percentages(), before);
    EXPECT_EQ(record("A1"), "0-0");
}

TEST_F(WinPercentages, AutomaticSeedingAfterARestartRanksByTheRecountedPercentages)
{
    for (const auto& [name, position] : wrestlerAt) setBroughtIn(name, 5, 5);
    setBroughtIn("B2", 6, 4);
    // A bracket print recounted the records while the class was wrestled: D1 stands 3-0.
    ASSERT_TRUE(results::UpdateWinLossRecords(app));
    ASSERT_EQ(record("D1"), "3-0");
    restart();
    {
        // The weight class is to be seeded afresh.
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "103";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
        app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
        ASSERT_EQ(app.Weights.put(), kf::Ok);
    }
    core::FileUse weights(app, app.Weights);
    brackets::SeedingFiles files(app);
    ASSERT_TRUE(files.ready());
    ui.window("Preparing Seeds ...");
    brackets::SeedingGlobals g;
    ASSERT_TRUE(brackets::PrepareAutoSeed(app, g));
    std::vector<std::string> list;
    app.Seeds.clearBuffer();
    EXPECT_EQ(app.Seeds.set(records::SD_SEEDPOS), kf::Ok);
    while (app.Seeds.next() == kf::Ok) list.push_back(app.Seeds.rec.NAME.str());
    // Nobody has a bout left in this tournament: B2's 6-4 brought in leads, and D1's stale 3-0
    // no longer lifts him above the others' 5-5.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list.front(), "B2");
    EXPECT_EQ(record("D1"), "0-0");
    EXPECT_EQ(percentages().at("D1"), "50.0000");
}
