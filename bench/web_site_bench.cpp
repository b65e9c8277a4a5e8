// The web site of a finished tournament: weight classes on "64:Dbl Elim 8 Places" built as the
// bracket-sheet benchmark builds them, every bout decided, status 4 and one format for all (so
// the pairings and results pages are written too); two sizes, 14 classes and 24 teams, then 28
// classes and 384 teams, so the team pages show whether they grow with the teams alone. Each
// round, interleaved:
// - GenerateWebSite whole, with the time of its recounts and of each of its seven steps;
// - the floor: as many files and bytes written through the text file, line by line.
// Rows print min, median and max over the rounds. The tournaments are built in the temporary
// folder (TMPDIR; /dev/shm for a memory file system).
//
//     build/bench/web_site_bench [rounds] [path/to/formats/catalogue.txt]
#include "timings.h"
#include "decided_tourney.h"
#include "brackets/builders/tourney_builders.h"
#include "formats/catalogue.h"
#include "reports/web_site/generate_web_site.h"
#include "textfile/textfile.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::Clock;

struct Size {
    int classes, teams;
};
constexpr Size Sizes[] = {{14, 24}, {28, 384}};

using Row = bench::Timings;

// Every line a wrestler of one of the teams, every bout won by its top side; the tournament
// finished.
bool buildTourney(core::App& app, ui::ScriptedRuntime& rt, long format, Size size)
{
    return bench::BuildDecidedTourney(app, rt, format, {size.classes, size.teams, true}, [](records::Misc& misc) {
        misc.NAME = "County Championships";
        misc.LOCATION = "Valley High School";
        misc.DATE = "March 2, 2024";
        misc.STATUS = records::TourneyStatus::Finished;
        misc.ALLSAMEFORMAT = 1;
        misc.TEAMSCORES = 1;
    });
}

struct Written {
    std::size_t files = 0, bytes = 0, lines = 0;
};
Written measure(const std::filesystem::path& folder)
{
    Written w;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        ++w.files;
        w.bytes += std::size_t(e.file_size());
    }
    return w;
}

// The floor: as many files and bytes through the text file, in lines of 80 characters.
bool writeFloor(const std::filesystem::path& folder, const Written& like)
{
    std::filesystem::create_directories(folder);
    const std::string line(79, 'x');
    const std::size_t linesPerFile = like.bytes / like.files / 80 + 1;
    for (std::size_t f = 0; f < like.files; ++f) {
        tf::TextFile file;
        file.setName(folder / ("page" + std::to_string(f) + ".htm"));
        if (file.create() != tf::Ok) return false;
        for (std::size_t l = 0; l < linesPerFile; ++l) file.add(line);
        if (file.close() != tf::Ok) return false;
    }
    return true;
}

// One size's rounds and its rows; false when the tournament or a site could not be written.
bool runSize(Size size, int rounds, const std::vector<records::FormatLayout>& formats)
{
    const std::filesystem::path folder = bench::MakeRunFolder(std::filesystem::temp_directory_path(), "krv-bench");
    if (folder.empty()) return false;

    ui::ScriptedRuntime rt;
    core::App app(rt);
    const long format = bench::WriteCatalogueFolder(app, folder, formats, "64:Dbl Elim 8 Places");
    if (format == 0 || !buildTourney(app, rt, format, size)) {
        std::fprintf(stderr, "the tournament could not be built\n");
        return false;
    }
    app.WebSiteName = "county";

    constexpr int Steps = 7;
    const char* stepNames[Steps] = {"home", "teams", "pairings", "brackets", "weights", "results", "photos"};
    Row whole, recounts, pages, floor;
    std::vector<Row> steps(Steps);
    Written written;
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::remove_all(folder / "web");
        rt.window("Calculate Team Scores");
        std::vector<Clock::time_point> marks;
        const auto start = Clock::now();
        const bool ok = reports::GenerateWebSite(app, [&](std::string_view) { marks.push_back(Clock::now()); });
        const auto end = Clock::now();
        if (!ok || marks.size() != Steps) {
            std::fprintf(stderr, "the site was not written\n");
            return false;
        }
        whole.add(std::chrono::duration<double, std::milli>(end - start).count());
        recounts.add(std::chrono::duration<double, std::milli>(marks[0] - start).count());
        pages.add(std::chrono::duration<double, std::milli>(end - marks[0]).count());
        for (int s = 0; s < Steps; ++s)
            steps[s].add(std::chrono::duration<double, std::milli>((s + 1 < Steps ? marks[s + 1] : end) - marks[s]).count());
        written = measure(folder / "web");

        std::filesystem::remove_all(folder / "floor");
        const auto floorStart = Clock::now();
        if (!writeFloor(folder / "floor", written)) return false;
        floor.add(bench::MsSince(floorStart));
    }
    std::filesystem::remove_all(folder);

    auto print = [](const std::string& what, const Row& r) {
        std::printf("  %-40s %8.1f %8.1f %8.1f ms\n", what.c_str(), r.at(0), r.at(0.5), r.at(1));
    };
    std::printf("%d classes on 64:Dbl Elim 8 Places, %d teams, every bout decided, in %s: %zu pages, %.2f MB; "
                "%d rounds (min, median, max)\n",
                size.classes, size.teams, folder.parent_path().c_str(), written.files, double(written.bytes) / 1e6, rounds);
    print("GenerateWebSite, whole", whole);
    print("  recounts (win percentages, team scores)", recounts);
    print("  pages (steps 1 to 7)", pages);
    for (int s = 0; s < Steps; ++s) print(std::string("    ") + stepNames[s], steps[s]);
    print("floor: as many files and bytes, text file", floor);
    std::printf("ratio of the pages to the floor: %.1f; the teams step: %.2f ms a team, %.3f ms a team and class\n",
                pages.at(0.5) / floor.at(0.5), steps[1].at(0.5) / size.teams,
                steps[1].at(0.5) / (size.teams * size.classes));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* source = argc > 2 ? argv[2] : KRV_CATALOGUE_SOURCE;
    formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(source);
    if (!catalogue.errors.empty()) return 1;
    for (const Size& size : Sizes)
        if (!runSize(size, rounds, catalogue.formats)) return 2;
    return 0;
}
