// The exchange files: importing a team/wrestler pair and a comma-delimited pair of 300 teams
// and 5,000 wrestlers into the pre-entry files (read whole, teams checked, one transaction),
// and exporting a tournament of 1,000 wrestlers in both formats (read, written beside the
// targets, moved into place). Each is measured beside its floor in the same run, interleaved:
// the keyed-file layer adding the same records in stream mode to fresh files and closing them.
// Medians over the rounds, their ratio and the absolute times. Not run by the tests.
//
//     build/bench/exchange_bench [folder (default: the current folder)] [rounds (default 7)]
#include "run_folder.h"
#include "timings.h"
#include "core/app/open_data_file.h"
#include "entries/exchange/comma_exchange.h"
#include "entries/exchange/export_writing.h"
#include "entries/exchange/import_records.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;
namespace fs = std::filesystem;

// Leaves through std::exit with status 1, so the locals of main are not destroyed and the run
// folder stays on disk. Being noreturn, it can end a failed check anywhere, also in lambdas that
// return a value.
[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "exchange_bench: %s\n", what.c_str());
    std::exit(1);
}

// The abbreviation starts from 10000, so it keeps five digits for the indexes used here: team 7 is
// "T10007". wrestler() builds its TEAM the same way, and the two must stay in step for wrestlers
// to name teams that exist.
records::TeamLayout team(int i)
{
    records::TeamLayout t{};
    t.NAME = "Team number " + std::to_string(i);
    t.ABBRV = "T" + std::to_string(10000 + i);
    t.CITY = "Springfield";
    t.HEADCOACH = "Coach " + std::to_string(i);
    t.COMMENT = "Arrives Friday evening.";
    return t;
}

// Everything follows from the index, so each run gets the same records. With 300 teams, wrestler
// 305 is in class 155 (305 % 14 = 11), on team "T10005", with 25 and 8 in the two WINLOSE cells.
// `teams` must not be zero, nor more than the number of teams made beside the wrestlers.
records::WrestlerLayout wrestler(int i, int teams)
{
    records::WrestlerLayout w{};
    w.WEIGHT = std::to_string(100 + 5 * (i % 14));
    w.NAME = "Wrestler " + std::to_string(i);
    w.TEAM = "T" + std::to_string(10000 + i % teams);
    w.YEAR = "Jr";
    w.COMMENT = "state qualifier";
    w.SCORER = 1;
    w.WINLOSE(1, 1) = kf::Byte(i % 40);
    w.WINLOSE(2, 1) = kf::Byte(i % 9);
    return w;
}

// The floor: the same records streamed into fresh files of the same layouts and closed.
template <class T, class W>
void streamFloor(core::App& app, const fs::path& folder, const kf::FileDecl& teamDecl, const kf::FileDecl& wrestlerDecl,
                 const std::vector<records::TeamLayout>& teams, const std::vector<records::WrestlerLayout>& wrestlers)
{
    kf::KeyedFile<T> t(app.session, teamDecl);
    kf::KeyedFile<W> w(app.session, wrestlerDecl);
    t.setName(folder / "floor-team.TPS");
    w.setName(folder / "floor-wrestler.TPS");
    // Generic because the two files hold different record types. The assignment to file.rec also
    // converts: the import floors give a WrestlerLayout to a file of ImpWrestlerLayout.
    auto fill = [](auto& file, const auto& records) {
        if (file.create() != kf::Ok || file.open() != kf::Ok || file.stream() != kf::Ok) fail("floor");
        for (const auto& r : records) {
            file.rec = r;
            if (file.add() != kf::Ok) fail("floor add");
        }
        // Flushing and closing belong to the fill, so floorOf times them together with the adds.
        if (file.flush() != kf::Ok || file.close() != kf::Ok) fail("floor flush");
    };
    fill(t, teams);
    fill(w, wrestlers);
}

// Times in milliseconds, one entry per round in both vectors, so equal indexes come from the same
// round.
struct Row {
    const char* name;
    std::vector<double> work, floor;
};

