#include "leftovers.h"

#include "keyed_file_impl.h"
#include "sharing_locks.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace kf {
namespace {

// "<file>.creating-XXXXXX", "<file>.copying-XXXXXX": see uniqueFileBeside.
bool isTemporaryFile(const std::string& name)
{
    static const std::regex temporary(R"(.*\.(creating|copying)-[A-Za-z0-9]{6})");
    return std::regex_match(name, temporary);
}

// SQLite names a super-journal after the first file of the commit: "<file>-mj" and hex digits.
bool isSuperJournal(const std::string& name)
{
    static const std::regex super(R"(.*-mj[0-9A-Fa-f]{6,12})");
    return std::regex_match(name, super);
}

const std::string journalSuffix = "-journal";

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The journals a super-journal lists: their full names, each ended by a NUL.
std::vector<std::filesystem::path> journalsListed(const std::filesystem::path& super)
{
    std::ifstream in(super, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::filesystem::path> listed;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\0', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) listed.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    return listed;
}

// A super-journal is needed while any journal it lists is there, where it was written or, for a
// folder that was copied elsewhere, beside the super-journal itself.
bool superJournalNeeded(const std::filesystem::path& super)
{
    for (const std::filesystem::path& journal : journalsListed(super))
        if (Session::exists(journal) || Session::exists(super.parent_path() / journal.filename())) return true;
    return false;
}

bool removed(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::remove(file, ec) && !ec;
}

}  // namespace

std::vector<std::filesystem::path> RemoveLeftovers(Session& session, const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());

    std::vector<std::filesystem::path> gone;
    // A hot journal is undone first (SQLite leaves a journal alone while its writer still runs).
    for (const std::filesystem::path& f : files) {
        const std::string name = f.filename().string();
        if (!endsWith(name, journalSuffix)) continue;
        const std::filesystem::path data = f.parent_path() / name.substr(0, name.size() - journalSuffix.size());
        if (Session::exists(data) && !isTemporaryFile(data.filename().string()))
            (void)rollBackHotJournal(session, data);
    }
    for (const std::filesystem::path& f : files) {
        const std::string name = f.filename().string();
        if (isTemporaryFile(name)) {
            if (SharingClaim::inUse(f) || !removed(f)) continue;
            gone.push_back(f);
            if (removed(journalOf(f))) gone.push_back(journalOf(f));
        } else if (endsWith(name, journalSuffix) &&
                   isTemporaryFile(name.substr(0, name.size() - journalSuffix.size())) &&
                   !Session::exists(f.parent_path() / name.substr(0, name.size() - journalSuffix.size()))) {
            // The journal of a temporary file that is gone already.
            if (removed(f)) gone.push_back(f);
        }
    }
    for (const std::filesystem::path& f : files)
        if (isSuperJournal(f.filename().string()) && Session::exists(f) && !superJournalNeeded(f) && removed(f))
            gone.push_back(f);
    return gone;
}

}  // namespace kf
