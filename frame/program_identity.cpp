/*
 * Joins a page's relative path to ShippedFolder, without checking that the page exists.
 */
#include "frame/program_identity.h"

namespace krv7 {

std::filesystem::path ShippedPage(const core::App& app, const char* page)
{
    return app.ShippedFolder / page;
}

}  // namespace krv7