void printRow(const Row& r)
{
    // The ratio is that of the two medians, not the median of the rounds' ratios: work 30, 40, 80
    // against floor 10, 20, 20 prints 40 / 20 = 2.00. A floor median of 0 prints a ratio of 0
    // instead of dividing by it.
    const double w = bench::Median(r.work), f = bench::Median(r.floor);
    std::printf("%-34s %9.1f ms   floor %9.1f ms   ratio %5.2f\n", r.name, w, f, f > 0 ? w / f : 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path under = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    // Text that is no number gives 0 from atoi, which is raised to 1, so every median has at least
    // one sample.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const fs::path folder = bench::MakeRunFolder(under, "krv-exchange-bench");
    if (folder.empty()) fail("cannot make a folder");

    ui::ScriptedRuntime rt;
    core::App app(rt);
    core::InitGlobalData(app);
    app.ProgramFolder = folder;
    fs::create_directories(app.dataFolder());
    fs::create_directories(folder / "export");
    core::SetSharedFileNames(app);
    // The names of tournament 1 have to be set before the rename below, which takes its targets
    // from app.Team and app.wrestlers.
    core::SetTourneyFileNames(app, 1);

    // The sources of the imports: 300 teams and 5,000 wrestlers in both formats.
    entries::ExchangeRecords source;
    // The wrestlers are dealt round the same 300 teams, so each names a team in the list: the
    // first 200 teams get 17 wrestlers, the other 100 get 16.
    for (int i = 0; i < 300; ++i) source.teams.push_back(team(i));
    for (int i = 0; i < 5000; ++i) source.wrestlers.push_back(wrestler(i, 300));
    entries::ExchangeFailure failure;
    const entries::ExchangePair pair = entries::PairNamesToWrite(folder / "export/source");
    const entries::ExchangePair csv = entries::MakeExportFileNames(folder / "export/source");
    std::vector<std::string> teamLines, wrestlerLines;
    for (const auto& t : source.teams) teamLines.push_back(entries::CsvTeamLine(t));
    for (const auto& w : source.wrestlers)
        wrestlerLines.push_back(entries::CsvWrestlerLine(w, w.COMMENT.view(), w.WINLOSE(1, 1), w.WINLOSE(2, 1)));
    if (!entries::WritePairFiles(app, pair, source, failure) ||
        !entries::WriteCsvFiles(app, csv, teamLines, wrestlerLines, failure))
        fail(failure.error);

    // The tournament of the exports: 60 teams and 1,000 wrestlers.
    entries::ExchangeRecords tourney;
    for (int i = 0; i < 60; ++i) tourney.teams.push_back(team(i));
    for (int i = 0; i < 1000; ++i) tourney.wrestlers.push_back(wrestler(i, 60));
    // Here streamFloor is no measurement: it writes the tournament's own files, hence the
    // tournament declarations and WrestlerLayout.
    streamFloor<records::TeamLayout, records::WrestlerLayout>(app, folder, records::TeamFile, records::WrestlersFile,
                                                              tourney.teams, tourney.wrestlers);
    // Every later floor writes to the same two floor names, so the tournament's files must be
    // moved away before the rounds begin.
    if (app.session.rename(folder / "floor-team.TPS", app.Team.name()) != kf::Ok ||
        app.session.rename(folder / "floor-wrestler.TPS", app.wrestlers.name()) != kf::Ok)
        fail("tournament files");

    // Returns the milliseconds of one import. The clock starts after the removals and covers
    // reading, the team check and writing; the first step that fails skips the rest.
    auto importInto = [&](const std::function<bool(entries::ExchangeRecords&)>& read) {
        // Each import starts from no pre-entry files; one that is not there is nothing to remove.
        static_cast<void>(app.session.remove(app.Imp_Team.name()));
        static_cast<void>(app.session.remove(app.Imp_Wrs.name()));
        entries::ExchangeRecords r;
        entries::ImportCounts counts;
        const auto started = Clock::now();
        if (!read(r) || !entries::DropTeamsOnFile(app, r.teams, true, [](const std::string&) {}, failure) ||
            !entries::WriteImportRecords(app, r, true, [](std::string_view, std::string_view) {}, counts, failure))
            fail(failure.error);
        // An import that left wrestlers out would have done less work than its floor, so its time
        // is not accepted.
        if (counts.wrestlers != 5000) fail("import counts");
        return bench::MsSince(started);
    };
    // The two tags only carry the record types, and their values are never read. Passing them by
    // value drops the const of the arguments, so T and W are the plain layouts.
    auto floorOf = [&](const entries::ExchangeRecords& r, auto teamTag, auto wrestlerTag) {
        using T = decltype(teamTag);
        using W = decltype(wrestlerTag);
        const auto started = Clock::now();
        streamFloor<T, W>(app, folder, records::ImpTeamFile, records::ImpWrsFile, r.teams, r.wrestlers);
        return bench::MsSince(started);
    };

    Row importPair{"import pair (300 + 5,000)", {}, {}}, importCsv{"import comma pair (300 + 5,000)", {}, {}};
    Row exportPair{"export pair (60 + 1,000)", {}, {}}, exportCsv{"export comma pair (60 + 1,000)", {}, {}};
    const records::TeamLayout t{};
    const records::ImpWrestlerLayout w{};
    for (int round = 0; round < rounds; ++round) {
        // Each measurement is followed directly by its floor, so a change in the machine's load
        // during the run tends to touch both.
        importPair.work.push_back(importInto([&](auto& r) { return entries::ReadPairFiles(app, pair, r, failure); }));
        importPair.floor.push_back(floorOf(source, t, w));
        importCsv.work.push_back(importInto([&](auto& r) { return entries::ReadCsvFiles(csv, r, failure, [](const auto&) { return std::nullopt; }); }));
        importCsv.floor.push_back(floorOf(source, t, w));

        // The exports read the tournament files put in place above and write to the same target
        // names in each round.
        auto started = Clock::now();
        if (!entries::ExportAllToPair(app, entries::PairNamesToWrite(folder / "export/out"), failure)) fail(failure.error);
        exportPair.work.push_back(bench::MsSince(started));
        // The export floors also go into the pre-entry layouts, but with the tournament's 60 teams
        // and 1,000 wrestlers, so the record counts match.
        exportPair.floor.push_back(floorOf(tourney, t, w));
        started = Clock::now();
        if (!entries::ExportAllToCsv(app, entries::MakeExportFileNames(folder / "export/out"), failure))
            fail(failure.error);
        exportCsv.work.push_back(bench::MsSince(started));
        exportCsv.floor.push_back(floorOf(tourney, t, w));
    }
    std::printf("exchange_bench: %d rounds in %s, medians\n", rounds, folder.c_str());
    for (const Row& r : {importPair, importCsv, exportPair, exportCsv}) printRow(r);
    // Reached only when every round succeeded.
    fs::remove_all(folder);
    return 0;
}
