// The delivered format catalogue: a fresh data folder gets a copy of it at start-up, so that
// it never starts with an empty catalogue. An existing catalogue that holds a format, which
// users extend with imported custom formats, is never replaced.
#pragma once

#include "keyedfile/keyedfile.h"

#include <filesystem>

namespace core {

inline constexpr const char* CatalogueFileName = "formats.tps";

struct CatalogueInstall {
    int code = kf::Ok;    // kf error code; the session keeps its text
    bool copied = false;  // the delivered catalogue was copied in
};

// Copies `delivered` to dataFolder / "formats.tps" when that file is missing or holds no
// format (made empty by an opening while the delivered catalogue was missing), making the
// folder when needed. Leaves a catalogue with formats, or one it cannot read, alone (Ok, not
// copied).
CatalogueInstall InstallFormatCatalogue(kf::Session& session, const std::filesystem::path& delivered,
                                        const std::filesystem::path& dataFolder);

}  // namespace core
