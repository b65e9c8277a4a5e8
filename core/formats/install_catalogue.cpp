#include "core/formats/install_catalogue.h"

#include "core/records/format_layout.h"

#include <cstring>
#include <system_error>

namespace core {

namespace {

// Opening the catalogue while the delivered one was missing makes an empty one: it is replaced
// as a missing one is. A catalogue that cannot be read is never replaced; its opening reports it.
bool holdsNoFormat(kf::Session& session, const std::filesystem::path& catalogue)
{
    kf::KeyedFile<records::FormatLayout> formats(session, records::FormatsFile);
    formats.setName(catalogue);
    if (formats.open(kf::ReadOnly | kf::DenyNone) != kf::Ok) return false;
    const bool empty = formats.records() == 0;
    formats.close();
    return empty;
}

}  // namespace

CatalogueInstall InstallFormatCatalogue(kf::Session& session, const std::filesystem::path& delivered,
                                        const std::filesystem::path& dataFolder)
{
    const std::filesystem::path catalogue = dataFolder / CatalogueFileName;
    if (kf::Session::exists(catalogue) && !holdsNoFormat(session, catalogue)) return {session.ok(), false};
    if (!kf::Session::exists(delivered)) return {session.fail(kf::NoFile), false};
    if (int e = kf::makeFolders(dataFolder); e != 0) return {session.failFileSystem(e, std::strerror(e)), false};
    if (int e = session.copy(delivered, catalogue); e != kf::Ok) return {e, false};
    return {kf::Ok, true};
}

}  // namespace core
