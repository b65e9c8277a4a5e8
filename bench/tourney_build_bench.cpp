// Building a tournament of 14 weight classes on 64-line formats (about 1,800 bouts): the
// time CreateNewTourneyFiles takes, from its weight classes to every match, slot and bye line.
// Not run by the tests.
//
//     build/bench/tourney_build_bench [path/to/formats/catalogue.txt]
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "formats/catalogue.h"
#include "core/app/open_data_file.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* source = argc > 1 ? argv[1] : KRV_CATALOGUE_SOURCE;
    std::string pattern = (std::filesystem::temp_directory_path() / "krv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path folder = pattern;

    ui::ScriptedRuntime rt;
    core::App app(rt);
    formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(source);
    if (!catalogue.errors.empty()) return 1;
    const long position = bench::WriteCatalogueFolder(app, folder, catalogue.formats, "64:Dbl Elim 8 Places");
    if (position == 0) return 1;

    double best = 1e9;
    long bouts = 0;
    for (int round = 0; round < 3; ++round) {
        app.Misc.rec.OPENTRNY = 1;
        core::SetTourneyFileNames(app, short(round + 1));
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
        rt.window("Creating Tourney ...");
        auto start = std::chrono::steady_clock::now();
        if (!brackets::CreateNewTourneyFiles(app, 1)) return 3;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        core::FileUse results(app, app.Results);
        bouts = app.Results.records();
    }
    std::filesystem::remove_all(folder);
    std::printf("14 weight classes on 64-line formats, %ld bouts: %.1f ms (best of 3)\n", bouts, best * 1000);
    return 0;
}
