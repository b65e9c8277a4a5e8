// Every get and walk on a key of every file, and every rewrite of a key range, reads through that
// key's index alone, and a count through an index: no scan of the table, no temporary sort.
// Checked on the statements the layer runs, against the files it creates.
#include "record_files.h"
#include "temp_folder.h"

#include "keyedfile/keyedfile.h"
#include "keyedfile/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::vector<std::string> planOf(sqlite3* db, const std::string& sql)
{
    std::vector<std::string> details;
    sqlite3_stmt* s = nullptr;
    std::string explain = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, explain.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
        return details;
    }
    while (sqlite3_step(s) == SQLITE_ROW) details.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
    return details;
}

// The plan reads through `index` and nothing else (through some index, when index is empty:
// a count may take any index that holds the key's records).
void expectIndexAlone(sqlite3* db, const std::string& sql, const std::string& index, const std::string& what)
{
    std::vector<std::string> plan = planOf(db, sql);
    std::string shown;
    for (const std::string& d : plan) shown += "\n  " + d;
    bool throughIndex = false;
    for (const std::string& d : plan) {
        EXPECT_EQ(d.find("TEMP B-TREE"), std::string::npos) << what << shown;
        bool readsTable = d.rfind("SCAN ", 0) == 0 || d.rfind("SEARCH ", 0) == 0;
        if (!readsTable) continue;
        bool viaIndex = (index.empty() && d.find(" INDEX ") != std::string::npos) ||
                        d.find("USING INDEX " + index + " ") != std::string::npos ||
                        d.find("USING COVERING INDEX " + index) != std::string::npos ||
                        d.ends_with("USING INDEX " + index);
        EXPECT_TRUE(viaIndex) << what << shown;
        throughIndex = throughIndex || viaIndex;
    }
    EXPECT_TRUE(throughIndex) << what << shown;
}

// The plan of a walk's piece seeks in its index to where the piece starts: a search on every
// component the piece holds equal, then one range (on the next component or on the record
// position), never a scan from the start of the index or of the place's group of equal values.
void expectSeekTo(sqlite3* db, const std::string& sql, int equal, bool range, const std::string& what)
{
    std::vector<std::string> plan = planOf(db, sql);
    std::string shown;
    for (const std::string& d : plan) shown += "\n  " + d;
    ASSERT_EQ(plan.size(), 1u) << what << shown;
    const std::string& d = plan.front();
    ASSERT_EQ(d.rfind("SEARCH ", 0), 0u) << what << shown;
    const std::string terms = d.substr(d.find('(') + 1);
    int equals = 0, ranges = 0;
    for (std::size_t at = 0; (at = terms.find('?', at)) != std::string::npos; ++at) {
        const char before = terms[at - 1], earlier = at >= 2 ? terms[at - 2] : ' ';
        if (before == '=' && earlier != '<' && earlier != '>') ++equals;
        else ++ranges;
    }
    EXPECT_EQ(equals, equal) << what << shown;
    EXPECT_EQ(ranges, range ? 1 : 0) << what << shown;
}

}  // namespace

TEST(KeyPlans, EveryGetAndWalkOnAKeyUsesItsIndexAndNoTemporarySort)
{
    TempFolder folder;
    int checkedKeys = 0;
    records_test::ForEachRecordFile([&]<class R>(const kf::FileDecl& decl) {
        kf::Session session;
        kf::KeyedFile<R> file(session, decl);
        file.setName(folder / (decl.prefix + ".TPS"));
        ASSERT_EQ(file.create(), kf::Ok) << session.error().text;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.name().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const kf::Layout& layout = kf::layoutOf<R>();
        const std::string table = kf::schema::quote("main") + "." + kf::schema::quote(decl.label);
        for (const kf::KeyDecl* key : decl.keys) {
            const std::string index = kf::schema::indexName(*key);
            expectIndexAlone(db, kf::schema::getStatement(table, layout, *key), index, key->name + " get");
            expectIndexAlone(db, kf::schema::countStatement(table, layout, *key), "", key->name + " count");
            const int parts = int(key->parts.size());
            for (kf::WalkState from : {kf::Unpositioned, kf::AtValues, kf::AfterRecord, kf::AtRecord})
                for (bool backward : {false, true})
                    for (int piece = 0; piece < kf::schema::walkPieces(key, from); ++piece) {
                        const std::string sql = kf::schema::walkStatement(table, layout, key, from, backward, piece);
                        const std::string what = key->name + " walk from " + std::to_string(int(from)) +
                                                 (backward ? " backward" : " forward") + ", piece " +
                                                 std::to_string(piece);
                        expectIndexAlone(db, sql, index, what);
                        if (from != kf::Unpositioned)
                            expectSeekTo(db, sql, parts - piece, piece > 0 || from != kf::AtValues, what);
                    }
            // A rewrite of a key range runs piece by piece as the walk from key values does, each
            // piece a seek (in whichever index leads with the piece's components: order does not
            // matter there).
            std::vector<bool> others(layout.columns.size(), true);
            for (const kf::KeyPart& part : key->parts) others[std::size_t(layout.columnIndex(part.field))] = false;
            for (int piece = 0; piece <= parts; ++piece) {
                const std::string sql = kf::schema::putEveryStatement(table, layout, *key, piece, others);
                const std::string what = key->name + " putEvery, piece " + std::to_string(piece);
                expectIndexAlone(db, sql, "", what);
                expectSeekTo(db, sql, parts - piece, piece > 0, what);
            }
            ++checkedKeys;
        }
        sqlite3_close(db);
    });
    EXPECT_GE(checkedKeys, 30);
}
