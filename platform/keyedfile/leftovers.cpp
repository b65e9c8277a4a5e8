#include "leftovers.h"

#include "keyed_file_impl.h"
#include "sharing_locks.h"
#include "super_journals.h"

#include <chrono>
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

// A super-journal is needed while a journal it lists, where it was written or, for a folder
// that was copied elsewhere, beside the super-journal itself, still names it and would be
// rolled back; or while that journal's file is open in some program, whose commit may be about
// to name it (it writes the name into the journals after it made the super-journal). A journal
// that names it no more, or whose header is zeroed, needs it no more.
bool superJournalNeeded(const std::filesystem::path& super)
{
    for (const std::filesystem::path& listed : JournalsListed(super))
        for (const std::filesystem::path& journal : {listed, super.parent_path() / listed.filename()}) {
            const std::string name = journal.filename().string();
            if (!Session::exists(journal) || !endsWith(name, journalSuffix)) continue;
            if (SharingClaim::inUse(journal.parent_path() / name.substr(0, name.size() - journalSuffix.size())))
                return true;
            if (JournalWouldRollBack(journal) &&
                std::filesystem::path(SuperJournalNamedBy(journal)).filename() == super.filename())
                return true;
        }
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
    // A hot journal is undone first (SQLite leaves a journal alone while its writer still runs),
    // one of a commit cut off in a folder moved or copied since with the rest of its commit; one
    // that cannot be pointed here stays, never to be taken as committed.
    for (const std::filesystem::path& f : files) {
        const std::string name = f.filename().string();
        if (!endsWith(name, journalSuffix)) continue;
        const std::filesystem::path data = f.parent_path() / name.substr(0, name.size() - journalSuffix.size());
        if (Session::exists(data) && !isTemporaryFile(data.filename().string()) &&
            RollBackMovedCommit(session, data) == Ok)
            (void)rollBackHotJournal(session, data);
    }
    // What is left of a journal SQLite would not roll back (its header still zeroed: its
    // transaction never wrote the file) goes, while its file is held against every other program.
    for (const std::filesystem::path& f : files) {
        const std::string name = f.filename().string();
        if (!endsWith(name, journalSuffix) || !Session::exists(f) || JournalWouldRollBack(f)) continue;
        const std::filesystem::path data = f.parent_path() / name.substr(0, name.size() - journalSuffix.size());
        SharingClaim held;
        Error err;
        if (Session::exists(data) && held.acquire(data, ReadWrite | DenyAll, std::chrono::milliseconds(0), err) != Ok)
            continue;
        if (removed(f)) gone.push_back(f);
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
