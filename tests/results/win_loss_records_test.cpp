// Won-lost records of this tournament recounted from the results: the worked tournament, a
// round robin, the caller's weight class and transaction, and a recount that cannot be stored.
#include "points_fixture.h"

using namespace results_test;

namespace {

class WinLoss : public PointsTest {
protected:
    bool recount(const results::WriteProbe& probe = {}) { return results::UpdateWinLossRecords(app, probe); }

    // Stored counts of every wrestler, for comparisons.
    std::vector<std::pair<long long, records::WrestlerLayout>> wrestlers()
    {
        core::FileUse use(app, app.wrestlers);
        std::vector<std::pair<long long, records::WrestlerLayout>> all;
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok) all.emplace_back(app.wrestlers.position(), app.wrestlers.rec);
        return all;
    }

    void setCounts(const std::string& name, int w1, int w2, int l1, int l2)
    {
        core::FileUse use(app, app.wrestlers);
        ASSERT_EQ(app.wrestlers.getAt(wrestlerAt.at(name)), kf::Ok);
        app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(w1);
        app.wrestlers.rec.WINLOSE(1, 2) = kf::Byte(w2);
        app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(l1);
        app.wrestlers.rec.WINLOSE(2, 2) = kf::Byte(l2);
        ASSERT_EQ(app.wrestlers.put(), kf::Ok);
    }
    std::string broughtIn(const std::string& name)
    {
        core::FileUse use(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.getAt(wrestlerAt.at(name)), kf::Ok);
        return std::to_string(app.wrestlers.rec.WINLOSE(1, 1)) + "-" + std::to_string(app.wrestlers.rec.WINLOSE(2, 1));
    }
};

const std::map<std::string, std::string> ExampleRecords = {{"A1", "1-1"}, {"A2", "1-2"}, {"B1", "2-1"}, {"B2", "0-2"},
                                                           {"C1", "2-2"}, {"C2", "1-1"}, {"D1", "3-0"}};

}  // namespace

TEST_F(WinLoss, TheWorkedTournamentsRecordsWithTheRecordsBroughtInUntouched)
{
    buildExample({{"112", "04:Round Robin"}});
    setCounts("A1", 12, 9, 3, 9);  // stale counts of this tournament go, those brought in stay
    wrestleExample();
    // The caller holds the other weight class, and Weights closed: it comes back as it was.
    {
        core::FileUse weights(app, app.Weights);
        app.Weights.rec.CLASS = "112";
        ASSERT_EQ(app.Weights.get(records::WT_WEIGHTKEY), kf::Ok);
    }
    const records::Weights held = app.Weights.rec;
    ASSERT_TRUE(recount());
    EXPECT_EQ(app.Weights.rec, held);
    EXPECT_FALSE(app.Weights.isOpen());
    for (const auto& [name, expected] : ExampleRecords) EXPECT_EQ(record(name), expected) << name;
    EXPECT_EQ(broughtIn("A1"), "12-3");
    EXPECT_EQ(ui.messages().size(), 1u);  // the start's confirmation
}

TEST_F(WinLoss, InARoundRobinOfEightAllItsBoutsCountAndItsPlaceSlotsDoNot)
{
    buildExample({{"112", "08:Round Robin"}});
    // The class's eight "Bye" records become R1..R8, and bout n pairs the n-th pair (i, j), i < j.
    std::vector<kf::Long> r;
    {
        core::FileUse use(app, app.wrestlers);
        EXPECT_EQ(app.wrestlers.set(), kf::Ok);
        while (app.wrestlers.next() == kf::Ok)
            if (app.wrestlers.rec.WEIGHT == "112") {
                app.wrestlers.rec.NAME = "R" + std::to_string(r.size() + 1);
                ASSERT_EQ(app.wrestlers.put(), kf::Ok);
                r.push_back(kf::Long(app.wrestlers.position()));
                wrestlerAt[app.wrestlers.rec.NAME.str()] = r.back();
            }
    }
    ASSERT_EQ(r.size(), 8u);
    int bout = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            ++bout;
            setSlot("112", bout, records::Side::Top, r[std::size_t(i)]);
            setSlot("112", bout, records::Side::Bottom, r[std::size_t(j)]);
            // The lower-numbered wrestler wins every bout.
            changeMatch("112", bout, [](records::Results& m) {
                m.WRESTLED = 1;
                m.WINNER = records::MatchWinner::Top;
                m.HOWENDED = records::HowEnded::Decision;
            });
        }
    EXPECT_EQ(bout, 28);
    // Place slots above the last bout, even ones that name a bout, count for nobody.
    {
        core::FileUse slots(app, app.xRef);
        int placed = 0;
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok)
            if (app.xRef.rec.WTCLASS == "112" && app.xRef.rec.MCH > 28) {
                app.xRef.rec.WRSNUM = r[7];
                app.xRef.rec.BIGMATCH = match("112", 1).BIGMATCH;
                ASSERT_EQ(app.xRef.put(), kf::Ok);
                ++placed;
            }
        EXPECT_GT(placed, 0);
    }
    ASSERT_TRUE(recount());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(record("R" + std::to_string(i)), std::to_string(8 - i) + "-" + std::to_string(i - 1)) << i;

    // A bout won by forfeit gives its loser no loss; a bye match counts for nobody.
    changeMatch("112", 1, [](records::Results& m) { m.HOWENDED = records::HowEnded::Forfeit; });  // R1 v R2
    changeMatch("112", 2, [](records::Results& m) { m.BYEMATCH = 1; });                           // R1 v R3
    ASSERT_TRUE(recount());
    EXPECT_EQ(record("R1"), "6-0");
    EXPECT_EQ(record("R2"), "6-0");
    EXPECT_EQ(record("R3"), "5-1");
}

