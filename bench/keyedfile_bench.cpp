// The keyed-file layer against hand-written SQLite statements doing the same work on the same
// table and indexes: adds in stream mode, gets by key, a key-order walk, and single puts.
// Prints each time and the ratio layer / raw. Not run by the tests.
//
//     build/bench/keyedfile_bench [records]
#include "keyedfile/keyedfile.h"
#include "core/records/team_layout.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using records::TeamLayout;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TeamLayout team(int i)
{
    TeamLayout t;
    char abbrv[16];
    std::snprintf(abbrv, sizeof abbrv, "T%05d", i);
    t.NAME = "Team number " + std::to_string(i);
    t.ABBRV = abbrv;
    t.CITY = "Springfield";
    t.STATE = "IL";
    t.HEADCOACH = "Coach " + std::to_string(i % 97);
    t.ASSTCOACH(1) = "Assistant";
    t.SCORE.set((i % 500) * 0.5);
    t.PLACEWINNERS(1) = short(i % 7);
    t.COMMENT = "A short comment";
    return t;
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// ---- the raw side: what one would write by hand for this table ---------------------------

const char* rawColumns =
    "NAME, ABBRV, CITY, STATE, NICKNAME, COLORS, PRINCIPAL, SUPERINTENDENT, ENROLLMENT, HEADCOACH, ASSTCOACH, "
    "TEAMPICFILENAME, COACHPICFILENAME, SCORE, DEDUCTPTS, ADJUSTPTS, TMWARNING, HASNONSCORER, PLACEWINNERS, COMMENT";

void bindRaw(sqlite3_stmt* s, const TeamLayout& t, std::string& blobA, std::string& blobP)
{
    auto text = [&](int i, const std::string& v) { sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_STATIC); };
    text(1, t.NAME.str());
    text(2, t.ABBRV.str());
    text(3, t.CITY.str());
    text(4, t.STATE.str());
    text(5, t.NICKNAME.str());
    text(6, t.COLORS.str());
    text(7, t.PRINCIPAL.str());
    text(8, t.SUPERINTENDENT.str());
    sqlite3_bind_int(s, 9, t.ENROLLMENT);
    text(10, t.HEADCOACH.str());
    blobA.clear();
    for (const auto& a : t.ASSTCOACH) {
        blobA.push_back(char(a.str().size() & 0xFF));
        blobA.push_back(char(a.str().size() >> 8));
        blobA += a.str();
    }
    sqlite3_bind_blob(s, 11, blobA.data(), int(blobA.size()), SQLITE_STATIC);
    text(12, t.TEAMPICFILENAME.str());
    text(13, t.COACHPICFILENAME.str());
    sqlite3_bind_double(s, 14, t.SCORE.toDouble());
    sqlite3_bind_double(s, 15, t.DEDUCTPTS.toDouble());
    sqlite3_bind_double(s, 16, t.ADJUSTPTS.toDouble());
    sqlite3_bind_int(s, 17, t.TMWARNING);
    sqlite3_bind_int(s, 18, t.HASNONSCORER);
    blobP.clear();
    for (short p : t.PLACEWINNERS) {
        blobP.push_back(char(p & 0xFF));
        blobP.push_back(char((p >> 8) & 0xFF));
    }
    sqlite3_bind_blob(s, 19, blobP.data(), int(blobP.size()), SQLITE_STATIC);
    text(20, t.COMMENT.str());
}

