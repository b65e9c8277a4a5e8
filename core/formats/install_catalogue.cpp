#include "core/formats/install_catalogue.h"

#include <system_error>

namespace core {

CatalogueInstall InstallFormatCatalogue(kf::Session& session, const std::filesystem::path& delivered,
                                        const std::filesystem::path& dataFolder)
{
    const std::filesystem::path catalogue = dataFolder / CatalogueFileName;
    if (kf::Session::exists(catalogue)) return {session.ok(), false};
    if (!kf::Session::exists(delivered)) return {session.fail(kf::NoFile), false};
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    if (ec) return {session.failFileSystem(ec.value(), ec.message()), false};
    if (int e = session.copy(delivered, catalogue); e != kf::Ok) return {e, false};
    return {kf::Ok, true};
}

}  // namespace core
