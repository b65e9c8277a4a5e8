// Entering results, and the figures recounted from them. One result is one transaction over
// Results, xRef and Misc with durable commits, so its cost is mostly the disk's. Not run by the
// tests.
//
// (1) 200 results on the data disk, each followed by its floor: a hand-written SQLite
//     transaction updating the same rows with the same values (rollback journal, synchronous
//     FULL, one COMMIT) in a twin of the files that follows every result. Medians of both,
//     interleaved, and their ratio.
// (2) A tournament of 14 weight classes on "64:Dbl Elim 8 Places", about 50 wrestlers each
//     (fixed seed), started and wrestled out result by result: on a memory file system, where a
//     sync costs nothing, and on the data disk beside its floor (results x the median floor).
// (3) On that tournament wrestled out on the data disk: the team scores and the won-lost
//     records recounted, 5 times each, every run rewriting every record it writes, each run
//     followed by its floor: the same rows read through hand-written SQLite (by the same
//     indexes) and rewritten in one durable commit. Medians, and their ratio.
//
// (4) On that tournament: every weight class reset at once (Results > Restart Tourney, All
//     Weights: one transaction over Team, Results, xRef and Misc), 5 runs from the same
//     wrestled-out files, each followed by its floor: the same slots, matches, status and
//     adjustments rewritten by hand-written SQLite UPDATEs in one durable commit. Medians, and
//     their ratio.
//
//     build/bench/results_bench [data-disk folder (default: the current folder)] [memory folder (default: /dev/shm)]
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/open_data_file.h"
#include "core/records/clock_values.h"
#include "formats/catalogue.h"
#include "results/entry/save_match_result.h"
#include "results/points/team_scores.h"
#include "results/points/win_loss_records.h"
#include "results/queue/start_tourney.h"
#include "results/restart/reset_weights.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "results_bench: %s\n", what);
    std::exit(1);
}

