/*
 * Joins file names to the shipped folder, without checking that the file exists.
 */
#include "tourney/frame/program_identity.h"

namespace tourney {

std::filesystem::path ProgramIconFile(const App& app)
{
    return app.ShippedFolder / "WRS.png";
}

std::filesystem::path ShippedPage(const App& app, const char* page)
{
    return app.ShippedFolder / page;
}

}  // namespace tourney
