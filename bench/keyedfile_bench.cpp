// The keyed-file layer against hand-written SQLite statements doing the same work on the same
// table and indexes: adds in stream mode, gets by key, a key-order walk, single puts, a key
// walk that rewrites every record in one transaction, and opening and closing the file.
// The two sides alternate over the rounds; each row prints the spread of both (min, median,
// max) and the ratio of the medians. Not run by the tests.
//
//     build/bench/keyedfile_bench [records]
#include "run_folder.h"
#include "keyedfile/keyedfile.h"
#include "core/records/team_layout.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using records::TeamLayout;
using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a run cannot distort a result.
double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The record depends on i alone, so both sides store identical data. For i = 123 it has ABBRV
// T00123, Coach 26, SCORE 61.5 and 4 as the first PLACEWINNERS entry.
TeamLayout team(int i)
{
    TeamLayout t;
    char abbrv[16];
    // Zero padding makes text order equal number order up to 99999, so the key walks meet the
    // records in the order they were added.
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

// Takes results from exec, prepare and step alike: OK from the first two, DONE or ROW from a step.
// Anything else prints SQLite's message and ends the program.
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

// Binds the twenty columns in the order of rawColumns. The binds are SQLITE_STATIC, so SQLite
// keeps pointers and copies nothing: the record and both blob buffers must stay unchanged until
// the statement has been stepped. That is why the caller owns the buffers.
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
    // The array is packed into one blob, each string after a two-byte length, low byte first.
    // "Assistant" becomes 09 00 and nine characters, and an empty entry becomes 00 00.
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
    // Each number takes two bytes, low byte first, so 4 is stored as 04 00.
    for (short p : t.PLACEWINNERS) {
        blobP.push_back(char(p & 0xFF));
        blobP.push_back(char((p >> 8) & 0xFF));
    }
    sqlite3_bind_blob(s, 19, blobP.data(), int(blobP.size()), SQLITE_STATIC);
    text(20, t.COMMENT.str());
}

// Reads the record's columns, which start at column `first` of the row.
void readRawAt(sqlite3_stmt* s, TeamLayout& t, int first)
{
    // Gives an empty view for a NULL column. The view points into SQLite's memory and is valid
    // only while the statement stays on this row, so it is assigned to a field at once.
    auto text = [&](int c) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, c + first));
        return std::string_view(p ? p : "", std::size_t(sqlite3_column_bytes(s, c + first)));
    };
    auto blob = [&](int c) {
        auto p = static_cast<const unsigned char*>(sqlite3_column_blob(s, c + first));
        return std::pair(p, std::size_t(sqlite3_column_bytes(s, c + first)));
    };
    t.NAME = text(0);
    t.ABBRV = text(1);
    t.CITY = text(2);
    t.STATE = text(3);
    t.NICKNAME = text(4);
    t.COLORS = text(5);
    t.PRINCIPAL = text(6);
    t.SUPERINTENDENT = text(7);
    t.ENROLLMENT = short(sqlite3_column_int(s, 8 + first));
    t.HEADCOACH = text(9);
    auto [a, an] = blob(10);
    std::size_t at = 0;
    for (auto& c : t.ASSTCOACH) {
        // Stops when no complete length is left, so a short blob is never read past its end.
        if (at + 2 > an) break;
        std::size_t n = a[at] | (a[at + 1] << 8);
        at += 2;
        // The length is cut to the bytes that remain, in case the stored one is larger than the
        // blob.
        c = std::string_view(reinterpret_cast<const char*>(a + at), std::min(n, an - at));
        at += n;
    }
    t.TEAMPICFILENAME = text(11);
    t.COACHPICFILENAME = text(12);
    t.SCORE.set(sqlite3_column_double(s, 13 + first));
    t.DEDUCTPTS.set(sqlite3_column_double(s, 14 + first));
    t.ADJUSTPTS.set(sqlite3_column_double(s, 15 + first));
    t.TMWARNING = kf::Byte(sqlite3_column_int(s, 16 + first));
    t.HASNONSCORER = kf::Byte(sqlite3_column_int(s, 17 + first));
    auto [p, pn] = blob(18);
    // Reads at most eight numbers and only complete pairs of bytes: a 16-byte blob gives all
    // eight, and an odd last byte is ignored.
    for (std::size_t i = 0; i < 8 && 2 * i + 1 < pn; ++i) t.PLACEWINNERS.flat(i) = short(p[2 * i] | (p[2 * i + 1] << 8));
    t.COMMENT = text(19);
}