// A tournament in its own program folder, seeded by hand and started.
class Tournament {
public:
    Tournament(const std::filesystem::path& under, const formats::BuiltCatalogue& catalogue) : app(rt)
    {
        std::string pattern = (under / "krv-results-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fail("cannot make a folder");
        folder = pattern;
        const long format = bench::WriteCatalogueFolder(app, folder, catalogue.formats, "64:Dbl Elim 8 Places");
        if (format == 0) fail("catalogue");

        app.Misc.rec.OPENTRNY = 1;
        app.Misc.rec.TOURNEYNUM = 1;
        core::SetTourneyFileNames(app, 1);
        {
            core::FileUse weights(app, app.Weights);
            for (short n = 1; n <= 14; ++n) {
                app.Weights.clearBuffer();
                app.Weights.rec.NUMBER = n;
                app.Weights.rec.CLASS = std::to_string(100 + 5 * n);
                app.Weights.rec.FORMATPTR = format;
                if (!tourney::ApplyFormatToWeight(app) || app.Weights.add() != kf::Ok) fail("weight classes");
            }
        }
        rt.window("Creating Tourney ...");
        if (!brackets::CreateNewTourneyFiles(app, 1)) fail("building");
        enterTeamsAndWrestlers();
        seed();
        core::FileUse misc(app, app.Misc);
        app.Misc.rec.NAME = "Benchmark Open";
        app.Misc.rec.STATUS = records::TourneyStatus::ReadyToEnterResults;
        app.Misc.rec.FIRSTADVANCE = 1;
        app.Misc.rec.RESTTIME = 30;
        app.Misc.rec.TEAMSCORES = 1;
        app.Misc.rec.DOUBLEBONUS = 1;
        app.Misc.rec.FIRSTADPTS = 1;
        for (int p = 1; p <= 8; ++p) app.Misc.rec.PLACEPTS(p).setScaled((18 - 2 * p) * 100);
        app.Misc.rec.ADPTS(1).setScaled(50);
        app.Misc.rec.ADPTS(2).setScaled(100);
        for (int h = 1; h <= 9; ++h) app.Misc.rec.BONUSPTS(h).setScaled(h * 50);
        if (app.Misc.add() != kf::Ok) fail("tournament record");
        app.OpenTourneyPointer = long(app.Misc.position());
    }
    ~Tournament()
    {
        closeFiles();
        std::filesystem::remove_all(folder);
    }
    void closeFiles()
    {
        for (kf::FileBase* f : {static_cast<kf::FileBase*>(&app.Misc), static_cast<kf::FileBase*>(&app.Results),
                                static_cast<kf::FileBase*>(&app.xRef), static_cast<kf::FileBase*>(&app.Weights),
                                static_cast<kf::FileBase*>(&app.wrestlers), static_cast<kf::FileBase*>(&app.Team)})
            f->close();
        app.Misc.useCount = app.Results.useCount = app.xRef.useCount = app.Weights.useCount = 0;
        app.wrestlers.useCount = app.Team.useCount = 0;
    }

    // 24 teams, and the "Bye" records the builder made for each class's lines become its
    // wrestlers, line by line; every fifth one does not score.
    void enterTeamsAndWrestlers()
    {
        core::FileUse teams(app, app.Team), wrestlers(app, app.wrestlers);
        for (int t = 0; t < 24; ++t) {
            app.Team.clearBuffer();
            app.Team.rec.NAME = "Team " + std::to_string(t);
            app.Team.rec.ABBRV = "T" + std::to_string(t);
            if (app.Team.add() != kf::Ok) fail("teams");
        }
        if (app.wrestlers.stream() != kf::Ok) fail("stream");
        std::map<std::string, int> lines;
        app.wrestlers.set();
        while (app.wrestlers.next() == kf::Ok) {
            const std::string cls = app.wrestlers.rec.WEIGHT.str();
            const int line = ++lines[cls];
            app.wrestlers.rec.NAME = "Wrestler " + cls + "-" + std::to_string(line);
            app.wrestlers.rec.TEAM = "T" + std::to_string(line % 24);
            app.wrestlers.rec.SCORER = line % 5 == 0 ? 0 : 1;
            if (app.wrestlers.put() != kf::Ok) fail("wrestlers");
            lineHolder[{cls, line}] = kf::Long(app.wrestlers.position());
        }
        if (app.wrestlers.flush() != kf::Ok) fail("flush");
    }

    // About 50 wrestlers on each class's 64 lines: a bye on the bottom of as many first-round
    // bouts as there are lines left over.
    void seed()
    {
        std::mt19937 random(1964);
        core::FileUse slots(app, app.xRef);
        if (app.xRef.stream() != kf::Ok) fail("stream");
        for (int n = 1; n <= 14; ++n) {
            const int wrestlers = 46 + int(random() % 9);
            std::vector<int> bouts(32);
            for (int b = 0; b < 32; ++b) bouts[std::size_t(b)] = b + 1;
            std::shuffle(bouts.begin(), bouts.end(), random);
            std::vector<bool> bye(33, false);
            for (int b = 0; b < 64 - wrestlers; ++b) bye[std::size_t(bouts[std::size_t(b)])] = true;
            for (int line = 1; line <= 64; ++line) {
                const int m = (line + 1) / 2, side = records::SideOfLine(line);
                app.xRef.rec.WTCLASS = std::to_string(100 + 5 * n);
                app.xRef.rec.MCH = kf::Byte(m);
                app.xRef.rec.TOPBOTTOM = kf::Byte(side);
                if (app.xRef.get(records::X_XCOMBO) != kf::Ok) fail("slot");
                const bool empty = bye[std::size_t(m)] && side == records::Side::Bottom;
                app.xRef.rec.WRSNUM = empty ? 0 : lineHolder.at({std::to_string(100 + 5 * n), line});
                app.xRef.rec.TEAM = empty ? "" : "T" + std::to_string(line % 24);
                if (app.xRef.put() != kf::Ok) fail("slot");
            }
        }
        if (app.xRef.flush() != kf::Ok) fail("flush");
    }

    double start()
    {
        rt.message("Start Tourney").answer(ui::Ok);
        rt.window("Progress ...");
        const auto t = Clock::now();
        if (results::StartTourney(app) != 1) fail("start");
        app.AutoQueue = 1;
        return msSince(t);
    }

    // Enters the result of the first queued match; false when none is left. `rows` receives
    // the file and record position of every write.
    bool enterNext(std::mt19937& random, double& ms, std::vector<std::pair<std::string, long long>>* rows = nullptr)
    {
        // Held open as the match selection holds them while results are entered.
        core::FileUse results(app, app.Results), slots(app, app.xRef), misc(app, app.Misc);
        core::FileUse weights(app, app.Weights, core::FileUse::Directly);
        auto& r = app.Results;
        r.clearBuffer();
        r.rec.INQUEUE = 1;
        if (r.setFrom(records::RTL_QUEUEKEY) != kf::Ok || r.next() != kf::Ok || r.rec.INQUEUE != 1) return false;
        r.watch();
        if (r.getAt(r.position()) != kf::Ok) fail("read");
        const unsigned draw = random() % 100;
        r.rec.WINNER = draw < 60 ? 1 : draw < 99 ? 2 : 3;
        r.rec.HOWENDED = r.rec.WINNER == 3 ? records::HowEnded::Forfeit : records::HowEnded::Decision;
        r.rec.ENDMSG = "6-3";
        r.rec.DATEENDED = *records::DateValueOf(2024, 2, 10);
        r.rec.ENDTIME = *records::TimeValueOf(9, 0) + kf::Long(++entered % 600) * records::HundredthsPerMinute;
        const results::WriteProbe probe = [&](const kf::FileBase* file) {
            if (rows && file) rows->emplace_back(file->label(), file->position());
            return int(kf::Ok);
        };
        const auto t = Clock::now();
        if (results::SaveMatchResult(app, 1, probe) != core::RecordSaved) fail("a result was not stored");
        ms = msSince(t);
        return true;
    }

    ui::ScriptedRuntime rt;
    core::App app;
    std::filesystem::path folder;
    long entered = 0;
    std::map<std::pair<std::string, int>, kf::Long> lineHolder;  // class and line: its wrestler
};

// The floor: the rows a result wrote, written by hand with the same values in one
// transaction, into a twin of the tournament's files that follows every result.
class Floor {
public:
    Floor(const core::App& app, const std::filesystem::path& twin)
    {
        std::filesystem::create_directories(twin);
        const std::pair<const kf::FileBase*, const char*> files[] = {
            {&app.Results, "main"}, {&app.xRef, "xr"}, {&app.Misc, "misc"}};
        for (const auto& [file, schema] : files) {
            const std::filesystem::path copy = twin / file->name().filename();
            std::filesystem::copy_file(file->name(), copy, std::filesystem::copy_options::overwrite_existing);
            if (std::string(schema) == "main") {
                open(db_, copy);
                open(live_, file->name());
            } else {
                exec(db_, "ATTACH DATABASE '" + copy.string() + "' AS " + schema);
                exec(live_, "ATTACH DATABASE '" + file->name().string() + "' AS " + schema);
            }
            exec(db_, std::string("PRAGMA ") + schema + ".synchronous = FULL");
            exec(db_, std::string("PRAGMA ") + schema + ".journal_mode = DELETE");
            tables_[file->label()] = Table{std::string(schema) + "." + file->label(), columns(schema, file->label())};
        }
    }
    ~Floor()
    {
        for (auto& [label, t] : tables_) {
            sqlite3_finalize(t.read);
            sqlite3_finalize(t.write);
        }
        sqlite3_close(db_);
        sqlite3_close(live_);
    }

