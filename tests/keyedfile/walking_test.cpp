// Walking a key: ranges, directions, and writes during a walk.
#include "item_file.h"

#include <algorithm>

using namespace testing_support;

namespace {

class WalkTest : public ItemFileTest {
protected:
    void SetUp() override
    {
        ItemFileTest::SetUp();
        // Names in key order: Ann, Bob, Bob, Cid, Dee, Eve
        for (auto [code, name] : {std::pair{"1", "Dee"}, {"2", "Bob"}, {"3", "Ann"}, {"4", "Eve"}, {"5", "bob"}, {"6", "Cid"}})
            add(makeItem(code, name));
    }
};

}  // namespace

TEST_F(WalkTest, SetFromValueWalksARangeForwardAndBackward)
{
    file.clearBuffer();
    file.rec.NAME = "bob";
    ASSERT_EQ(file.setFrom(ITM_NAMEKEY), kf::Ok);
    std::vector<std::string> range;
    while (file.next() == kf::Ok && kf::equalsNoCase(file.rec.NAME.view(), "Bob")) range.push_back(file.rec.CODE.str());
    EXPECT_EQ(range, (std::vector<std::string>{"2", "5"}));

    // Backward from a value: the records at or before it.
    file.clearBuffer();
    file.rec.NAME = "Bz";
    ASSERT_EQ(file.setFrom(ITM_NAMEKEY), kf::Ok);
    std::vector<std::string> back;
    while (file.previous() == kf::Ok) back.push_back(file.rec.CODE.str());
    EXPECT_EQ(back, (std::vector<std::string>{"5", "2", "3"}));
}

TEST_F(WalkTest, DirectionChangesContinueFromTheCurrentRecord)
{
    ASSERT_EQ(file.set(ITM_NAMEKEY), kf::Ok);
    ASSERT_EQ(file.next(), kf::Ok);  // Ann
    ASSERT_EQ(file.next(), kf::Ok);  // Bob (2)
    ASSERT_EQ(file.next(), kf::Ok);  // bob (5)
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "2");
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "5");

    // At the end, next keeps failing and previous steps back from the last record read.
    while (file.next() == kf::Ok) {}
    EXPECT_EQ(file.next(), kf::NoRecord);
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.NAME, "Dee");
}

TEST_F(WalkTest, PutsAndDeletesDuringAWalkNeitherSkipNorRepeat)
{
    // Rewrite every record as it is read (the key value changes too) and delete one.
    ASSERT_EQ(file.set(ITM_NAMEKEY), kf::Ok);
    std::vector<std::string> seen;
    while (file.next() == kf::Ok) {
        seen.push_back(file.rec.CODE.str());
        if (file.rec.CODE == "6") {
            ASSERT_EQ(file.erase(), kf::Ok);
            continue;
        }
        file.rec.NAME = "Zed " + file.rec.CODE.str();  // moves the record to the end of the key
        ASSERT_EQ(file.put(), kf::Ok);
    }
    // Each original record once; moved records are met again at the end of the key, which is
    // why cascades that rewrite their own key collect first.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"3", "2", "5", "6", "1", "4"}));
    EXPECT_EQ(file.records(), 5);
}

TEST_F(WalkTest, AFlagPutDuringAWalkOfAnotherKeyKeepsThePlace)
{
    ASSERT_EQ(file.set(ITM_NAMEKEY), kf::Ok);
    std::vector<std::string> seen;
    while (file.next() == kf::Ok) {
        seen.push_back(file.rec.CODE.str());
        file.rec.FLAG = 1;
        ASSERT_EQ(file.put(), kf::Ok);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "5", "6", "1", "4"}));
    EXPECT_EQ(file.records(ITM_FLAGKEY), 6);
}

TEST_F(WalkTest, SetAtARecordAndSavedPlacesSurviveNestedReads)
{
    file.clearBuffer();
    file.rec.CODE = "5";
    ASSERT_EQ(file.get(ITM_CODEKEY), kf::Ok);
    kf::FileBase::Position bob5 = file.position();

    ASSERT_EQ(file.setAt(ITM_NAMEKEY, bob5), kf::Ok);
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "5");
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "6");

    kf::Place place = file.savePlace();
    Item saved = file.rec;
    file.clearBuffer();
    file.rec.CODE = "1";
    ASSERT_EQ(file.get(ITM_CODEKEY), kf::Ok);  // a nested read moves the place ...
    file.restorePlace(place);                   // ... and restoring brings it back
    file.rec = saved;
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.NAME, "Dee");
    EXPECT_EQ(file.setAt(ITM_NAMEKEY, 9999), kf::NotFound);
}

TEST_F(WalkTest, RecordOrderWalksByPosition)
{
    ASSERT_EQ(file.set(), kf::Ok);
    std::vector<std::string> codes;
    while (file.next() == kf::Ok) codes.push_back(file.rec.CODE.str());
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    ASSERT_EQ(file.set(), kf::Ok);
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "6");
}

