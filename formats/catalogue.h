// The whole catalogue: every format of catalogue.txt built into its record, checked with
// ValidateFormat, and written through the keyed-file layer.
#pragma once

#include "keyedfile/keyedfile.h"
#include "core/records/format_layout.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct BuiltCatalogue {
    std::vector<records::FormatLayout> formats;  // in the order of the source; the first is the default
    std::vector<std::string> errors;             // from reading, planning, drawing and checking
};

BuiltCatalogue BuildCatalogue(std::string_view text, std::string_view sourceName);
BuiltCatalogue BuildCatalogueFile(const std::filesystem::path& source);

// Writes a new catalogue file holding the formats in order, the first at record position 2.
// The file is written beside its name and renamed over it only when complete.
int WriteCatalogue(kf::Session& session, const std::vector<records::FormatLayout>& formats,
                   const std::filesystem::path& file);

// Writes a custom format file (".CUS") holding the one format at record position 2.
int WriteCustomFormat(kf::Session& session, const records::FormatLayout& format, const std::filesystem::path& file);

}  // namespace formats