    double run(const std::vector<std::pair<std::string, long long>>& rows)
    {
        // What the result stored, read beforehand.
        std::vector<std::vector<sqlite3_value*>> values;
        for (const auto& [label, position] : rows) {
            Table& t = tables_.at(label);
            sqlite3_bind_int64(t.read, 1, position);
            if (sqlite3_step(t.read) != SQLITE_ROW) fail("floor read");
            std::vector<sqlite3_value*> row;
            for (int c = 0; c < int(t.columns.size()); ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(t.read, c)));
            sqlite3_reset(t.read);
            values.push_back(std::move(row));
        }
        const auto began = Clock::now();
        exec(db_, "BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Table& t = tables_.at(rows[i].first);
            for (std::size_t c = 0; c < values[i].size(); ++c) sqlite3_bind_value(t.write, int(c) + 1, values[i][c]);
            sqlite3_bind_int64(t.write, int(values[i].size()) + 1, rows[i].second);
            if (sqlite3_step(t.write) != SQLITE_DONE) fail(sqlite3_errmsg(db_));
            sqlite3_reset(t.write);
        }
        exec(db_, "COMMIT");
        const double ms = msSince(began);
        for (auto& row : values)
            for (sqlite3_value* v : row) sqlite3_value_free(v);
        return ms;
    }

private:
    struct Table {
        std::string name;
        std::vector<std::string> columns;  // all but _pos
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
    };