TEST_F(WinLoss, AWrestlerInNoSlotEndsWithoutAWinOrALoss)
{
    buildExample();
    wrestleExample();
    setCounts("D1", 4, 7, 2, 5);
    // D1 taken off every slot, as a wrestler never placed in a bracket.
    {
        core::FileUse slots(app, app.xRef);
        EXPECT_EQ(app.xRef.set(), kf::Ok);
        while (app.xRef.next() == kf::Ok)
            if (app.xRef.rec.WRSNUM == wrestlerAt["D1"]) {
                app.xRef.rec.WRSNUM = 0;
                ASSERT_EQ(app.xRef.put(), kf::Ok);
            }
    }
    ASSERT_TRUE(recount());
    EXPECT_EQ(record("D1"), "0-0");
    EXPECT_EQ(broughtIn("D1"), "4-2");
    EXPECT_EQ(record("A1"), "1-1");
}

TEST_F(WinLoss, InsideTheCallersTransactionTheCallerCommitsOrRollsBack)
{
    buildExample();
    wrestleExample();
    const auto before = wrestlers();
    core::FileUse use(app, app.wrestlers);
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ASSERT_EQ(app.session.beginTransaction({&app.wrestlers}), kf::Ok);
        ASSERT_TRUE(recount());
        ASSERT_TRUE(app.session.inTransaction());
        if (commit)
            ASSERT_EQ(app.session.commit(), kf::Ok);
        else
            ASSERT_EQ(app.session.rollback(), kf::Ok);
        EXPECT_EQ(record("D1"), commit ? "3-0" : "0-0");
    }
    // In the caller's stream the same.
    setCounts("D1", 0, 9, 0, 9);
    ASSERT_EQ(app.wrestlers.stream(), kf::Ok);
    ASSERT_TRUE(recount());
    ASSERT_EQ(app.wrestlers.flush(), kf::Ok);
    EXPECT_EQ(record("D1"), "3-0");
    EXPECT_NE(wrestlers(), before);
}

TEST_F(WinLoss, ARecountThatCannotBeStoredIsReportedOnceAndStoresNothing)
{
    buildExample();
    wrestleExample();
    for (bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "the commit" : "the second write");
        const auto before = wrestlers();
        int writes = 0;
        const results::WriteProbe probe = [&](const kf::FileBase* file) {
            if (file == nullptr) return atCommit ? int(kf::Locked) : int(kf::Ok);
            return !atCommit && ++writes == 2 ? int(kf::AccessDenied) : int(kf::Ok);
        };
        const std::size_t shown = ui.messages().size();
        ui.message("Update Operation Error").answer(ui::Ok);
        EXPECT_FALSE(recount(probe));
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_NE(ui.messages().back().box.text.find("wrestlers"), std::string::npos) << ui.messages().back().box.text;
        EXPECT_FALSE(app.session.inTransaction());
        EXPECT_EQ(wrestlers(), before);
        EXPECT_EQ(app.wrestlers.useCount, 0);
        EXPECT_FALSE(app.wrestlers.isOpen());
    }
    ASSERT_TRUE(recount());
    for (const auto& [name, expected] : ExampleRecords) EXPECT_EQ(record(name), expected) << name;
}