void readRaw(sqlite3_stmt* s, TeamLayout& t)
{
    auto text = [&](int i) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return std::string_view(p ? p : "", std::size_t(sqlite3_column_bytes(s, i)));
    };
    t.NAME = text(0);
    t.ABBRV = text(1);
    t.CITY = text(2);
    t.STATE = text(3);
    t.NICKNAME = text(4);
    t.COLORS = text(5);
    t.PRINCIPAL = text(6);
    t.SUPERINTENDENT = text(7);
    t.ENROLLMENT = short(sqlite3_column_int(s, 8));
    t.HEADCOACH = text(9);
    auto a = static_cast<const unsigned char*>(sqlite3_column_blob(s, 10));
    std::size_t an = std::size_t(sqlite3_column_bytes(s, 10)), at = 0;
    for (auto& c : t.ASSTCOACH) {
        if (at + 2 > an) break;
        std::size_t n = a[at] | (a[at + 1] << 8);
        at += 2;
        c = std::string_view(reinterpret_cast<const char*>(a + at), std::min(n, an - at));
        at += n;
    }
    t.TEAMPICFILENAME = text(11);
    t.COACHPICFILENAME = text(12);
    t.SCORE.set(sqlite3_column_double(s, 13));
    t.DEDUCTPTS.set(sqlite3_column_double(s, 14));
    t.ADJUSTPTS.set(sqlite3_column_double(s, 15));
    t.TMWARNING = kf::Byte(sqlite3_column_int(s, 16));
    t.HASNONSCORER = kf::Byte(sqlite3_column_int(s, 17));
    auto p = static_cast<const unsigned char*>(sqlite3_column_blob(s, 18));
    std::size_t pn = std::size_t(sqlite3_column_bytes(s, 18));
    for (std::size_t i = 0; i < 8 && 2 * i + 1 < pn; ++i) t.PLACEWINNERS.flat(i) = short(p[2 * i] | (p[2 * i + 1] << 8));
    t.COMMENT = text(19);
}

struct Times {
    double adds = 0, gets = 0, walk = 0, puts = 0;
};

Times runRaw(const std::filesystem::path& file, int n, int puts)
{
    Times t;
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    check(sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr), db, "setup");
    sqlite3_stmt *ins = nullptr, *get = nullptr, *walk = nullptr, *put = nullptr;
    std::string insert = std::string("INSERT INTO Team (") + rawColumns +
                         ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)";
    check(sqlite3_prepare_v2(db, insert.c_str(), -1, &ins, nullptr), db, "prepare insert");
    std::string blobA, blobP;

    auto start = Clock::now();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    for (int i = 0; i < n; ++i) {
        TeamLayout rec = team(i);
        bindRaw(ins, rec, blobA, blobP);
        check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    t.adds = secondsSince(start);

    std::string select = std::string("SELECT ") + rawColumns + " FROM Team WHERE ABBRV COLLATE NOCASE = ?1 AND ABBRV <> ''";
    check(sqlite3_prepare_v2(db, select.c_str(), -1, &get, nullptr), db, "prepare get");
    TeamLayout rec;
    start = Clock::now();
    for (int i = 0; i < n; ++i) {
        char abbrv[16];
        std::snprintf(abbrv, sizeof abbrv, "T%05d", (i * 7919) % n);
        sqlite3_bind_text(get, 1, abbrv, -1, SQLITE_STATIC);
        check(sqlite3_step(get), db, "get");
        readRaw(get, rec);
        sqlite3_reset(get);
    }
    t.gets = secondsSince(start);

    std::string order = std::string("SELECT ") + rawColumns + " FROM Team WHERE ABBRV <> '' ORDER BY ABBRV COLLATE NOCASE";
    check(sqlite3_prepare_v2(db, order.c_str(), -1, &walk, nullptr), db, "prepare walk");
    start = Clock::now();
    int seen = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        readRaw(walk, rec);
        ++seen;
    }
    t.walk = secondsSince(start);
    if (seen != n) std::fprintf(stderr, "raw walk saw %d\n", seen);

    std::string update = std::string("UPDATE Team SET (") + rawColumns +
                         ") = (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20) WHERE _pos = ?21";
    check(sqlite3_prepare_v2(db, update.c_str(), -1, &put, nullptr), db, "prepare put");
    start = Clock::now();
    for (int i = 0; i < puts; ++i) {
        TeamLayout changed = team(i);
        changed.SCORE.set(i * 0.25);
        bindRaw(put, changed, blobA, blobP);
        sqlite3_bind_int64(put, 21, 1 + i);  // raw rowids start at 1
        check(sqlite3_step(put), db, "put");
        sqlite3_reset(put);
    }
    t.puts = secondsSince(start);
    for (sqlite3_stmt* s : {ins, get, walk, put}) sqlite3_finalize(s);
    sqlite3_close(db);
    return t;
}

