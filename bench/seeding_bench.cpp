// Seeding one 64-line weight class of 60 wrestlers in a tournament of 14 such classes (896
// bracket lines): the automatic preparation (work list, win percentages of every wrestler,
// chart) and its Done (draw, fill, slots, seeded mark, chart redraw), each beside one durable
// one-row commit of hand-written SQLite, measured interleaved in the same run. Prints the best
// of 3 of each and its ratio to the best and to the median commit (the disk of a shared
// machine is noisy; the best commit is often a lucky one). Not run by the tests.
//
//     build/bench/seeding_bench [path/to/formats/catalogue.txt]
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "brackets/seeding/bracket_fill.h"
#include "brackets/seeding/seed_weight.h"
#include "core/app/open_data_file.h"
#include "core/lookups/shared_lookups.h"
#include "results/points/win_percentages.h"
#include "formats/catalogue.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double timed(const std::function<bool()>& work, const char* what = "")
{
    const auto start = Clock::now();
    if (!work()) {
        std::fprintf(stderr, "the benchmarked work failed: %s\n", what);
        std::exit(2);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor: one row inserted and committed durably, as the data files are written
// (rollback journal, synchronous EXTRA: the folder synced after the journal goes).
class OneRowCommit {
public:
    explicit OneRowCommit(const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_,
                         "PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA; CREATE TABLE t (a INTEGER, b TEXT)",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            std::exit(1);
    }
    ~OneRowCommit() { sqlite3_close(db_); }
    OneRowCommit(const OneRowCommit&) = delete;
    OneRowCommit& operator=(const OneRowCommit&) = delete;
    bool operator()()
    {
        if (sqlite3_exec(db_, "INSERT INTO t VALUES (1, 'one row')", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_));
        return false;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* source = argc > 1 ? argv[1] : KRV_CATALOGUE_SOURCE;
    ui::ScriptedRuntime rt;
    rt.window("Creating Tourney ...");
    rt.window("Preparing Seeds ...");
    core::App app(rt);
    const bench::CatalogueStart started = bench::StartCatalogueFolder(app, source);
    const std::filesystem::path folder = started.folder;
    const long position = started.format;
    if (position == 0) return 1;

    // The tournament: 14 weight classes on 64 lines, the first with 60 wrestlers.
    {
        core::FileUse misc(app, app.Misc);
        app.Misc.clearBuffer();
        app.Misc.rec.NAME = "Bench Open";
        app.Misc.rec.TOURNEYNUM = 1;
        app.Misc.rec.OPENTRNY = 1;
        app.Misc.rec.STATUS = 1;
        app.Misc.rec.AUTOSEED = 1;
        app.Misc.rec.RANDOMIZEBYES = 1;
        if (app.Misc.add() != kf::Ok) return 2;
        app.OpenTourneyPointer = long(app.Misc.position());
    }
    core::SetTourneyFileNames(app, 1);
    {
        core::FileUse weights(app, app.Weights);
        for (short n = 1; n <= 14; ++n) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = n;
            app.Weights.rec.CLASS = std::to_string(100 + 5 * n);
            app.Weights.rec.FORMATPTR = position;
            if (!tourney::ApplyFormatToWeight(app) || app.Weights.add() != kf::Ok) return 2;
        }
    }
    if (!brackets::CreateNewTourneyFiles(app, 1)) return 3;
    {
        core::FileUse wrestlers(app, app.wrestlers);
        if (app.session.beginTransaction({&app.wrestlers}) != kf::Ok) return 4;
        int entered = 0;
        if (app.wrestlers.set() != kf::Ok) return 4;
        while (entered < 60 && app.wrestlers.next() == kf::Ok) {
            if (app.wrestlers.rec.WEIGHT != "105") continue;
            app.wrestlers.rec.NAME = "Wrestler " + std::to_string(++entered);
            app.wrestlers.rec.TEAM = "T" + std::to_string(entered % 12);
            app.wrestlers.rec.WINLOSE(1, 1) = kf::Byte(entered % 23);
            app.wrestlers.rec.WINLOSE(2, 1) = kf::Byte(entered % 7);
            if (app.wrestlers.put() != kf::Ok) return 4;
        }
        if (app.session.commit() != kf::Ok) return 4;
    }

    core::FileUse weights(app, app.Weights);
    OneRowCommit commit(folder / "floor.sqlite");
    std::vector<double> commits;  // every floor sample: the disk is noisy, so its median is shown too
    double bestPrepare = 1e9, bestRecalc = 1e9, bestDone = 1e9, bestReseed = 1e9;
    for (int round = 0; round < 3; ++round) {
        app.Weights.clearBuffer();
        app.Weights.rec.CLASS = "105";
        if (app.Weights.get(records::WT_WEIGHTKEY) != kf::Ok) return 5;
        app.Weights.rec.HASSEEDED = records::SeedState::NotSeeded;
        if (app.Weights.put() != kf::Ok) return 5;

        for (int i = 0; i < 3; ++i) commits.push_back(timed([&] { return commit(); }, "commit"));
        bestRecalc = std::min(bestRecalc, timed([&] { return results::RecalcWinPercentages(app); }, "recalc"));
        for (int i = 0; i < 3; ++i) commits.push_back(timed([&] { return commit(); }, "commit"));
        brackets::SeedingGlobals g;
        {
            std::unique_ptr<brackets::SeedingFiles> files;
            bestPrepare = std::min(bestPrepare, timed([&] {
                files = std::make_unique<brackets::SeedingFiles>(app);
                return files->ready() && brackets::PrepareAutoSeed(app, g);
            }, "preparation"));
            for (int i = 0; i < 3; ++i) commits.push_back(timed([&] { return commit(); }, "commit"));
            bestDone = std::min(bestDone, timed([&] { return brackets::FinishAutoSeed(app, g); }, "done"));
        }
        for (int i = 0; i < 3; ++i) commits.push_back(timed([&] { return commit(); }, "commit"));

        // The same class to be reseeded: its list from the bracket, without recalculation.
        app.Weights.rec.HASSEEDED = records::SeedState::MustReseed;
        if (app.Weights.put() != kf::Ok) return 5;
        {
            std::unique_ptr<brackets::SeedingFiles> files;
            bestReseed = std::min(bestReseed, timed([&] {
                files = std::make_unique<brackets::SeedingFiles>(app);
                return files->ready() && brackets::PrepareAutoSeed(app, g);
            }, "reseed preparation"));
        }
        for (int i = 0; i < 3; ++i) commits.push_back(timed([&] { return commit(); }, "commit"));
    }
    std::filesystem::remove_all(folder);

    std::sort(commits.begin(), commits.end());
    const double bestCommit = commits.front(), medianCommit = commits[commits.size() / 2];
    auto row = [&](const char* what, double seconds) {
        std::printf("%-68s %8.1f ms  %7.1f best  %7.1f median commits\n", what, seconds * 1000, seconds / bestCommit,
                    seconds / medianCommit);
    };
    std::printf("64-line weight class, 60 wrestlers, 14 classes (896 bracket lines); best of 3\n");
    std::printf("one durable one-row commit (hand-written SQLite): best %.1f ms, median %.1f ms of %zu\n",
                bestCommit * 1000, medianCommit * 1000, commits.size());
    row("preparation: scratch files, list, RecalcWinPercentages, chart", bestPrepare);
    row("  of it RecalcWinPercentages over every wrestler (alone)", bestRecalc);
    row("Done: FinishAutoSeed", bestDone);
    row("preparation of a reseed (list from the bracket, no recalculation)", bestReseed);
    return 0;
}
