// Field values survive storage exactly: text, numbers, decimals, arrays and memos.
#include "item_file.h"

using namespace testing_support;

// Stores a record with awkward values in its fields and compares it whole with what is read back,
// then tries clearing and copying a group on plain records, with no file involved.
TEST_F(ItemFileTest, EveryKindOfFieldRoundTrips)
{
    Item in = makeItem("Zoë", "Ünïcode name", -3, 0.6667, 255);
    in.GRID(1, 1) = -32768;
    in.GRID(3, 2) = 32767;
    in.TAGS(2) = "ab   ";
    in.AMOUNTS(1).set(-12345.67);
    in.BIG = -2147483647;
    in.NOTES = "line one\nline two   ";
    kf::FileBase::Position p = add(in);

    // The buffer is emptied first so that the match below can come from the stored record alone.
    file.clearBuffer();
    EXPECT_EQ(file.rec, Item{});
    ASSERT_EQ(file.getAt(p), kf::Ok);
    EXPECT_EQ(file.rec, in);
    EXPECT_EQ(file.rec.GRID(3, 2), 32767);
    EXPECT_EQ(file.rec.AMOUNTS(1).text(), "-12345.67");
    EXPECT_EQ(file.rec.NOTES.str(), "line one\nline two   ");
}

TEST_F(ItemFileTest, ClearingAGroupTouchesOnlyItsFields)
{
    Item a = makeItem("A", "name", 4, 0.5, 1);
    ASSERT_TRUE(kf::clearGroup(a, "SCORING"));
    EXPECT_EQ(a.GROUPNUM, 0);
    EXPECT_TRUE(a.PCT.isZero());
    EXPECT_EQ(a.FLAG, 0);
    EXPECT_EQ(a.NAME, "name");
    Item b = makeItem("B", "other", 7, 0.25, 1);
    ASSERT_TRUE(kf::copyGroup(a, b, "SCORING"));
    EXPECT_EQ(a.GROUPNUM, 7);
    // CODE lies outside SCORING, so the copy leaves it.
    EXPECT_EQ(a.CODE, "A");
    EXPECT_FALSE(kf::clearGroup(a, "NOSUCH"));
}
