#include "tourney/frame/program_identity.h"

namespace tourney {

std::filesystem::path ProgramIconFile(const App& app)
{
    return app.ShippedFolder / "WRS.png";
}

}  // namespace tourney