void readRaw(sqlite3_stmt* s, TeamLayout& t)
{
    readRawAt(s, t, 0);
}

// The rows, in the order printed.
enum Row { Adds, Gets, Walk, Puts, Rewrite, OpenClose, RowCount };
using Times = std::array<double, RowCount>;

// Opening and closing once is too short to time well, so the row shows the total for 500 of them.
constexpr int opens = 500;

// Expects a file whose Team table exists and is empty. The phases build on each other: the gets,
// walks and puts need the records added first, and the rewrite reuses the prepared put.
Times runRaw(const std::filesystem::path& file, int n, int puts)
{
    Times t{};
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    // With this setting a commit waits for the disk, so the number of transactions in a phase
    // weighs heavily on its time.
    check(sqlite3_exec(db, "PRAGMA synchronous = EXTRA", nullptr, nullptr, nullptr), db, "setup");
    sqlite3_stmt *ins = nullptr, *get = nullptr, *walk = nullptr, *put = nullptr;
    std::string insert = std::string("INSERT INTO Team (") + rawColumns +
                         ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20)";
    check(sqlite3_prepare_v2(db, insert.c_str(), -1, &ins, nullptr), db, "prepare insert");
    std::string blobA, blobP;

    auto start = Clock::now();
    // One transaction holds all the inserts; without it every insert would be a commit of its own.
    // The layer side uses stream mode for the same phase.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    for (int i = 0; i < n; ++i) {
        TeamLayout rec = team(i);
        bindRaw(ins, rec, blobA, blobP);
        check(sqlite3_step(ins), db, "insert");
        // A stepped statement has to be reset before new values can be bound to it.
        sqlite3_reset(ins);
    }
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    t[Adds] = secondsSince(start);

    std::string select = std::string("SELECT ") + rawColumns + " FROM Team WHERE ABBRV COLLATE NOCASE = ?1 AND ABBRV <> ''";
    check(sqlite3_prepare_v2(db, select.c_str(), -1, &get, nullptr), db, "prepare get");
    TeamLayout rec;
    start = Clock::now();
    for (int i = 0; i < n; ++i) {
        char abbrv[16];
        // Jumps about the key instead of following the order of adding. With 20000 records the
        // numbers go 0, 7919, 15838, 3757, and since 7919 shares no factor with 20000 each record
        // is fetched exactly once.
        std::snprintf(abbrv, sizeof abbrv, "T%05d", (i * 7919) % n);
        sqlite3_bind_text(get, 1, abbrv, -1, SQLITE_STATIC);
        check(sqlite3_step(get), db, "get");
        readRaw(get, rec);
        sqlite3_reset(get);
    }
    t[Gets] = secondsSince(start);

    // Sorts with the same NOCASE collation as the lookup, so an index with that collation can
    // deliver the rows in order without a separate sort.
    std::string order = std::string("SELECT ") + rawColumns + " FROM Team WHERE ABBRV <> '' ORDER BY ABBRV COLLATE NOCASE";
    check(sqlite3_prepare_v2(db, order.c_str(), -1, &walk, nullptr), db, "prepare walk");
    start = Clock::now();
    int seen = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        readRaw(walk, rec);
        ++seen;
    }
    t[Walk] = secondsSince(start);
    // A wrong count is only reported and the run goes on; it shows that the walk's time is not for
    // n records.
    if (seen != n) std::fprintf(stderr, "raw walk saw %d\n", seen);

    std::string update = std::string("UPDATE Team SET (") + rawColumns +
                         ") = (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20) WHERE _pos = ?21";
    check(sqlite3_prepare_v2(db, update.c_str(), -1, &put, nullptr), db, "prepare put");
    // No BEGIN here: each update is its own transaction, which is what a single put means.
    start = Clock::now();
    for (int i = 0; i < puts; ++i) {
        TeamLayout changed = team(i);
        // Gives the record a score that differs from the one added, except for record 0. Record 10
        // goes from 5.0 to 2.5.
        changed.SCORE.set(i * 0.25);
        bindRaw(put, changed, blobA, blobP);
        sqlite3_bind_int64(put, 21, 1 + i);  // raw rowids start at 1
        check(sqlite3_step(put), db, "put");
        sqlite3_reset(put);
    }
    t[Puts] = secondsSince(start);

    // Every record in key order, rewritten in one transaction while the walk runs.
    std::string keyed = std::string("SELECT _pos, ") + rawColumns +
                        " FROM Team WHERE ABBRV <> '' ORDER BY ABBRV COLLATE NOCASE, _pos";
    sqlite3_stmt* rewalk = nullptr;
    check(sqlite3_prepare_v2(db, keyed.c_str(), -1, &rewalk, nullptr), db, "prepare rewrite walk");
    start = Clock::now();
    // Takes the write lock at the start, so the walk does not begin as a reader and then have to
    // become a writer at the first update.
    check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
    seen = 0;
    while (sqlite3_step(rewalk) == SQLITE_ROW) {
        const long long pos = sqlite3_column_int64(rewalk, 0);
        // The columns start at 1 because _pos is column 0 of this query.
        readRawAt(rewalk, rec, 1);
        // SCORE plays no part in the walk's order, so rewriting a record does not move it ahead of
        // or behind the walk.
        rec.SCORE.set(rec.SCORE.toDouble() + 1);
        bindRaw(put, rec, blobA, blobP);
        sqlite3_bind_int64(put, 21, pos);
        check(sqlite3_step(put), db, "rewrite");
        sqlite3_reset(put);
        ++seen;
    }
    // The loop has stepped the walk to its end, so no read is still running when the transaction
    // commits.
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    t[Rewrite] = secondsSince(start);
    if (seen != n) std::fprintf(stderr, "raw rewrite saw %d\n", seen);
    for (sqlite3_stmt* s : {ins, get, walk, put, rewalk}) sqlite3_finalize(s);
    sqlite3_close(db);

    // What any program does to use a file: open it, set it up, read its first page, close it.
    start = Clock::now();
    for (int i = 0; i < opens; ++i) {
        sqlite3* o = nullptr;
        check(sqlite3_open_v2(file.c_str(), &o, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), o, "open");
        sqlite3_busy_timeout(o, 2000);
        // SQLite does not read the file when it opens it, so a small query is needed to make the
        // open do real work.
        check(sqlite3_exec(o, "PRAGMA synchronous = EXTRA; SELECT signature FROM _layout", nullptr, nullptr, nullptr),
              o, "first read");
        sqlite3_close(o);
    }
    t[OpenClose] = secondsSince(start);
    return t;
}

