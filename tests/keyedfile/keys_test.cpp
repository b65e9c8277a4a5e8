// Which records a key holds and in what order.
#include "item_file.h"

#include <sqlite3.h>

using namespace testing_support;

TEST_F(ItemFileTest, KeysHoldAndOrderRecordsAsDeclared)
{
    add(makeItem("b2", "Smith", 2, 0.500, 1));
    add(makeItem("", "", 0, 0, 0));           // blank everywhere: out of every optional key
    add(makeItem("A1", "jones", 1, 0.250, 0));
    add(makeItem("c3", "SMITH", 2, 0.750, 1));
    add(makeItem("d4", "Adams", 1, 0.250, 0));

    struct Case {
        const kf::KeyDecl* key;
        std::vector<std::string> forward;
    };
    const Case cases[] = {
        {&ITM_CODEKEY, {"A1", "b2", "c3", "d4"}},       // case-insensitive order, blank left out
        {&ITM_NAMEKEY, {"d4", "A1", "b2", "c3"}},       // "Smith"/"SMITH" equal: record order
        {&ITM_GROUPKEY, {"A1", "d4", "c3", "b2"}},      // group up, percentage down, ties by record
        {&ITM_FLAGKEY, {"b2", "c3"}},                   // zero flags left out (like a queue key)
        {&ITM_PCTKEY, {"c3", "b2", "A1", "d4", ""}},    // not optional: zero kept, last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key->name);
        EXPECT_EQ(walkCodes(*c.key), c.forward);
        std::vector<std::string> backward(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(walkCodes(*c.key, true), backward);
        EXPECT_EQ(file.records(*c.key), (long long)c.forward.size());
    }
    EXPECT_EQ(file.records(), 5);
}

TEST_F(ItemFileTest, UniqueKeyRefusesADuplicateInAnyCaseAndNamesTheKey)
{
    add(makeItem("CEN", "Central"));
    file.rec = makeItem("cen", "Other");
    EXPECT_EQ(file.add(), kf::DupKey);
    EXPECT_EQ(session.error().keyName, "ITM:CODEKEY");
    EXPECT_NE(session.error().text.find("ITM:CODEKEY"), std::string::npos);
    EXPECT_EQ(file.records(), 1);

    // Blank values of an optional unique key are not duplicates of each other.
    add(makeItem("", "one"));
    add(makeItem("", "two"));

    // A put that would collide is refused as well, and the stored record stays.
    kf::FileBase::Position p = add(makeItem("EAS", "East"));
    ASSERT_EQ(file.getAt(p), kf::Ok);
    file.rec.CODE = "Cen ";
    EXPECT_EQ(file.put(), kf::DupKey);
    ASSERT_EQ(file.getAt(p), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "EAS");
}

TEST_F(ItemFileTest, OnlyAUniqueKeyRefusesAsADuplicateOtherRefusalsSayWhatRefused)
{
    kf::FileBase::Position first = add(makeItem("A1", "first"));
    auto onFile = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.name().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    struct Case {
        const char* what;
        const char* damage;  // run on the file before the write
        bool put;            // a put of the first record, else an add
        int code;
        const char* text;    // in the error's text (40) or SQLite's (90)
    };
    const Case cases[] = {
        {"unique key", "", false, kf::DupKey, "ITM:CODEKEY"},
        {"trigger on add", "CREATE TRIGGER t BEFORE INSERT ON Items BEGIN SELECT RAISE(ABORT, 'no adds here'); END",
         false, kf::FileSystem, "no adds here"},
        {"trigger on put", "CREATE TRIGGER t BEFORE UPDATE ON Items BEGIN SELECT RAISE(ABORT, 'no puts here'); END",
         true, kf::FileSystem, "no puts here"},
        {"next position taken", "UPDATE _next SET pos = 2", false, kf::FileSystem, "_pos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.damage) onFile(c.damage);
        if (c.put) {
            ASSERT_EQ(file.getAt(first), kf::Ok);
            file.rec.NAME = "changed";
            EXPECT_EQ(file.put(), c.code);
        } else {
            file.rec = makeItem(std::string(c.what) == "unique key" ? "a1" : "B" + std::to_string(c.code), "second");
            EXPECT_EQ(file.add(), c.code);
        }
        const kf::Error& e = session.error();
        EXPECT_NE((c.code == kf::DupKey ? e.text : e.fileText).find(c.text), std::string::npos) << e.text << e.fileText;
        EXPECT_EQ(e.keyName, c.code == kf::DupKey ? "ITM:CODEKEY" : "");
        EXPECT_EQ(file.records(), 1);
        onFile("DROP TRIGGER IF EXISTS t");
    }
}

TEST_F(ItemFileTest, GetByKeyMatchesExactlyWithoutCaseOrTrailingBlanks)
{
    add(makeItem("X1", "Brown", 3, 0.5));
    kf::FileBase::Position second = add(makeItem("X2", "brown", 3, 0.5));
    add(makeItem("X3", "Green", 3, 0.5));

    file.clearBuffer();
    file.rec.NAME = "BROWN   ";
    ASSERT_EQ(file.get(ITM_NAMEKEY), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "X1");  // the first duplicate in record order

    file.clearBuffer();
    file.rec.GROUPNUM = 3;
    file.rec.PCT.set(0.5);
    ASSERT_EQ(file.get(ITM_GROUPKEY), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "X1");

    file.clearBuffer();
    file.rec.NAME = "Brow";
    EXPECT_EQ(file.get(ITM_NAMEKEY), kf::NotFound);

    file.clearBuffer();  // all blank: an optional key holds no such record
    EXPECT_EQ(file.get(ITM_CODEKEY), kf::NotFound);

    ASSERT_EQ(file.getAt(second), kf::Ok);
    EXPECT_EQ(file.rec.CODE, "X2");
    EXPECT_EQ(file.getAt(9999), kf::NotFound);
}

TEST_F(ItemFileTest, AFlagSetAndPutMakesTheRecordAppearInItsOptionalKey)
{
    kf::FileBase::Position p = add(makeItem("M1", "Match", 1, 0, 0));
    EXPECT_EQ(file.records(ITM_FLAGKEY), 0);
    ASSERT_EQ(file.getAt(p), kf::Ok);
    file.rec.FLAG = 1;
    ASSERT_EQ(file.put(), kf::Ok);
    EXPECT_EQ(file.records(ITM_FLAGKEY), 1);
    EXPECT_EQ(walkCodes(ITM_FLAGKEY), std::vector<std::string>{"M1"});
}
