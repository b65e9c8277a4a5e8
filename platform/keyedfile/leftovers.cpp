#include "leftovers.h"

#include "keyed_file_impl.h"
#include "sharing_locks.h"

#include <cstdint>
#include <cstring>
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

// The super-journal a journal names, read as SQLite reads it when it decides whether a
// super-journal is still needed: the record at the journal's end holds the name, its length and
// checksum (big-endian) and the journal's 8 magic bytes. Empty when the journal names none.
std::string superJournalNamedBy(const std::filesystem::path& journal)
{
    static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
    std::ifstream in(journal, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : 0;
    char tail[16];
    if (size < 16 || !in.seekg(size - 16).read(tail, 16) || std::memcmp(tail + 8, magic, 8) != 0) return {};
    auto bigEndian = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(tail[at + i]);
        return v;
    };
    const std::uint32_t length = bigEndian(0), checksum = bigEndian(4);
    if (length == 0 || length > size - 16) return {};
    std::string name(length, '\0');
    if (!in.seekg(size - 16 - std::streamoff(length)).read(name.data(), length)) return {};
    std::uint32_t sum = 0;
    for (char c : name) sum += std::uint32_t(c);  // as SQLite sums its chars
    return sum == checksum ? name.substr(0, name.find('\0')) : std::string();
}

// A journal that would be rolled back: SQLite passes over one whose first byte is zero (its
// header is written only when its transaction commits), and its file was never written.
bool wouldRollBack(const std::filesystem::path& journal)
{
    std::ifstream in(journal, std::ios::binary);
    char first = 0;
    return in.read(&first, 1) && first != 0;
}

// A super-journal is needed while a journal it lists, where it was written or, for a folder
// that was copied elsewhere, beside the super-journal itself, still names it and would be
// rolled back; or while that journal's file is open in some program, whose commit may be about
// to name it (it writes the name into the journals after it made the super-journal). A journal
// that names it no more, or whose header is zeroed, needs it no more.
bool superJournalNeeded(const std::filesystem::path& super)
{
    for (const std::filesystem::path& listed : journalsListed(super))
        for (const std::filesystem::path& journal : {listed, super.parent_path() / listed.filename()}) {
            const std::string name = journal.filename().string();
            if (!Session::exists(journal) || !endsWith(name, journalSuffix)) continue;
            if (SharingClaim::inUse(journal.parent_path() / name.substr(0, name.size() - journalSuffix.size())))
                return true;
            if (wouldRollBack(journal) &&
                std::filesystem::path(superJournalNamedBy(journal)).filename() == super.filename())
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
