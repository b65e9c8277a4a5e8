#include "super_journals.h"

#include "keyed_file_impl.h"
#include "sharing_locks.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {
namespace {

const char superJournalMagic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};

std::uint32_t bigEndianAt(const char* at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(at[i]);
    return v;
}

std::string bigEndianBytes(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// As SQLite sums the name's chars (signed, as its char is here).
std::uint32_t nameChecksum(const std::string& name)
{
    std::uint32_t sum = 0;
    for (char c : name) sum += std::uint32_t(c);
    return sum;
}

// Where the super-journal's record starts in a journal that names one (the lock page's number
// before the name), with the journal's size; -1 when it names none.
struct SuperRecord {
    off_t start = -1;
    off_t size = 0;
    std::string name;
};

SuperRecord superRecordOf(const std::filesystem::path& journal)
{
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    char tail[16];
    if (size < 16 || !in.seekg(size - 16).read(tail, 16) || std::memcmp(tail + 8, superJournalMagic, 8) != 0) return {};
    const std::uint32_t length = bigEndianAt(tail), checksum = bigEndianAt(tail + 4);
    if (length == 0 || length > size - 20) return {};
    std::string name(length, '\0');
    if (!in.seekg(size - 16 - std::streamoff(length)).read(name.data(), length)) return {};
    if (nameChecksum(name) != checksum) return {};
    return {off_t(size - 20 - std::streamoff(length)), off_t(size), name.substr(0, name.find('\0'))};
}

int osFailure(Session& session, const std::string& what, int e = errno)
{
    return session.failFileSystem(e, "A write to this file was interrupted and could not be rolled back: " + what +
                                         ": " + std::strerror(e));
}

bool syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The super-journal's list written anew, naming `journals`: built beside it under a temporary
// name (which the start's clean-up removes if this is cut off), synced, and moved over it.
int relist(Session& session, const std::filesystem::path& super, const std::vector<std::filesystem::path>& journals)
{
    std::string text;
    for (const std::filesystem::path& j : journals) text += j.string() + '\0';
    int osError = 0;
    const std::filesystem::path temp = uniqueFileBeside(super, "copying", osError);
    if (temp.empty()) return osFailure(session, super.string(), osError);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC);
    int e = fd < 0 ? errno : writeFully(fd, text.data(), text.size(), 0);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    bool written = e == 0;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        e = errno;
    }
    if (written && ::rename(temp.c_str(), super.c_str()) != 0) {
        written = false;
        e = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return osFailure(session, super.string(), e);
    }
    if (!syncFolder(super.parent_path())) return osFailure(session, super.parent_path().string());
    return Ok;
}

// The journal's record of its super-journal rewritten in place to name `super`, as SQLite
// writes it at commit: the same lock-page number, the name, its length and checksum, the magic.
// Cut off half-way, the record's checksum or magic fails, and SQLite then rolls the journal
// back on its own: never taken as committed.
int repoint(Session& session, const std::filesystem::path& journal, const SuperRecord& old, const std::string& super)
{
    const int fd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return osFailure(session, journal.string());
    char lockPage[4];
    const ssize_t read = ::pread(fd, lockPage, 4, old.start);
    const int readError = read == 4 ? 0 : read < 0 ? errno : EIO;  // a journal cut short is damaged, not missing
    const std::string record = std::string(lockPage, 4) + super + bigEndianBytes(std::uint32_t(super.size())) +
                               bigEndianBytes(nameChecksum(super)) + std::string(superJournalMagic, 8);
    const off_t end = old.start + off_t(record.size());
    int e = readError != 0 ? readError : writeFully(fd, record.data(), record.size(), old.start);
    if (e == 0 && end < old.size && ::ftruncate(fd, end) != 0) e = errno;
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    ::close(fd);
    return e == 0 ? Ok : osFailure(session, journal.string(), e);
}

std::filesystem::path dataFileOf(const std::filesystem::path& journal)
{
    const std::string name = journal.string();
    return name.substr(0, name.size() - std::string("-journal").size());
}

}  // namespace

std::vector<std::filesystem::path> JournalsListed(const std::filesystem::path& super)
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

std::string SuperJournalNamedBy(const std::filesystem::path& journal) { return superRecordOf(journal).name; }

bool JournalWouldRollBack(const std::filesystem::path& journal)
{
    std::ifstream in(journal, std::ios::binary);
    char first = 0;
    return in.read(&first, 1) && first != 0;
}

