// Building a tournament of 14 weight classes on 64-line formats (about 1,800 bouts): the
// time CreateNewTourneyFiles takes, from its weight classes to every match, slot and bye line;
// and, interleaved with it, the time BuildTourneyFiles takes to copy such a tournament with 800
// wrestlers (Change Formats), which should stay within three times the creation. Not run by
// the tests.
//
//     build/bench/tourney_build_bench [path/to/formats/catalogue.txt]
#include "catalogue_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "formats/catalogue.h"
#include "core/app/open_data_file.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

// Each stage that fails returns its own exit code, 1 to 6, before any figure is printed, so the
// timings shown come from complete rounds.
int main(int argc, char** argv)
{
    const char* source = argc > 1 ? argv[1] : KRV_CATALOGUE_SOURCE;
    ui::ScriptedRuntime rt;
    core::App app(rt);
    const bench::CatalogueStart started = bench::StartCatalogueFolder(app, source);
    const std::filesystem::path folder = started.folder;
    const long position = started.format;
    if (position == 0) return 1;

    constexpr int kRounds = 3;
    constexpr short kClasses = 14;
    constexpr int kWrestlers = 800;
    std::vector<double> created, copied;
    long bouts = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Every round takes a fresh pair of tournament numbers, 1 and 2, then 3 and 4, then 5 and
        // 6, so no build meets the files of an earlier round.
        const short source = short(2 * round + 1), copy = short(2 * round + 2);
        // Nonzero makes CreateNewTourneyFiles skip the teams and fill each class by its bracket
        // lines; with 0 it would write teams first and give every team a wrestler in each class.
        app.Misc.rec.OPENTRNY = 1;
        app.Misc.rec.TOURNEYNUM = source;
        core::SetTourneyFileNames(app, source);
        {
            core::FileUse weights(app, app.Weights);
            for (short n = 1; n <= kClasses; ++n) {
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
        created.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        {
            core::FileUse results(app, app.Results);
            bouts = app.Results.records();
        }

        // The tournament's wrestlers, spread over its classes; all of them fit the copy's.
        {
            // These join the byes CreateNewTourneyFiles has just written, which the copy skips by
            // name. 800 over 14 classes makes 58 in the first two and 57 in the rest; a class with
            // more wrestlers than free lines would have none of them placed, and the copy would do
            // less work.
            core::FileUse wrestlers(app, app.wrestlers);
            if (app.wrestlers.stream() != kf::Ok) return 4;
            for (int w = 0; w < kWrestlers; ++w) {
                app.wrestlers.clearBuffer();
                app.wrestlers.rec.NAME = "Wrestler " + std::to_string(w + 1);
                // Must be the same text as CLASS above, since the copy compares the two as
                // strings: w = 0 gives 105, w = 13 gives 170 and w = 14 starts again at 105.
                app.wrestlers.rec.WEIGHT = std::to_string(100 + 5 * (1 + w % kClasses));
                app.wrestlers.rec.TEAM = "T" + std::to_string(w % 40);
                if (app.wrestlers.add() != kf::Ok) return 4;
            }
            if (app.wrestlers.flush() != kf::Ok) return 4;
        }
        app.Weights.close();
        if (app.session.copy(app.Weights.name(), core::TourneyFilePath(app, "wt", copy)) != kf::Ok) return 5;
        // Only Weights and TOURNEYNUM move on to the copy's number. Team and wrestlers keep the
        // source's file names, because BuildTourneyFiles reads the old records through them and
        // derives the new names from TOURNEYNUM.
        app.Weights.setName(core::TourneyFilePath(app, "wt", copy));
        app.Misc.rec.TOURNEYNUM = copy;
        rt.window("Creating Copy ...");
        start = std::chrono::steady_clock::now();
        {
            // BuildTourneyFiles walks Weights without opening it, so the caller has to hold it
            // open.
            core::FileUse weights(app, app.Weights);
            char nnn[8];
            std::snprintf(nnn, sizeof nnn, "%03d", copy);
            if (!brackets::BuildTourneyFiles(app, nnn, 1)) return 6;
        }
        copied.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(folder);
    std::printf("14 weight classes on 64-line formats, %ld bouts:\n", bouts);
    for (int round = 0; round < kRounds; ++round)
        std::printf("  created in %.1f ms; copied with %d wrestlers in %.1f ms: %.2f x the creation\n",
                    created[std::size_t(round)] * 1000, kWrestlers, copied[std::size_t(round)] * 1000,
                    copied[std::size_t(round)] / created[std::size_t(round)]);
    // The two minima may come from different rounds, so the last ratio can differ from every ratio
    // printed per round.
    const double bestCreated = *std::min_element(created.begin(), created.end());
    const double bestCopied = *std::min_element(copied.begin(), copied.end());
    std::printf("best of %d: created %.1f ms, copied %.1f ms, ratio %.2f\n", kRounds, bestCreated * 1000,
                bestCopied * 1000, bestCopied / bestCreated);
    return 0;
}
