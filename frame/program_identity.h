// Who makes the program and where its documentation is: the lines the splash, the about box
// and the update notice show, and the pages shipped beside the program that the OnLine menu
// opens.
#pragma once

#include "core/app/app.h"

#include <filesystem>

namespace krv7 {

// The shipped pages, relative to the program's own folder.
inline constexpr const char* UserManualPage = "docs/manual.html";
inline constexpr const char* RosterEntryPage = "docs/roster.html";
inline constexpr const char* MakerPage = "docs/about.html";

inline constexpr const char* MakerWebAddress = "docs/about.html beside the program";
inline constexpr const char* MakerLines[] = {
    "Delmarsh",
    "The Korvath project",
    "User's manual: OnLine > User's Manual (docs/manual.html)",
    MakerWebAddress,
};

// The program's icon, shipped beside the program's documentation.
std::filesystem::path ProgramIconFile(const core::App& app);
// A shipped page (one of the pages above) as a path in the program's own folder.
std::filesystem::path ShippedPage(const core::App& app, const char* page);

}  // namespace krv7
