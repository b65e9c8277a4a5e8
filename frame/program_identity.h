// Where the program's documentation is: the pages shipped beside the program that the OnLine
// menu opens. Who makes it (the lines the splash, the about box and the update notice show)
// and its icon are core's, shared with the roster program.
#pragma once

#include "core/app/app.h"
#include "core/app/maker_identity.h"

#include <filesystem>

namespace krv7 {

// The shipped pages, relative to the program's own folder.
inline constexpr const char* UserManualPage = "docs/manual.html";
inline constexpr const char* RosterEntryPage = "docs/roster.html";
inline constexpr const char* MakerPage = "docs/about.html";

using core::MakerLines;
using core::MakerWebAddress;
using core::ProgramIconFile;

// A shipped page (one of the pages above) as a path in the program's own folder.
std::filesystem::path ShippedPage(const core::App& app, const char* page);

}  // namespace krv7