// ---- the layer side -------------------------------------------------------------------------

Times runLayer(const std::filesystem::path& file, int n, int puts)
{
    Times t;
    kf::Session session;
    kf::KeyedFile<TeamLayout> f(session, records::TeamFile);
    f.setName(file);
    if (f.open() != kf::Ok) {
        std::fprintf(stderr, "open: %s\n", session.error().text.c_str());
        std::exit(1);
    }
    auto start = Clock::now();
    f.stream();
    for (int i = 0; i < n; ++i) {
        f.rec = team(i);
        if (f.add() != kf::Ok) std::exit(2);
    }
    if (f.flush() != kf::Ok) std::exit(3);
    t.adds = secondsSince(start);

    start = Clock::now();
    for (int i = 0; i < n; ++i) {
        char abbrv[16];
        std::snprintf(abbrv, sizeof abbrv, "T%05d", (i * 7919) % n);
        f.rec.ABBRV = abbrv;
        if (f.get(records::TM_TMABBRVKEY) != kf::Ok) std::exit(4);
    }
    t.gets = secondsSince(start);

    start = Clock::now();
    int seen = 0;
    f.set(records::TM_TMABBRVKEY);
    while (f.next() == kf::Ok) ++seen;
    t.walk = secondsSince(start);
    if (seen != n) std::fprintf(stderr, "layer walk saw %d\n", seen);

    start = Clock::now();
    for (int i = 0; i < puts; ++i) {
        if (f.getAt(2 + i) != kf::Ok) std::exit(5);
        f.rec = team(i);
        f.rec.SCORE.set(i * 0.25);
        if (f.put() != kf::Ok) std::exit(6);
    }
    t.puts = secondsSince(start);
    // The puts above read each record first; time those reads alone to take them out.
    start = Clock::now();
    for (int i = 0; i < puts; ++i) f.getAt(2 + i);
    t.puts -= secondsSince(start);
    f.close();
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    int puts = n / 10;
    std::string pattern = (std::filesystem::temp_directory_path() / "krv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    std::filesystem::path folder = pattern;
    // Alternate the two sides over a few rounds and keep each one's best time, so neither
    // gains from running second on a warmer machine.
    Times layer{1e9, 1e9, 1e9, 1e9}, raw{1e9, 1e9, 1e9, 1e9};
    auto best = [](Times& b, const Times& t) {
        b.adds = std::min(b.adds, t.adds);
        b.gets = std::min(b.gets, t.gets);
        b.walk = std::min(b.walk, t.walk);
        b.puts = std::min(b.puts, t.puts);
    };
    for (int round = 0; round < 3; ++round) {
        kf::Session session;
        for (const char* name : {"layer.TPS", "raw.TPS"}) {
            kf::KeyedFile<TeamLayout> f(session, records::TeamFile);
            f.setName(folder / name);
            if (f.create() != kf::Ok) return 1;
        }
        if (round % 2 == 0) {
            best(layer, runLayer(folder / "layer.TPS", n, puts));
            best(raw, runRaw(folder / "raw.TPS", n, puts));
        } else {
            best(raw, runRaw(folder / "raw.TPS", n, puts));
            best(layer, runLayer(folder / "layer.TPS", n, puts));
        }
    }
    std::filesystem::remove_all(folder);

    auto row = [](const char* what, double l, double r) {
        std::printf("%-34s %9.1f ms %9.1f ms %7.2f\n", what, l * 1000, r * 1000, l / r);
    };
    std::printf("%-34s %12s %12s %7s\n", "", "layer", "raw SQLite", "ratio");
    row((std::to_string(n) + " adds in stream mode").c_str(), layer.adds, raw.adds);
    row((std::to_string(n) + " gets by key").c_str(), layer.gets, raw.gets);
    row("key-order walk with next", layer.walk, raw.walk);
    row((std::to_string(puts) + " single puts").c_str(), layer.puts, raw.puts);
    return 0;
}
