#include "entries/exchange/files_together.h"

#include <cerrno>
#include <cstring>

namespace entries {
namespace {

// An empty file beside `target`, for a file to be moved onto; empty when it cannot be made.
std::filesystem::path besideTarget(core::App& app, const std::filesystem::path& target, const char* tag,
                                   ExchangeFailure& failure)
{
    int osError = 0;
    std::filesystem::path made = kf::uniqueFileBeside(target, tag, osError);
    if (made.empty()) {
        app.session.failFileSystem(osError, std::strerror(osError));
        failure = KeyedFileFailure(app, target);
    }
    return made;
}

}  // namespace

bool MoveFilesTogether(core::App& app, const std::vector<FileMove>& moves, ExchangeFailure& failure)
{
    std::vector<std::filesystem::path> aside(moves.size());
    std::string notPutBack;
    // Undoes the first `installed` moves in and the first `setAside` moves aside. A new file
    // that cannot be taken back is told when no earlier file comes back over it.
    auto putBack = [&](std::size_t installed, std::size_t setAside) {
        for (std::size_t i = 0; i < installed; ++i)
            if (!moves[i].replacement.empty() && app.session.rename(moves[i].target, moves[i].replacement) != kf::Ok &&
                aside[i].empty())
                notPutBack += "|The new " + moves[i].target.filename().string() + " could not be taken back";
        for (std::size_t i = 0; i < setAside; ++i)
            if (!aside[i].empty() && app.session.rename(aside[i], moves[i].target) != kf::Ok)
                notPutBack += "|The earlier " + moves[i].target.filename().string() + " is kept as " + aside[i].string();
    };
    auto failed = [&](const std::filesystem::path& file, std::size_t installed, std::size_t setAside) {
        failure = KeyedFileFailure(app, file);
        putBack(installed, setAside);
        failure.error += notPutBack;
        return false;
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::filesystem::path& target = moves[i].target;
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(target, ec);
        if (!std::filesystem::exists(status)) continue;
        // Only a file is replaced: a folder of that name stays, and so does everything else.
        if (!std::filesystem::is_regular_file(status)) {
            const int e = std::filesystem::is_directory(status) ? EISDIR : EEXIST;
            app.session.failFileSystem(e, std::strerror(e));
            return failed(target, 0, i);
        }
        aside[i] = besideTarget(app, target, "replaced", failure);
        if (aside[i].empty()) {
            putBack(0, i);
            failure.error += notPutBack;
            return false;
        }
        if (app.session.rename(target, aside[i]) != kf::Ok) {
            std::error_code ec;
            std::filesystem::remove(aside[i], ec);
            aside[i].clear();
            return failed(target, 0, i);
        }
    }
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (!moves[i].replacement.empty() && app.session.rename(moves[i].replacement, moves[i].target) != kf::Ok)
            return failed(moves[i].target, i, moves.size());
    // Every file is in place: what was set aside is no longer anyone's. A copy that cannot be
    // removed loses nothing; it stays beside its file.
    for (const std::filesystem::path& old : aside)
        if (!old.empty()) static_cast<void>(app.session.remove(old));
    app.session.ok();
    return true;
}

TemporaryFiles::~TemporaryFiles()
{
    std::error_code ec;
    for (const std::filesystem::path& f : files_) std::filesystem::remove(f, ec);
}

std::filesystem::path TemporaryFiles::beside(core::App& app, const std::filesystem::path& target,
                                             ExchangeFailure& failure)
{
    std::filesystem::path made = besideTarget(app, target, "exporting", failure);
    if (!made.empty()) files_.push_back(made);
    return made;
}

}  // namespace entries
