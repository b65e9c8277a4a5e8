/*
 * Builds the icon's path from ShippedFolder, not from the program folder.
 */
#include "core/app/maker_identity.h"

namespace core {

std::filesystem::path ProgramIconFile(const App& app)
{
    return app.ShippedFolder / "WRS.png";
}

}  // namespace core
