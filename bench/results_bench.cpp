// Entering results, and the figures recounted from them. One result is one transaction over
// Results, xRef and Misc with durable commits, so its cost is mostly the disk's. Not run by the
// tests.
//
// (1) 200 results on the data disk, each followed by its floor: a hand-written SQLite
//     transaction updating the same rows with the same values (rollback journal, synchronous
//     EXTRA, one COMMIT) in a twin of the files that follows every result. Medians of both,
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
#include "replayed_tournament.h"
#include "result_floor.h"
#include "timings.h"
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
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
using bench::MsSince;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "results_bench: %s\n", what);
    std::exit(1);
}

using bench::Tournament;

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
            exec(std::string("PRAGMA ") + schema + ".synchronous = EXTRA");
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
        return MsSince(began);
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
        return MsSince(began);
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

// The SCORING columns of a match as a reset leaves them, in the form the layer stores them.
std::vector<std::pair<std::string, std::string>> ClearedScoringColumns()
{
    struct Capture final : kf::ColumnSink {
        std::string value;
        void putInt(int, std::int64_t v) override { value = std::to_string(v); }
        void putReal(int, double v) override { value = std::to_string(v); }
        void putText(int, std::string_view v) override { value = "'" + std::string(v) + "'"; }
        void putBlob(int, std::span<const unsigned char> v) override
        {
            static const char* digits = "0123456789ABCDEF";
            value = "x'";
            for (unsigned char b : v) value += {digits[b >> 4], digits[b & 15]};
            value += "'";
        }
    };
    const kf::Layout& layout = kf::layoutOf<records::Results>();
    const records::Results cleared{};
    const kf::Group* scoring = layout.group("SCORING");
    if (!scoring) fail("no SCORING group");
    std::vector<std::pair<std::string, std::string>> columns;
    for (std::size_t i = scoring->first; i < scoring->last; ++i) {
        Capture capture;
        const kf::Column& c = layout.columns[i];
        c.store(reinterpret_cast<const char*>(&cleared) + c.offset, capture, int(i));
        columns.emplace_back(c.name, capture.value);
    }
    return columns;
}

// The reset by hand: every slot above the first round (32 of a 64-line bracket) waiting
// again, every match without its result or its scoring, the tournament ready, the adjustments
// zeroed; one durable commit over the four files.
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
        exec(std::string("PRAGMA ") + schema + ".synchronous = EXTRA");
        exec(std::string("PRAGMA ") + schema + ".journal_mode = DELETE");
    }
    std::string scoring;
    for (const auto& [column, value] : ClearedScoringColumns()) scoring += ", " + column + " = " + value;
    const auto began = Clock::now();
    exec("BEGIN IMMEDIATE");
    exec("UPDATE xr.xRef SET WRSNUM = 32766, TEAM = '' WHERE MCH > 32 AND (WRSNUM <> 32766 OR TEAM <> '')");
    exec("UPDATE main.Results SET INQUEUE = 0, WRESTLED = 0, NOTPRINTED = 1, WINNERCHANGE = 1, BYEMATCH = 0, DBLBYE = 0, "
         "CANCHANGE = 0, WINNER = 0, HOWENDED = 0, ENDTIME = 0, DATEENDED = 0, BEGINTIME = 0, BEGINDATE = 0, "
         "ENDMSG = ''" + scoring);
    exec("UPDATE mis.Misc SET STATUS = 2");
    exec("UPDATE tm.Team SET ADJUSTPTS = 0 WHERE ADJUSTPTS <> 0");
    exec("COMMIT");
    const double ms = MsSince(began);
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
        memoryReplay = MsSince(began);
    }

    // (1), then the rest of (2), on the data disk.
    Tournament t(disk, catalogue);
    const double diskStart = t.start();
    std::mt19937 random(7);
    bench::Timings step, floor;
    double diskReplay = 0;
    long diskEntries = 0;
    {
        t.closeFiles();
        bench::ResultFloor hand(t.app, t.folder / "floor");
        for (int i = 0; i < 200; ++i) {
            std::vector<bench::WrittenRow> rows;
            double ms = 0;
            if (!t.enterNext(random, ms, &rows)) fail("the tournament ended before 200 results");
            step.add(ms);
            diskReplay += ms;
            ++diskEntries;
            floor.add(hand.run(rows));
        }
    }
    double ms = 0;
    while (t.enterNext(random, ms)) {
        diskReplay += ms;
        ++diskEntries;
    }

    // (3) The recounts on the wrestled-out tournament, each run beside its floor.
    bench::Timings teamRuns, teamFloors, winLossRuns, winLossFloors;
    {
        t.closeFiles();
        RecountFloor hand(t.app);
        t.rt.window("Calculate Team Scores");
        for (int i = 0; i < 5; ++i) {
            auto began = Clock::now();
            if (!results::CalculateTeamScores(t.app)) fail("team scores");
            teamRuns.add(MsSince(began));
            teamFloors.add(hand.teamScores());
            // The caller holds Weights open, as the outputs that recount do.
            core::FileUse weights(t.app, t.app.Weights);
            began = Clock::now();
            if (!results::UpdateWinLossRecords(t.app)) fail("won-lost records");
            winLossRuns.add(MsSince(began));
            weights.release();
            winLossFloors.add(hand.winLoss());
        }
    }

    // (4) Every weight class reset, from the same wrestled-out files each time.
    bench::Timings resetRuns, resetFloors;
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
            resetRuns.add(MsSince(began));
            restore();
            resetFloors.add(ResetFloor(t.app));
        }
    }

    const double floorMedian = floor.median();
    std::printf("(1) one result on the data disk (%s), 200 results interleaved with their floor:\n", disk.c_str());
    bench::PrintBesideFloor("SaveMatchResult", step, floor);
    std::printf("(2) 14 weight classes on 64:Dbl Elim 8 Places, about 50 wrestlers each:\n");
    std::printf("    memory file system (%s): start pass %.0f ms; %ld results replayed in %.2f s (%.2f ms each)\n",
                memory.c_str(), memoryStart, memoryEntries, memoryReplay / 1000, memoryReplay / double(memoryEntries));
    std::printf("    data disk: start pass %.0f ms; %ld results replayed in %.2f s, floor %ld x %.2f ms = %.2f s, ratio %.2f\n",
                diskStart, diskEntries, diskReplay / 1000, diskEntries, floorMedian, diskEntries * floorMedian / 1000,
                diskReplay / (diskEntries * floorMedian));
    auto recount = [](const char* what, const bench::Timings& runs, const bench::Timings& floors) {
        bench::PrintBesideFloor(what, runs, floors, 1);
    };
    std::printf("(3) recounted on that tournament, every record rewritten, 5 runs interleaved with their floor:\n");
    recount("CalculateTeamScores (24 teams)", teamRuns, teamFloors);
    recount("UpdateWinLossRecords (896 wrestler records)", winLossRuns, winLossFloors);
    std::printf("(4) all 14 weight classes reset in one transaction, 5 runs interleaved with their floor:\n");
    recount("ResetTourneyFiles", resetRuns, resetFloors);
    return 0;
}
