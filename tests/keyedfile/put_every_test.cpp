// Rewriting at once every record of a key range: the same records as a walk from the buffer's
// key values, only those that differ, and whole or not at all.
#include "item_file.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace testing_support;

namespace {

class PutEveryTest : public ItemFileTest {
protected:
    void SetUp() override
    {
        ItemFileTest::SetUp();
        // ITM:GROUPKEY is GROUPNUM, then PCT descending; group 0 with PCT 0 is not in it.
        for (auto [code, name, group, pct] : {std::tuple{"a", "Ann", 1, 0.5},
                                              {"b", "Bob", 2, 0.9},
                                              {"c", "bob", 2, 0.5},
                                              {"d", "Cid", 2, 0.5},
                                              {"e", "Dee", 2, 0.1},
                                              {"f", "Eve", 3, 0.7},
                                              {"g", "Fay", 0, 0.0}})
            add(makeItem(code, name, short(group), pct));
    }

    // Each record's code with its FLAG and BIG, in record order.
    std::map<std::string, std::pair<int, long>> flags()
    {
        std::map<std::string, std::pair<int, long>> all;
        EXPECT_EQ(file.set(), kf::Ok);
        while (file.next() == kf::Ok) all[file.rec.CODE.str()] = {file.rec.FLAG, long(file.rec.BIG)};
        return all;
    }

    // The codes a walk from (group, pct) reads while its first `shared` components hold.
    std::vector<std::string> walked(short group, double pct, std::size_t shared)
    {
        file.clearBuffer();
        file.rec.GROUPNUM = group;
        file.rec.PCT.set(pct);
        EXPECT_EQ(file.setFrom(ITM_GROUPKEY), kf::Ok);
        std::vector<std::string> codes;
        while (file.next() == kf::Ok) {
            if (shared >= 1 && file.rec.GROUPNUM != group) break;
            if (shared >= 2 && file.rec.PCT.toDouble() != pct) break;
            codes.push_back(file.rec.CODE.str());
        }
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    int putFlags(short group, double pct, std::size_t shared)
    {
        file.clearBuffer();
        file.rec.GROUPNUM = group;
        file.rec.PCT.set(pct);
        file.rec.FLAG = 9;
        file.rec.BIG = 77;
        return file.putEvery(ITM_GROUPKEY, shared, {"FLAG", "BIG"});
    }
};

}  // namespace

TEST_F(PutEveryTest, RewritesWhatAWalkFromTheValuesReadsWhileTheSharedComponentsHold)
{
    struct Case {
        short group;
        double pct;
        std::size_t shared;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases{
        {2, 0.5, 2, {"c", "d"}},       // every component held: the equal records only
        {2, 0.5, 1, {"c", "d", "e"}},  // the group, from 0.5 on down (descending)
        {2, 0.95, 1, {"b", "c", "d", "e"}},
        {2, 0.5, 0, {"c", "d", "e", "f"}},  // nothing held: on to the end of the key
        {1, 0.4, 1, {}},                    // nothing there
        {0, 0.0, 1, {}},                    // the record outside the optional key is never met
    };
    const auto before = flags();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.pct << " shared " << c.shared);
        ASSERT_EQ(walked(c.group, c.pct, c.shared), c.codes);
        ASSERT_EQ(session.beginTransaction({&file}), kf::Ok);
        ASSERT_EQ(putFlags(c.group, c.pct, c.shared), kf::Ok) << session.error().text;
        std::vector<std::string> rewritten;
        for (const auto& [code, values] : flags()) {
            if (values == std::pair{9, 77L})
                rewritten.push_back(code);
            else
                EXPECT_EQ(values, before.at(code)) << code;
        }
        EXPECT_EQ(rewritten, c.codes);
        ASSERT_EQ(session.rollback(), kf::Ok);
        EXPECT_EQ(flags(), before);
    }
}