    static void open(sqlite3*& db, const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("floor open");
    }
    static void exec(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            std::exit(1);
        }
    }

    std::vector<std::string> columns(const std::string& schema, const std::string& table)
    {
        std::vector<std::string> found;
        sqlite3_stmt* s = nullptr;
        const std::string sql = "PRAGMA " + schema + ".table_info(\"" + table + "\")";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) fail("table_info");
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            if (name != "_pos") found.push_back(name);
        }
        sqlite3_finalize(s);
        return found;
    }

    void prepare(Table& t)
    {
        std::string list, set;
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            list += (c ? ", \"" : "\"") + t.columns[c] + "\"";
            set += (c ? ", \"" : "\"") + t.columns[c] + "\" = ?" + std::to_string(c + 1);
        }
        const std::string read = "SELECT " + list + " FROM " + t.name + " WHERE _pos = ?1";
        const std::string write = "UPDATE " + t.name + " SET " + set + " WHERE _pos = ?" + std::to_string(t.columns.size() + 1);
        if (sqlite3_prepare_v2(live_, read.c_str(), -1, &t.read, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, write.c_str(), -1, &t.write, nullptr) != SQLITE_OK)
            fail("floor statements");
    }

public:
    void prepareAll()
    {
        for (auto& [label, t] : tables_) prepare(t);
    }

private:
    sqlite3* db_ = nullptr;    // the twin, written
    sqlite3* live_ = nullptr;  // the tournament's files, read
    std::map<std::string, Table> tables_;
};

