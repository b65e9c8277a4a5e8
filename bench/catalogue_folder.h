// What the tournament benchmarks start from: a program folder whose data folder holds the
// delivered format catalogue, and the record position of the format their brackets use.
#pragma once

#include "core/app/app.h"
#include "core/app/open_data_file.h"
#include "formats/catalogue.h"

#include <filesystem>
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

}  // namespace bench