// ---- the layer side -------------------------------------------------------------------------

Times runLayer(const std::filesystem::path& file, int n, int puts)
{
    Times t{};
    kf::Session session;
    kf::KeyedFile<TeamLayout> f(session, records::TeamFile);
    // The name stays with the file object, so the later opens in this function need no new one.
    f.setName(file);
    if (f.open() != kf::Ok) {
        std::fprintf(stderr, "open: %s\n", session.error().text.c_str());
        std::exit(1);
    }
    auto start = Clock::now();
    if (f.stream() != kf::Ok) std::exit(2);
    for (int i = 0; i < n; ++i) {
        f.rec = team(i);
        if (f.add() != kf::Ok) std::exit(2);
    }
    // The flush is inside the timed part, as the COMMIT is on the raw side.
    if (f.flush() != kf::Ok) std::exit(3);
    t[Adds] = secondsSince(start);

    start = Clock::now();
    for (int i = 0; i < n; ++i) {
        char abbrv[16];
        std::snprintf(abbrv, sizeof abbrv, "T%05d", (i * 7919) % n);
        // The key field is set in the record, and the get then replaces the whole record with the
        // one found. The order of keys is the same as on the raw side.
        f.rec.ABBRV = abbrv;
        if (f.get(records::TM_TMABBRVKEY) != kf::Ok) std::exit(4);
    }
    t[Gets] = secondsSince(start);

    start = Clock::now();
    int seen = 0;
    // Starts the walk at the beginning of the key; the nexts that follow must then deliver all n
    // records.
    if (f.set(records::TM_TMABBRVKEY) != kf::Ok) std::exit(4);
    while (f.next() == kf::Ok) ++seen;
    t[Walk] = secondsSince(start);
    if (seen != n) std::fprintf(stderr, "layer walk saw %d\n", seen);

    start = Clock::now();
    for (int i = 0; i < puts; ++i) {
        // A put rewrites the record read last, so the read has to come first. Positions count from
        // 2 here and from 1 on the raw side, so i names the same team in both.
        if (f.getAt(2 + i) != kf::Ok) std::exit(5);
        f.rec = team(i);
        f.rec.SCORE.set(i * 0.25);
        if (f.put() != kf::Ok) std::exit(6);
    }
    t[Puts] = secondsSince(start);
    // The puts above read each record first; time those reads alone to take them out.
    start = Clock::now();
    for (int i = 0; i < puts; ++i)
        if (f.getAt(2 + i) != kf::Ok) std::exit(5);
    // The raw side updates by position without reading, so the reads are timed alone and taken
    // off. If puts with reads take 50 ms and the reads 10 ms, the row shows 40 ms.
    t[Puts] -= secondsSince(start);

    start = Clock::now();
    // Stream mode is turned on before the walk starts and ends with the flush, so the rewriting
    // puts are gathered as in the raw side's single transaction.
    if (f.stream() != kf::Ok) std::exit(7);
    seen = 0;
    if (f.set(records::TM_TMABBRVKEY) != kf::Ok) std::exit(7);
    while (f.next() == kf::Ok) {
        f.rec.SCORE.set(f.rec.SCORE.toDouble() + 1);
        if (f.put() != kf::Ok) std::exit(8);
        ++seen;
    }
    if (f.flush() != kf::Ok) std::exit(9);
    t[Rewrite] = secondsSince(start);
    if (seen != n) std::fprintf(stderr, "layer rewrite saw %d\n", seen);
    // The file has to be closed before the loop below, which begins with an open.
    f.close();

    start = Clock::now();
    for (int i = 0; i < opens; ++i) {
        if (f.open() != kf::Ok) std::exit(10);
        f.close();
    }
    t[OpenClose] = secondsSince(start);
    return t;
}