// The floors of the recounts: the rows each reads, read through hand-written SQLite by the same
// indexes the files declare, and the rows it writes rewritten in one durable commit.
class RecountFloor {
public:
    explicit RecountFloor(const core::App& app)
    {
        if (sqlite3_open(app.Team.name().c_str(), &db_) != SQLITE_OK) fail("floor open");
        exec("ATTACH DATABASE '" + app.xRef.name().string() + "' AS xr");
        exec("ATTACH DATABASE '" + app.wrestlers.name().string() + "' AS wrs");
        exec("ATTACH DATABASE '" + app.Results.name().string() + "' AS rtl");
        for (const char* schema : {"main", "xr", "wrs", "rtl"}) {
            exec(std::string("PRAGMA ") + schema + ".synchronous = FULL");
            exec(std::string("PRAGMA ") + schema + ".journal_mode = DELETE");
        }
        teams_ = prepare("SELECT _pos, ABBRV FROM main.Team ORDER BY _pos");
        teamSlots_ = prepare("SELECT WRSNUM, BIGMATCH, TOPBOTTOM FROM xr.xRef WHERE (\"TEAM\" <> '') AND "
                             "\"TEAM\" COLLATE NOCASE = ?1 ORDER BY \"TEAM\" COLLATE NOCASE, _pos");
        wrestler_ = prepare("SELECT SCORER FROM wrs.wrestlers WHERE _pos = ?1");
        match_ = prepare("SELECT WRESTLED, WINNER, BYEMATCH, HOWENDED FROM rtl.Results WHERE (\"BIGMATCH\" <> 0) AND "
                         "\"BIGMATCH\" = ?1");
        writeTeam_ = prepare("UPDATE main.Team SET SCORE = ?1 WHERE _pos = ?2");
        wrestlers_ = prepare("SELECT _pos FROM wrs.wrestlers ORDER BY _pos");
        wrestlerSlots_ = prepare("SELECT BIGMATCH, TOPBOTTOM, MCH FROM xr.xRef WHERE (\"WRSNUM\" <> 0) AND \"WRSNUM\" = ?1 "
                                 "ORDER BY \"WRSNUM\", _pos");
        writeWrestler_ = prepare("UPDATE wrs.wrestlers SET WINLOSE = ?1 WHERE _pos = ?2");
    }
    ~RecountFloor()
    {
        for (sqlite3_stmt* s : {teams_, teamSlots_, wrestler_, match_, writeTeam_, wrestlers_, wrestlerSlots_, writeWrestler_})
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    // Every team's slots, their wrestlers and matches; a count written as its score. The
    // scores it writes differ from the calculated ones, so the next calculation rewrites them.
    double teamScores()
    {
        const auto began = Clock::now();
        exec("BEGIN IMMEDIATE");
        std::vector<std::pair<long long, std::string>> teams;
        while (sqlite3_step(teams_) == SQLITE_ROW)
            teams.emplace_back(sqlite3_column_int64(teams_, 0), reinterpret_cast<const char*>(sqlite3_column_text(teams_, 1)));
        sqlite3_reset(teams_);
        for (const auto& [position, abbreviation] : teams) {
            long long won = 0;
            sqlite3_bind_text(teamSlots_, 1, abbreviation.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(teamSlots_) == SQLITE_ROW) {
                const long long wrestler = sqlite3_column_int64(teamSlots_, 0), bout = sqlite3_column_int64(teamSlots_, 1);
                const int side = sqlite3_column_int(teamSlots_, 2);
                if (bout == 0) continue;
                sqlite3_bind_int64(wrestler_, 1, wrestler);
                const bool scorer = sqlite3_step(wrestler_) == SQLITE_ROW && sqlite3_column_int(wrestler_, 0) != 0;
                sqlite3_reset(wrestler_);
                sqlite3_bind_int64(match_, 1, bout);
                if (sqlite3_step(match_) == SQLITE_ROW && scorer && sqlite3_column_int(match_, 0) != 0 &&
                    sqlite3_column_int(match_, 1) == side)
                    ++won;
                sqlite3_reset(match_);
            }
            sqlite3_reset(teamSlots_);
            sqlite3_bind_double(writeTeam_, 1, double(won));
            sqlite3_bind_int64(writeTeam_, 2, position);
            if (sqlite3_step(writeTeam_) != SQLITE_DONE) fail(sqlite3_errmsg(db_));
            sqlite3_reset(writeTeam_);
        }
        exec("COMMIT");
        return msSince(began);
    }

    // Every wrestler's slots and their matches; every wrestler's counts rewritten as none, so
    // the next recount rewrites them.
    double winLoss()
    {
        const auto began = Clock::now();
        exec("BEGIN IMMEDIATE");
        std::vector<long long> wrestlers;
        while (sqlite3_step(wrestlers_) == SQLITE_ROW) wrestlers.push_back(sqlite3_column_int64(wrestlers_, 0));
        sqlite3_reset(wrestlers_);
        static const unsigned char none[4] = {0, 0, 0, 0};
        long long counted = 0;
        for (long long position : wrestlers) {
            sqlite3_bind_int64(wrestlerSlots_, 1, position);
            while (sqlite3_step(wrestlerSlots_) == SQLITE_ROW) {
                if (sqlite3_column_int(wrestlerSlots_, 2) > 249) continue;
                sqlite3_bind_int64(match_, 1, sqlite3_column_int64(wrestlerSlots_, 0));
                if (sqlite3_step(match_) == SQLITE_ROW && sqlite3_column_int(match_, 0) == 1 && sqlite3_column_int(match_, 2) == 0)
                    counted += sqlite3_column_int(match_, 1) == sqlite3_column_int(wrestlerSlots_, 1) ? 1 : 2;
                sqlite3_reset(match_);
            }
            sqlite3_reset(wrestlerSlots_);
            sqlite3_bind_blob(writeWrestler_, 1, none, sizeof none, SQLITE_STATIC);
            sqlite3_bind_int64(writeWrestler_, 2, position);
            if (sqlite3_step(writeWrestler_) != SQLITE_DONE) fail(sqlite3_errmsg(db_));
            sqlite3_reset(writeWrestler_);
        }
        exec("COMMIT");
        if (counted == 0) fail("the floor found no bouts");
        return msSince(began);
    }

private:
    void exec(const std::string& sql)
    {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            std::exit(1);
        }
    }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            std::exit(1);
        }
        return s;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt *teams_ = nullptr, *teamSlots_ = nullptr, *wrestler_ = nullptr, *match_ = nullptr, *writeTeam_ = nullptr;
    sqlite3_stmt *wrestlers_ = nullptr, *wrestlerSlots_ = nullptr, *writeWrestler_ = nullptr;
};

