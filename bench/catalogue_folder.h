// What the tournament benchmarks start from: a program folder whose data folder holds the
// delivered format catalogue, and the record position of the format their brackets use.
#pragma once

#include "run_folder.h"
#include "brackets/builders/tourney_builders.h"
#include "core/app/app.h"
#include "core/app/open_data_file.h"
#include "formats/catalogue.h"
#include "tourney/weights/format_copy.h"
#include "ui/scripted_runtime.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The position of `formatName` in the written catalogue; 0 when the catalogue could not be
// written or holds no such format.
inline long WriteCatalogueFolder(core::App& app, const std::filesystem::path& folder,
                                 const std::vector<records::FormatLayout>& formats, std::string_view formatName)
{
    core::InitGlobalData(app);
    app.ProgramFolder = folder;
    std::filesystem::create_directories(app.dataFolder());
    core::SetSharedFileNames(app);
    if (formats::WriteCatalogue(app.session, formats, app.Formats.name()) != kf::Ok) return 0;
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].NAME == formatName) return long(i) + 2;  // the catalogue's first record is at 2
    return 0;
}

// A fresh program folder under the temporary directory holding the catalogue built from
// `source`, and the position of the format the benchmarks' brackets use; format 0 when a step
// failed.
struct CatalogueStart {
    std::filesystem::path folder;
    long format = 0;
};

inline CatalogueStart StartCatalogueFolder(core::App& app, const char* source)
{
    CatalogueStart start{MakeRunFolder(std::filesystem::temp_directory_path(), "krv-bench"), 0};
    const formats::BuiltCatalogue catalogue = formats::BuildCatalogueFile(source);
    if (!start.folder.empty() && catalogue.errors.empty())
        start.format = WriteCatalogueFolder(app, start.folder, catalogue.formats, "64:Dbl Elim 8 Places");
    return start;
}

// Tournament 1 of `classes` weight classes "105", "110", ... on the format at `format`, its
// files built (slots, bouts and a "Bye" wrestler on every line); false when a step failed.
inline bool BuildWeightClasses(core::App& app, ui::ScriptedRuntime& rt, long format, int classes)
{
    app.Misc.rec.OPENTRNY = 1;
    app.Misc.rec.TOURNEYNUM = 1;
    core::SetTourneyFileNames(app, 1);
    {
        core::FileUse weights(app, app.Weights);
        for (short n = 1; n <= classes; ++n) {
            app.Weights.clearBuffer();
            app.Weights.rec.NUMBER = n;
            app.Weights.rec.CLASS = std::to_string(100 + 5 * n);
            app.Weights.rec.FORMATPTR = format;
            if (!tourney::ApplyFormatToWeight(app) || app.Weights.add() != kf::Ok) return false;
        }
    }
    rt.window("Creating Tourney ...");
    return brackets::CreateNewTourneyFiles(app, 1);
}

}  // namespace bench