// A record-order walk placed at a position starts there, both ways, and a position whose record
// was deleted still places it: the walk goes on with its neighbours.
TEST_F(WalkTest, RecordOrderPlacedAtAPositionWalksFromThere)
{
    std::vector<kf::FileBase::Position> at;
    ASSERT_EQ(file.set(), kf::Ok);
    while (file.next() == kf::Ok) at.push_back(file.position());
    ASSERT_EQ(at.size(), 6u);

    ASSERT_EQ(file.setAt(at[2]), kf::Ok);
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "3");
    ASSERT_EQ(file.setAt(at[2]), kf::Ok);
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "3");
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "2");

    ASSERT_EQ(file.getAt(at[3]), kf::Ok);
    ASSERT_EQ(file.erase(), kf::Ok);
    ASSERT_EQ(file.setAt(at[3]), kf::Ok);
    ASSERT_EQ(file.next(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "5");
    ASSERT_EQ(file.setAt(at[3]), kf::Ok);
    ASSERT_EQ(file.previous(), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "3");
}

// A key of two components, the second descending, with duplicates: from every place (at values,
// at a record), both ways, a walk meets the records in key order, each once, whether it runs on,
// seeks again after every read (as it does after a put outside a transaction), or steps on over
// a put inside one (which leaves the walk's key as it was), or seeks again after a put there
// that rewrites the key with the same values.
using WalkPieces = ItemFileTest;

TEST_F(WalkPieces, EveryPlaceOfATwoPartKeyWalksInKeyOrderWithOrWithoutASeekPerRead)
{
    struct Row {
        short group;
        double pct;
        kf::FileBase::Position at;
    };
    std::vector<Row> rows;
    int code = 0;
    for (short group : {3, 1, 2})
        for (double pct : {0.25, 0.5, 0.25, 0.75, 0.5}) {
            file.clearBuffer();
            file.rec = makeItem(std::to_string(++code), "n", group, pct);
            ASSERT_EQ(file.add(), kf::Ok);
            rows.push_back({group, pct, file.position()});
        }
    // Key order: group up, percentage down, record position up.
    std::vector<Row> order = rows;
    std::sort(order.begin(), order.end(), [](const Row& a, const Row& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.pct != b.pct) return a.pct > b.pct;
        return a.at < b.at;
    });
    enum Puts { None, Outside, Inside, InsideOnTheKey };
    auto walk = [&](bool forward, Puts puts) {
        std::vector<kf::FileBase::Position> met;
        if (puts >= Inside && session.beginTransaction({&file}) != kf::Ok) ADD_FAILURE() << session.error().text;
        while ((forward ? file.next() : file.previous()) == kf::Ok) {
            met.push_back(file.position());
            file.rec.BIG = file.rec.BIG + 1;
            // The same group, written otherwise: the key's column is set, with what it held.
            if (puts == InsideOnTheKey) file.rec.GROUPNUM = short(file.rec.GROUPNUM + 10);
            if (puts != None && file.put() != kf::Ok) ADD_FAILURE() << session.error().text;
            if (puts == InsideOnTheKey) {
                file.rec.GROUPNUM = short(file.rec.GROUPNUM - 10);
                if (file.put() != kf::Ok) ADD_FAILURE() << session.error().text;
            }
        }
        if (puts >= Inside && session.commit() != kf::Ok) ADD_FAILURE() << session.error().text;
        return met;
    };
    auto positions = [](auto from, auto to) {
        std::vector<kf::FileBase::Position> p;
        for (auto i = from; i != to; ++i) p.push_back(i->at);
        return p;
    };
    for (Puts seekEachRead : {None, Outside, Inside, InsideOnTheKey}) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Row& place = order[i];
            const std::string what = "group " + std::to_string(place.group) + " pct " + std::to_string(place.pct) +
                                     ", puts " + std::to_string(int(seekEachRead));
            // At a record: from it on, or from it back.
            ASSERT_EQ(file.setAt(ITM_GROUPKEY, place.at), kf::Ok);
            EXPECT_EQ(walk(true, seekEachRead), positions(order.begin() + long(i), order.end())) << what;
            ASSERT_EQ(file.setAt(ITM_GROUPKEY, place.at), kf::Ok);
            EXPECT_EQ(walk(false, seekEachRead), positions(order.rbegin() + long(order.size() - i - 1), order.rend()))
                << what;
            // At its values: forward from the first record that holds them, backward from the last.
            auto first = std::find_if(order.begin(), order.end(),
                                      [&](const Row& r) { return r.group == place.group && r.pct == place.pct; });
            auto last = std::find_if(order.rbegin(), order.rend(),
                                     [&](const Row& r) { return r.group == place.group && r.pct == place.pct; });
            file.clearBuffer();
            file.rec.GROUPNUM = place.group;
            file.rec.PCT.set(place.pct);
            ASSERT_EQ(file.setFrom(ITM_GROUPKEY), kf::Ok);
            EXPECT_EQ(walk(true, seekEachRead), positions(first, order.end())) << what;
            file.clearBuffer();
            file.rec.GROUPNUM = place.group;
            file.rec.PCT.set(place.pct);
            ASSERT_EQ(file.setFrom(ITM_GROUPKEY), kf::Ok);
            EXPECT_EQ(walk(false, seekEachRead), positions(last, order.rend())) << what;
        }
    }
}
