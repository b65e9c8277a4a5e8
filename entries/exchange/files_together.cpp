/*
 * Forwards to a StagedCopy, which knows files by their bare names within the one folder, and
 * translates its failures into the exchange's own form.
 */
#include "entries/exchange/files_together.h"

namespace entries {

FilesTogether::FilesTogether(core::App& app, const std::filesystem::path& folder, std::string task)
    : app_(app),
      staged_(app.session, folder, std::move(task))
{
}

bool FilesTogether::begin(ExchangeFailure& failure) { return staged_.begin() || failed(failure); }

std::filesystem::path FilesTogether::replacement(const std::filesystem::path& target)
{
    const std::string name = target.filename().string();
    staged_.adopt(name);
    return staged_.staged(name);
}

void FilesTogether::remove(const std::filesystem::path& target) { staged_.leaveOut(target.filename().string()); }

bool FilesTogether::commit(ExchangeFailure& failure) { return staged_.commit() || failed(failure); }

// Returns false in every case so that callers can chain it with ||. The error goes to the session
// first, because KeyedFileFailure is given only the app and the file name.
bool FilesTogether::failed(ExchangeFailure& failure)
{
    const core::CopyFailure& f = staged_.failure();
    app_.session.fail(f.error);
    failure = KeyedFileFailure(app_, f.file);
    if (!f.keptIn.empty()) failure.error += "|" + core::KeptFilesText(f);
    failure.inPlace = f.inPlace;
    return false;
}

}  // namespace entries