// Takes a copy, because sorting would disturb the caller's order of rounds. An even count averages
// the middle two: for 1, 2, 4, 9 it gives 3. The list must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    // The second argument sets the rounds. At least one always runs, so the median, minimum and
    // maximum have a value to work on.
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // A tenth of the records, so the positions used by the puts exist on both sides.
    int puts = n / 10;
    const std::filesystem::path folder = bench::MakeRunFolder(std::filesystem::temp_directory_path(), "krv-bench");
    if (folder.empty()) return 1;
    // The two sides alternate which goes first, so neither gains from running second on a
    // warmer machine.
    std::array<std::vector<double>, RowCount> layer, raw;
    auto keep = [](std::array<std::vector<double>, RowCount>& all, const Times& t) {
        for (int r = 0; r < RowCount; ++r) all[r].push_back(t[r]);
    };
    for (int round = 0; round < rounds; ++round) {
        kf::Session session;
        // The layer creates both files anew in each round, so the raw side works on the same table
        // and indexes, and neither side finds records from an earlier round.
        for (const char* name : {"layer.TPS", "raw.TPS"}) {
            kf::KeyedFile<TeamLayout> f(session, records::TeamFile);
            f.setName(folder / name);
            if (f.create() != kf::Ok) return 1;
        }
        // Even rounds start with the layer and odd ones with raw SQLite. With five rounds the
        // layer goes first three times.
        if (round % 2 == 0) {
            keep(layer, runLayer(folder / "layer.TPS", n, puts));
            keep(raw, runRaw(folder / "raw.TPS", n, puts));
        } else {
            keep(raw, runRaw(folder / "raw.TPS", n, puts));
            keep(layer, runLayer(folder / "layer.TPS", n, puts));
        }
    }
    std::filesystem::remove_all(folder);

    // The names must stay in the order of the Row enum, because the printing loop uses one index
    // for names and times.
    const std::string names[RowCount] = {
        std::to_string(n) + " adds in stream mode",
        std::to_string(n) + " gets by key",
        "key-order walk with next",
        std::to_string(puts) + " single puts",
        "key walk rewriting every record",
        std::to_string(opens) + " opens and closes",
    };
    std::printf("%d records, %d rounds; times in ms as min / median / max\n", n, rounds);
    std::printf("%-34s %26s %26s %7s\n", "", "layer", "raw SQLite", "ratio");
    auto spread = [](const std::vector<double>& v) {
        char out[64];
        // Times are kept in seconds and turned into milliseconds only here.
        std::snprintf(out, sizeof out, "%7.1f %8.1f %8.1f", *std::min_element(v.begin(), v.end()) * 1000,
                      median(v) * 1000, *std::max_element(v.begin(), v.end()) * 1000);
        return std::string(out);
    };
    // A ratio above 1 means the layer is slower: medians of 12 ms and 10 ms print as 1.20.
    for (int r = 0; r < RowCount; ++r)
        std::printf("%-34s %26s %26s %7.2f\n", names[r].c_str(), spread(layer[r]).c_str(), spread(raw[r]).c_str(),
                    median(layer[r]) / median(raw[r]));
    std::printf("ratio: layer median / raw median\n");
    return 0;
}
