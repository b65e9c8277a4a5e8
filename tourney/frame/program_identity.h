// Who makes the program and where its documentation is: the lines the splash, the about box
// and the update notice show.
#pragma once

#include "tourney/app/app.h"

#include <filesystem>

namespace tourney {

inline constexpr const char* MakerWebAddress = "docs/about.html (shipped with the program)";
inline constexpr const char* MakerLines[] = {
    "Delmarsh",
    "The Korvath project",
    "User's manual: Help > OnLine > User's Manual",
    MakerWebAddress,
};

// The program's icon, shipped beside the program's documentation.
std::filesystem::path ProgramIconFile(const App& app);

}  // namespace tourney