TEST_F(PutEveryTest, NamesGroupsComparesWithoutCaseOnANoCaseKeyAndLeavesRecordsThatHoldTheValues)
{
    file.clearBuffer();
    file.rec.NAME = "BOB";
    file.rec.PCT.set(0.25);  // SCORING: GROUPNUM, PCT and FLAG
    file.rec.GROUPNUM = 5;
    const unsigned long long changes = file.changeCount();
    ASSERT_EQ(file.putEvery(ITM_NAMEKEY, 1, {"SCORING"}), kf::Ok) << session.error().text;
    EXPECT_EQ(file.changeCount(), changes + 2);
    EXPECT_EQ(file.put(), kf::NoRecord);  // no current record

    std::vector<std::string> moved;
    file.clearBuffer();
    file.rec.GROUPNUM = 5;
    file.rec.PCT.set(1);  // PCT runs downwards
    ASSERT_EQ(file.setFrom(ITM_GROUPKEY), kf::Ok);
    while (file.next() == kf::Ok && file.rec.GROUPNUM == 5) {
        moved.push_back(file.rec.NAME.str());
        EXPECT_EQ(file.rec.PCT.toDouble(), 0.25);
        EXPECT_EQ(file.rec.FLAG, 0);
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"Bob", "bob"}));

    // Again: both hold the values already, so nothing is rewritten.
    file.clearBuffer();
    file.rec.NAME = "bob";
    file.rec.PCT.set(0.25);
    file.rec.GROUPNUM = 5;
    ASSERT_EQ(file.putEvery(ITM_NAMEKEY, 1, {"SCORING"}), kf::Ok);
    EXPECT_EQ(file.changeCount(), changes + 2);
}

TEST_F(PutEveryTest, RefusesWhatItCannotDoAndChangesNothing)
{
    const auto before = flags();
    file.clearBuffer();
    EXPECT_EQ(file.putEvery(ITM_GROUPKEY, 1, {"FLAG", "NOPE"}), kf::NotFound);
    EXPECT_EQ(session.error().text, "The field NOPE does not belong to Items");
    EXPECT_EQ(file.putEvery(ITM_GROUPKEY, 3, {"FLAG"}), kf::NotFound);
    const kf::KeyDecl other{"OTH:KEY", {{"CODE"}}, kf::Dup};
    EXPECT_EQ(file.putEvery(other, 0, {"FLAG"}), kf::NotFound);
    EXPECT_EQ(flags(), before);

    ASSERT_EQ(file.close(), kf::Ok);
    EXPECT_EQ(file.putEvery(ITM_GROUPKEY, 0, {"FLAG"}), kf::NotOpen);
    ASSERT_EQ(file.open(kf::ReadOnly | kf::DenyNone), kf::Ok);
    EXPECT_EQ(putFlags(0, 0, 0), kf::AccessDenied);
    EXPECT_EQ(flags(), before);
}

// Giving group 2's records one code breaks the unique code key at the second record, after the
// first was rewritten: nothing of it stays, outside a transaction and inside one, whose commit
// then refuses and rolls back what it held.
TEST_F(PutEveryTest, AFailurePartWayLeavesNothingOfItOrOfItsTransaction)
{
    const auto before = flags();
    auto sameCode = [&] {
        file.clearBuffer();
        file.rec.GROUPNUM = 2;
        file.rec.PCT.set(1);
        file.rec.CODE = "zz";
        return file.putEvery(ITM_GROUPKEY, 1, {"CODE"});
    };
    EXPECT_EQ(sameCode(), kf::DupKey);
    EXPECT_EQ(session.error().keyName, "ITM:CODEKEY");
    EXPECT_EQ(flags(), before);

    ASSERT_EQ(session.beginTransaction({&file}), kf::Ok);
    ASSERT_EQ(putFlags(3, 1.0, 1), kf::Ok);  // f
    EXPECT_EQ(sameCode(), kf::DupKey);
    EXPECT_EQ(session.commit(), kf::DupKey);
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(flags(), before);

    // The next transaction commits as usual.
    ASSERT_EQ(session.beginTransaction({&file}), kf::Ok);
    ASSERT_EQ(putFlags(3, 1.0, 1), kf::Ok);
    ASSERT_EQ(session.commit(), kf::Ok);
    EXPECT_EQ(flags().at("f"), (std::pair{9, 77L}));
}
