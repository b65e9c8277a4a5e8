// Who makes the programs: the lines their splash windows, about boxes and notices show, and
// the icon both programs wear, shipped beside them.
#pragma once

#include "core/app/app.h"

#include <filesystem>

namespace core {

inline constexpr const char* MakerName = "Delmarsh";
inline constexpr const char* MakerProject = "The Korvath project";
inline constexpr const char* MakerWebAddress = "docs/about.html beside the program";
inline constexpr const char* MakerLines[] = {
    MakerName,
    MakerProject,
    "User's manual: OnLine > User's Manual (docs/manual.html)",
    MakerWebAddress,
};

// The programs' icon, shipped beside the program's documentation.
std::filesystem::path ProgramIconFile(const App& app);

}  // namespace core