namespace {

// A journal of the commit that SQLite would roll back here, naming a super-journal of the name
// of the one that stands here, and the file it belongs to.
struct Part {
    std::filesystem::path file;
    SuperRecord record;
};

std::vector<Part> partsOf(const std::vector<std::filesystem::path>& journals, const std::filesystem::path& here)
{
    std::vector<Part> parts;
    for (const std::filesystem::path& j : journals) {
        if (!Session::exists(j) || !Session::exists(dataFileOf(j)) || !JournalWouldRollBack(j)) continue;
        SuperRecord record = superRecordOf(j);
        if (record.name.empty() || std::filesystem::path(record.name).filename() != here.filename()) continue;
        parts.push_back({dataFileOf(j), std::move(record)});
    }
    return parts;
}

// Whether something is left to point here: a journal of the list that names the super-journal
// where it is not, or a list that names journals elsewhere.
bool toPointHere(const std::vector<Part>& parts, const std::filesystem::path& here)
{
    std::error_code ec;
    for (const Part& p : parts)
        if (p.record.name != here.string() && !std::filesystem::equivalent(p.record.name, here, ec)) return true;
    if (parts.empty()) return false;
    for (const std::filesystem::path& listed : JournalsListed(here))
        if (!std::filesystem::equivalent(listed.parent_path(), here.parent_path(), ec)) return true;
    return false;
}

}  // namespace

int RollBackMovedCommit(Session& session, const std::filesystem::path& file, std::chrono::milliseconds wait)
{
    const std::filesystem::path journal = journalOf(file);
    if (!Session::exists(journal) || !JournalWouldRollBack(journal)) return Ok;
    const std::string recorded = SuperJournalNamedBy(journal);
    if (recorded.empty()) return Ok;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path().lexically_normal();
    const std::filesystem::path here = folder / std::filesystem::path(recorded).filename();
    // Missing here too: the commit went through (its super-journal goes last), so SQLite is right.
    if (ec || !Session::exists(here)) return Ok;

    // Every file of the commit is in one folder, as every transaction of the system's is.
    std::vector<std::filesystem::path> journals;
    for (const std::filesystem::path& listed : JournalsListed(here)) journals.push_back(folder / listed.filename());
    if (std::find(journals.begin(), journals.end(), folder / journal.filename()) == journals.end())
        journals.push_back(folder / journal.filename());
    // A journal that names the super-journal here already may be one that an earlier mend cut
    // off pointed first: the others of its list are pointed here before any is rolled back,
    // whichever the folder lists first, or the first roll-back would remove the super-journal
    // and SQLite would take the others as committed.
    if (!toPointHere(partsOf(journals, here), here)) return Ok;

    // The files of the commit held against every other program while they are mended, in one
    // order, so two stations that start together never hold one each. One that another program
    // holds is waited for, then named: SQLite must not open its journal meanwhile. One that this
    // program has open is held already: the commit left it as it was when its journal needs no
    // roll-back, and it is left be; otherwise it is named at once, since no wait lets it go.
    const auto toRollBack = [](const std::vector<Part>& parts, const std::filesystem::path& f) {
        return std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.file == f; });
    };
    const auto refused = [&session](const std::filesystem::path& f) {
        return session.fail(Error{Locked,
                                  (SharingClaim::heldHere(f) ? "This program has " : "Another program has ") +
                                      f.filename().string() +
                                      " open: a write to it was interrupted and must be undone first",
                                  0,
                                  {},
                                  {}});
    };
    std::vector<Part> parts = partsOf(journals, here);
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& j : journals)
        if (Session::exists(dataFileOf(j))) files.push_back(dataFileOf(j));
    std::sort(files.begin(), files.end());
    std::vector<SharingClaim> claims(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (SharingClaim::heldHere(files[i])) {
            if (toRollBack(parts, files[i])) return refused(files[i]);
            continue;
        }
        Error err;
        if (int e = claims[i].acquire(files[i], ReadWrite | DenyAll, wait, err); e != Ok) {
            if (e == NoFile) continue;
            if (e != Locked) return session.fail(err);
            return refused(files[i]);
        }
    }
    // Held now: what another station may have mended meanwhile is read again.
    parts = partsOf(journals, here);
    if (!Session::exists(here) || !toPointHere(parts, here)) return Ok;
    for (const Part& part : parts)
        if (const auto f = std::find(files.begin(), files.end(), part.file);
            f == files.end() || !claims[std::size_t(f - files.begin())].held())
            return refused(part.file);
    if (JournalsListed(here) != journals) {
        if (int e = relist(session, here, journals); e != Ok) return e;
    }
    for (Part& part : parts)
        if (part.record.name != here.string())
            if (int e = repoint(session, journalOf(part.file), part.record, here.string()); e != Ok) return e;
    // Rolled back by SQLite, each in turn; the last one's roll-back removes the super-journal.
    for (Part& part : parts)
        if (int e = rollBackHotJournal(session, part.file); e != Ok) return e;
    return Ok;
}

}  // namespace kf
