// Record positions: the first is 2, never reused, the slot markers never handed out, and
// stable through a pack.
#include "item_file.h"

#include <sqlite3.h>

using namespace testing_support;

// Adds, erases, reopens and packs an Items file and compares each position an add returns with an
// exact number. Those numbers hold only if the fixture starts every test with an empty, open file.
// erase() takes out the current record, so a getAt() goes before each one.
TEST_F(ItemFileTest, PositionsStartAtTwoAndAreNeverReused)
{
    kf::FileBase::Position first = add(makeItem("A", "a"));
    kf::FileBase::Position second = add(makeItem("B", "b"));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    ASSERT_EQ(file.getAt(second), kf::Ok);
    ASSERT_EQ(file.erase(), kf::Ok);
    // Position 3 was the highest, so counting on from the last stored record would give 3 again.
    EXPECT_EQ(add(makeItem("C", "c")), 4);

    // Reopening does not reuse a deleted position either.
    ASSERT_EQ(file.getAt(4), kf::Ok);
    ASSERT_EQ(file.erase(), kf::Ok);
    ASSERT_EQ(file.close(), kf::Ok);
    ASSERT_EQ(file.open(), kf::Ok);
    EXPECT_EQ(add(makeItem("D", "d")), 5);
}

TEST_F(ItemFileTest, PositionsSkipTheTwoSlotMarkers)
{
    ASSERT_EQ(file.close(), kf::Ok);
    {
        // Bring the file close to the markers without adding 32,000 records.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((temp / "items.TPS").c_str(), &db), SQLITE_OK);
        // _next.pos is the position the next add takes, so the first add below returns 32764
        // itself.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE _next SET pos = 32764", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(file.open(), kf::Ok);
    EXPECT_EQ(add(makeItem("A", "a")), 32764);
    EXPECT_EQ(add(makeItem("B", "b")), 32765);
    // 32766 and 32767 are passed over.
    EXPECT_EQ(add(makeItem("C", "c")), 32768);
    EXPECT_EQ(add(makeItem("D", "d")), 32769);
}

TEST_F(ItemFileTest, PackKeepsPositionsAndKeys)
{
    std::vector<kf::FileBase::Position> kept;
    for (int i = 0; i < 50; ++i) {
        kf::FileBase::Position p = add(makeItem("K" + std::to_string(i), "n"));
        // Erases i = 0, 3, ... 48, which is 17 of the 50, and leaves 33.
        if (i % 3 == 0) {
            ASSERT_EQ(file.getAt(p), kf::Ok);
            ASSERT_EQ(file.erase(), kf::Ok);
        } else {
            kept.push_back(p);
        }
    }
    ASSERT_EQ(file.pack(), kf::Ok);
    for (kf::FileBase::Position p : kept) {
        ASSERT_EQ(file.getAt(p), kf::Ok);
        EXPECT_EQ(file.position(), p);
    }
    EXPECT_EQ(file.records(ITM_CODEKEY), (long long)kept.size());
    // The loop took 2 to 51, and the pack does not set the count back.
    EXPECT_EQ(add(makeItem("new", "n")), 52);
}