// The reset by hand: every slot above the first round (32 of a 64-line bracket) waiting
// again, every match without its result, the tournament ready, the adjustments zeroed; one
// durable commit over the four files.
double ResetFloor(const core::App& app)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(app.Results.name().c_str(), &db) != SQLITE_OK) fail("reset floor open");
    auto exec = [&](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
            std::exit(1);
        }
    };
    exec("ATTACH DATABASE '" + app.xRef.name().string() + "' AS xr");
    exec("ATTACH DATABASE '" + app.Misc.name().string() + "' AS mis");
    exec("ATTACH DATABASE '" + app.Team.name().string() + "' AS tm");
    for (const char* schema : {"main", "xr", "mis", "tm"}) {
        exec(std::string("PRAGMA ") + schema + ".synchronous = FULL");
        exec(std::string("PRAGMA ") + schema + ".journal_mode = DELETE");
    }
    const auto began = Clock::now();
    exec("BEGIN IMMEDIATE");
    exec("UPDATE xr.xRef SET WRSNUM = 32766, TEAM = '' WHERE MCH > 32 AND (WRSNUM <> 32766 OR TEAM <> '')");
    exec("UPDATE main.Results SET INQUEUE = 0, WRESTLED = 0, NOTPRINTED = 1, WINNERCHANGE = 1, BYEMATCH = 0, DBLBYE = 0, "
         "CANCHANGE = 0, WINNER = 0, HOWENDED = 0, ENDTIME = 0, DATEENDED = 0, BEGINTIME = 0, BEGINDATE = 0, "
         "ENDMSG = ''");
    exec("UPDATE mis.Misc SET STATUS = 2");
    exec("UPDATE tm.Team SET ADJUSTPTS = 0 WHERE ADJUSTPTS <> 0");
    exec("COMMIT");
    const double ms = msSince(began);
    sqlite3_close(db);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path disk = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::current_path();
    const std::filesystem::path memory = argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::path("/dev/shm");
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(KRV_CATALOGUE_SOURCE);
    if (!catalogue.errors.empty()) fail(catalogue.errors.front().c_str());

    // (2) on the memory file system.
    double memoryStart = 0, memoryReplay = 0;
    long memoryEntries = 0;
    {
        Tournament t(memory, catalogue);
        memoryStart = t.start();
        std::mt19937 random(7);
        double ms = 0;
        const auto began = Clock::now();
        while (t.enterNext(random, ms)) ++memoryEntries;
        memoryReplay = msSince(began);
    }

    // (1), then the rest of (2), on the data disk.
    Tournament t(disk, catalogue);
    const double diskStart = t.start();
    std::mt19937 random(7);
    std::vector<double> step, floor;
    double diskReplay = 0;
    long diskEntries = 0;
    {
        t.closeFiles();
        Floor hand(t.app, t.folder / "floor");
        hand.prepareAll();
        for (int i = 0; i < 200; ++i) {
            std::vector<std::pair<std::string, long long>> rows;
            double ms = 0;
            if (!t.enterNext(random, ms, &rows)) fail("the tournament ended before 200 results");
            step.push_back(ms);
            diskReplay += ms;
            ++diskEntries;
            floor.push_back(hand.run(rows));
        }
    }
    double ms = 0;
    while (t.enterNext(random, ms)) {
        diskReplay += ms;
        ++diskEntries;
    }

    // (3) The recounts on the wrestled-out tournament, each run beside its floor.
    std::vector<double> teamRuns, teamFloors, winLossRuns, winLossFloors;
    {
        t.closeFiles();
        RecountFloor hand(t.app);
        t.rt.window("Calculate Team Scores");
        for (int i = 0; i < 5; ++i) {
            auto began = Clock::now();
            if (!results::CalculateTeamScores(t.app)) fail("team scores");
            teamRuns.push_back(msSince(began));
            teamFloors.push_back(hand.teamScores());
            // The caller holds Weights open, as the outputs that recount do.
            core::FileUse weights(t.app, t.app.Weights);
            began = Clock::now();
            if (!results::UpdateWinLossRecords(t.app)) fail("won-lost records");
            winLossRuns.push_back(msSince(began));
            weights.release();
            winLossFloors.push_back(hand.winLoss());
        }
    }

    // (4) Every weight class reset, from the same wrestled-out files each time.
    std::vector<double> resetRuns, resetFloors;
    {
        t.closeFiles();
        const std::filesystem::path data = t.app.dataFolder(), wrestled = t.folder / "wrestled";
        std::filesystem::copy(data, wrestled);
        auto restore = [&] {
            t.closeFiles();
            std::filesystem::remove_all(data);
            std::filesystem::copy(wrestled, data);
        };
        for (int i = 0; i < 5; ++i) {
            restore();
            {
                core::FileUse misc(t.app, t.app.Misc);
                if (t.app.Misc.getAt(t.app.OpenTourneyPointer) != kf::Ok) fail("tournament record");
            }
            std::vector<results::ZeroedAdjustment> zeroed;
            const auto began = Clock::now();
            if (!results::ResetTourneyFiles(t.app, {}, zeroed)) fail("reset");
            resetRuns.push_back(msSince(began));
            restore();
            resetFloors.push_back(ResetFloor(t.app));
        }
    }

    const double stepMedian = median(step), floorMedian = median(floor);
    std::printf("(1) one result on the data disk (%s), 200 results interleaved with their floor:\n", disk.c_str());
    std::printf("    result median %.2f ms (min %.2f, max %.2f); floor median %.2f ms (min %.2f, max %.2f); ratio %.2f\n",
                stepMedian, *std::min_element(step.begin(), step.end()), *std::max_element(step.begin(), step.end()),
                floorMedian, *std::min_element(floor.begin(), floor.end()), *std::max_element(floor.begin(), floor.end()),
                stepMedian / floorMedian);
    std::printf("(2) 14 weight classes on 64:Dbl Elim 8 Places, about 50 wrestlers each:\n");
    std::printf("    memory file system (%s): start pass %.0f ms; %ld results replayed in %.2f s (%.2f ms each)\n",
                memory.c_str(), memoryStart, memoryEntries, memoryReplay / 1000, memoryReplay / double(memoryEntries));
    std::printf("    data disk: start pass %.0f ms; %ld results replayed in %.2f s, floor %ld x %.2f ms = %.2f s, ratio %.2f\n",
                diskStart, diskEntries, diskReplay / 1000, diskEntries, floorMedian, diskEntries * floorMedian / 1000,
                diskReplay / (diskEntries * floorMedian));
    auto recount = [](const char* what, const std::vector<double>& runs, const std::vector<double>& floors) {
        std::printf("    %s: median %.1f ms (min %.1f, max %.1f); floor median %.1f ms; ratio %.2f\n", what, median(runs),
                    *std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()),
                    median(floors), median(runs) / median(floors));
    };
    std::printf("(3) recounted on that tournament, every record rewritten, 5 runs interleaved with their floor:\n");
    recount("CalculateTeamScores (24 teams)", teamRuns, teamFloors);
    recount("UpdateWinLossRecords (896 wrestler records)", winLossRuns, winLossFloors);
    std::printf("(4) all 14 weight classes reset in one transaction, 5 runs interleaved with their floor:\n");
    recount("ResetTourneyFiles", resetRuns, resetFloors);
    return 0;
}
