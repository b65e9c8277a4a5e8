#include "core/staged_copy/staged_copy.h"

#include "keyedfile/sharing_locks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace core {

namespace {

std::string lowerName(const std::string& name)
{
    std::string s = name;
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The commit's list, written before the first file moves: "task WHAT" names the action, "copy
// NAME" a file that replaces the folder's, "fill NAME" a file that the folder did not have, "drop
// NAME" an old file that goes. A commit given up replaces it with its put-back list before it
// moves anything back: "back NAME" for an old file set aside, "gone NAME" for a new file that had
// no old one. While a list is there its moves have begun and must be finished. (A list of an
// older program names every copy "copy", whether or not the folder had the file.)
const char* const commitList = "committing";

std::filesystem::path stagingOf(const std::filesystem::path& folder) { return folder / ".krv7-staging"; }
std::filesystem::path setAsideOf(const std::filesystem::path& folder) { return stagingOf(folder) / "replaced"; }

struct CommitEntry {
    std::string how;
    std::string name;
};

struct CommitList {
    std::string task = "restore";  // a list of an older program names none: it was a restore's or a backup's
    std::vector<CommitEntry> entries;
};

std::string listText(const std::string& task, const std::vector<CommitEntry>& entries)
{
    std::string text = "task " + task + "\n";
    for (const CommitEntry& e : entries) text += e.how + " " + e.name + "\n";
    return text;
}

bool readList(const std::filesystem::path& file, CommitList& list)
{
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 6 || line[4] != ' ') continue;
        if (line.compare(0, 4, "task") == 0) {
            list.task = line.substr(5);
        } else {
            list.entries.push_back({line.substr(0, 4), line.substr(5)});
        }
    }
    return !in.bad();
}

// Empties the staging folder and leaves it, with its lock, to its holder: the old files go
// before the list, so a kill between the two leaves a list that finishes nothing more, never
// old files set aside without one.
bool clearStaging(const std::filesystem::path& folder, std::error_code& ec)
{
    std::filesystem::remove_all(setAsideOf(folder), ec);
    if (ec) return false;
    // The old files are gone for good before the list goes: old files still set aside beside no
    // list would read as a put-back that was cut off.
    if (std::filesystem::exists(stagingOf(folder), ec) && !SyncFolder(stagingOf(folder))) {
        ec.assign(errno, std::generic_category());
        return false;
    }
    for (std::filesystem::directory_iterator it(stagingOf(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::filesystem::remove_all(it->path(), ec);
        if (ec) return false;
    }
    if (ec == std::errc::no_such_file_or_directory) ec.clear();
    return !ec;
}

// Written beside it, made durable and renamed, so a list is there whole or not at all.
bool writeDurably(const std::filesystem::path& file, const std::string& text, int& osError)
{
    std::filesystem::path temp = file;
    temp += ".writing";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        osError = errno;
        return false;
    }
    osError = kf::writeFully(fd, text.data(), text.size());
    if (osError == 0 && ::fsync(fd) != 0) osError = errno;
    bool ok = osError == 0;
    if (::close(fd) != 0 && ok) {
        osError = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        osError = errno;
        ok = false;
    }
    if (ok && !SyncFolder(file.parent_path())) {
        osError = errno;
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// What finishing an entry moves: the file it names in the folder, and where it comes from.
bool entryMoves(const std::filesystem::path& folder, const CommitEntry& e, std::vector<std::filesystem::path>& files)
{
    const std::filesystem::path target = folder / e.name, staged = stagingOf(folder) / e.name,
                                aside = setAsideOf(folder) / e.name;
    if ((e.how == "copy" || e.how == "fill") && kf::Session::exists(staged))
        files = {target, staged};
    else if (e.how == "drop" || e.how == "gone")
        files = {target};
    else if (e.how == "back" && kf::Session::exists(aside))
        files = {target, aside};
    else
        files.clear();
    return !files.empty();
}

// Whether two files hold the same bytes; false when either cannot be read.
bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec1, ec2;
    if (std::filesystem::file_size(a, ec1) != std::filesystem::file_size(b, ec2) || ec1 || ec2) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>()) &&
           !fa.bad() && !fb.bad();
}

// Copies a file's bytes to `to` through a temporary file beside it, made durable before it takes
// the name; 0 or the system's error. The source stays.
int copyDurably(const std::filesystem::path& from, const std::filesystem::path& to)
{
    int osError = 0;
    const std::filesystem::path temp = kf::uniqueFileBeside(to, "copying", osError);
    if (temp.empty()) return osError;
    std::ifstream in(from, std::ios::binary);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = in && fd >= 0;
    if (!ok) osError = fd < 0 ? errno : EIO;
    char buffer[65536];
    while (ok && in) {
        in.read(buffer, sizeof buffer);
        if (in.bad()) {
            osError = EIO;
            ok = false;
        } else if (const std::streamsize n = in.gcount(); n > 0) {
            // A short write is a full disk, never what an earlier call left in errno.
            osError = kf::writeFully(fd, buffer, std::size_t(n));
            ok = osError == 0;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        osError = errno;
        ok = false;
    }
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        osError = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), to.c_str()) != 0) {
        osError = errno;
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok ? 0 : osError;
}

// Syncs the folders, in order; false with the session's error and the folder that failed.
bool syncFolders(kf::Session& session, std::initializer_list<std::filesystem::path> folders,
                 std::filesystem::path& failedOn)
{
    for (const std::filesystem::path& f : folders)
        if (!SyncFolder(f)) {
            const int e = errno;
            session.failFileSystem(e, std::strerror(e));
            failedOn = f;
            return false;
        }
    return true;
}

// Carries out a list's entries; each is done or left as a later try finds it. False with the
// session's error and the file it concerns. An old file put back is copied into place, not
// moved, and so is every copy with copyIn (a commit that could no longer be undone): the file it
// comes from stays until the folder is synced, since a move cut between its halves would leave
// neither the new file nor the old. What stands in a file's place leaves it, durably,
// before anything moves into that place: a move's two halves can reach the disk apart (FAT),
// and a file found in place with its new copy gone from staging is then surely the copy (or,
// putting back, the old file), never the file it was to replace.
bool applyEntries(kf::Session& session, const std::filesystem::path& folder, const std::vector<CommitEntry>& entries,
                  std::filesystem::path& failedOn, bool copyIn = false)
{
    const std::filesystem::path staging = stagingOf(folder), aside = setAsideOf(folder);
    // Nothing moves while another program has open a file that would move: the folder stays
    // as it lies, whole to its list, until that program lets go.
    std::vector<std::filesystem::path> files;
    for (const CommitEntry& e : entries)
        if (entryMoves(folder, e, files))
            for (const std::filesystem::path& f : files)
                if (kf::Session::exists(f) && kf::SharingClaim::inUse(f)) {
                    session.failFileSystem(EBUSY, "Another program has " + f.filename().string() + " open");
                    failedOn = f;
                    return false;
                }
    // Where old files go aside: a list written by hand, or by an older program, may lack it.
    if (std::error_code ec; !std::filesystem::create_directories(aside, ec) && ec) {
        session.failFileSystem(ec.value(), ec.message());
        failedOn = aside;
        return false;
    }
    auto fail = [&](const std::filesystem::path& f) {
        failedOn = f;
        return false;
    };
    // A copy still waiting has an old file (or none) in its place; a dropped name never gets a
    // new file, so what is there is old. A copy no longer staged is in place: forwardOrBack()
    // has made sure of it. Putting back, what stands where an old file comes back is the copy.
    auto moves = [&](const CommitEntry& e) {
        if (e.how == "copy" || e.how == "fill") return kf::Session::exists(staging / e.name);
        if (e.how == "back") return kf::Session::exists(aside / e.name);
        return e.how == "drop" || e.how == "gone";
    };
    auto back = [](const CommitEntry& e) { return e.how == "back" || e.how == "gone"; };
    std::vector<std::string> inPlace;
    for (const CommitEntry& e : entries) {
        const std::filesystem::path target = folder / e.name;
        if (!moves(e) || !kf::Session::exists(target)) continue;
        // A copy under both names (its move's second half lost after the first reached the
        // disk), or an old file the copy matches byte for byte, is in place and stays there.
        // Moving it aside again would put it over the old file set aside, and a second cut
        // could then lose both. Its staged name stays until the old files have gone: an old file
        // never set aside is still there to come back only while that name says so.
        if (e.how != "drop" && !back(e) && sameBytes(staging / e.name, target)) {
            inPlace.push_back(e.name);
            continue;
        }
        if (back(e) ? session.remove(target) != kf::Ok : session.rename(target, aside / e.name) != kf::Ok)
            return fail(target);
    }
    // Going forward, the old files set aside now or by the run that was cut off are made durable
    // where they went too, for a put-back that may still need them.
    const bool forward = std::any_of(entries.begin(), entries.end(), [&](const CommitEntry& e) { return !back(e); });
    if (forward ? !syncFolders(session, {aside, folder}, failedOn) : !syncFolders(session, {folder}, failedOn))
        return false;
    for (const CommitEntry& e : entries) {
        if (!moves(e) || e.how == "drop" || e.how == "gone" ||
            std::find(inPlace.begin(), inPlace.end(), e.name) != inPlace.end())
            continue;
        const std::filesystem::path from = (e.how == "back" ? aside : staging) / e.name;
        // A file with a journal beside it (a writer killed on it) is moved, journal and all, by
        // the session, which mends it first.
        std::filesystem::path journal = from;
        journal += "-journal";
        if ((copyIn || e.how == "back") && !kf::Session::exists(journal)) {
            if (int osError = copyDurably(from, folder / e.name); osError != 0) {
                session.failFileSystem(osError, std::strerror(osError));
                return fail(folder / e.name);
            }
        } else if (session.rename(from, folder / e.name) != kf::Ok) {
            return fail(folder / e.name);
        }
    }
    return syncFolders(session, {folder}, failedOn);
}

std::string namesText(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// A move whose two halves reached the disk apart (as on FAT) can leave a file under neither
// name. A forward list whose copy is neither staged nor in place cannot be finished: its old
// files come back instead, through a put-back list, when every one of them is still there (set
// aside, or not yet moved). What is lost past that is named and the folder is left as it lies,
// replaced/ and all, so no only copy goes with it. `undoable` tells whether every old file is
// still there to come back; a forward finish that could not be undone copies its files in.
// False with the session's error.
bool forwardOrBack(kf::Session& session, const std::filesystem::path& folder, CommitList& list,
                   std::vector<std::string>& lost, std::filesystem::path& failedOn, bool& undoable)
{
    const std::filesystem::path staging = stagingOf(folder), aside = setAsideOf(folder);
    auto there = [](const std::filesystem::path& f) { return kf::Session::exists(f); };
    std::vector<std::string> gone, oldGone;
    bool forward = false;
    for (const CommitEntry& e : list.entries) {
        const bool staged = there(staging / e.name), inPlace = there(folder / e.name), setAside = there(aside / e.name);
        if (e.how == "copy" || e.how == "fill") {
            forward = true;
            if (!staged && !inPlace) gone.push_back(e.name);
            // The old file is here to come back unless its move aside lost it: neither set aside
            // nor still in place (what is in place once the copy has left staging is the copy).
            if (e.how == "copy" && !setAside && (!staged || !inPlace)) oldGone.push_back(e.name);
        } else if (e.how == "drop") {
            forward = true;
            if (!setAside && !inPlace) oldGone.push_back(e.name);
        } else if (e.how == "back" && !setAside && !inPlace) {
            oldGone.push_back(e.name);
        }
    }
    if (!forward) {
        if (oldGone.empty()) return true;
        session.failFileSystem(ENOENT, "These files it was putting back are missing: " + namesText(oldGone));
        failedOn = folder / oldGone.front();
        return false;
    }
    undoable = oldGone.empty();
    if (gone.empty()) return true;
    if (!oldGone.empty()) {
        session.failFileSystem(ENOENT, "These files it was putting in place are missing: " + namesText(gone) +
                                           "; and these files it replaced: " + namesText(oldGone));
        failedOn = folder / gone.front();
        return false;
    }
    std::vector<CommitEntry> back;
    for (const CommitEntry& e : list.entries) back.push_back({e.how == "fill" ? "gone" : "back", e.name});
    if (int osError = 0; !writeDurably(staging / commitList, listText(list.task, back), osError)) {
        session.failFileSystem(osError, std::strerror(osError));
        failedOn = staging / commitList;
        return false;
    }
    list.entries = std::move(back);
    lost = std::move(gone);
    return true;
}

// Whether every file the list leaves in the folder is there; else the session's error names them.
bool everyFileInPlace(kf::Session& session, const std::filesystem::path& folder,
                      const std::vector<CommitEntry>& entries, std::filesystem::path& failedOn)
{
    std::vector<std::string> missing;
    for (const CommitEntry& e : entries)
        if ((e.how == "copy" || e.how == "fill" || e.how == "back") && !kf::Session::exists(folder / e.name))
            missing.push_back(e.name);
    if (missing.empty()) return true;
    session.failFileSystem(ENOENT, "These files are not in place: " + namesText(missing));
    failedOn = folder / missing.front();
    return false;
}

// Finishes what the folder's staging folder holds; its caller holds the staging folder.
bool finishHeld(kf::Session& session, const std::filesystem::path& folder, CopyFailure& failure,
                InterruptedCommit* found)
{
    const std::filesystem::path staging = stagingOf(folder), aside = setAsideOf(folder);
    auto fail = [&](const std::filesystem::path& file) {
        failure = {session.error(), file, {}};
        return false;
    };
    std::error_code ec;
    CommitList list;
    if (kf::Session::exists(staging / commitList)) {
        if (!readList(staging / commitList, list)) {
            const int e = errno ? errno : EIO;
            session.failFileSystem(e, std::strerror(e));
            return fail(staging / commitList);
        }
    } else if (std::filesystem::exists(aside, ec) && !std::filesystem::is_empty(aside, ec)) {
        // Old files set aside without a list: an older program gave its commit up and was
        // killed putting them back. Each comes back over the copy that may have taken its place.
        list.task = "restore";
        for (std::filesystem::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec))
            list.entries.push_back({"back", it->path().filename().string()});
    } else {
        if (!clearStaging(folder, ec)) {
            session.failFileSystem(ec.value(), ec.message());
            return fail(staging);
        }
        return true;
    }
    std::filesystem::path failedOn;
    std::vector<std::string> lost;
    bool undoable = true;
    if (!forwardOrBack(session, folder, list, lost, failedOn, undoable)) return fail(failedOn);
    if (!applyEntries(session, folder, list.entries, failedOn, !undoable)) return fail(failedOn);
    if (!everyFileInPlace(session, folder, list.entries, failedOn)) return fail(failedOn);
    if (!clearStaging(folder, ec)) {
        session.failFileSystem(ec.value(), ec.message());
        return fail(staging);
    }
    if (found) {
        found->found = true;
        found->task = list.task;
        found->undone = std::any_of(list.entries.begin(), list.entries.end(),
                                    [](const CommitEntry& e) { return e.how == "back" || e.how == "gone"; });
        found->lost = std::move(lost);
    }
    return true;
}

// Holds the staging folder, made when missing; false with the failure when it cannot be had.
bool holdStaging(kf::Session& session, const std::filesystem::path& folder, FolderLock& lock, bool make, bool& busy)
{
    int osError = 0;
    busy = false;
    for (int tries = 0; tries < 8; ++tries) {
        if (int e = make ? kf::makeFolders(stagingOf(folder)) : 0; e != 0) {
            session.failFileSystem(e, std::strerror(e));
            return false;
        }
        if (lock.acquire(stagingOf(folder), FolderLock::Exclusive, busy, osError)) return true;
        if (busy || (osError != ENOENT && osError != ESTALE)) break;
        if (!make) return true;  // it went: nothing to hold
    }
    if (busy)
        session.failFileSystem(EBUSY, "Another station is putting files in place in " + folder.string() +
                                          ": try again when it has finished");
    else
        session.failFileSystem(osError, std::strerror(osError));
    return false;
}

}  // namespace

CommitState CommitStateOf(const std::filesystem::path& folder)
{
    if (!kf::Session::exists(stagingOf(folder) / commitList)) return CommitState::None;
    return FolderLock::heldElsewhere(stagingOf(folder)) ? CommitState::UnderWay : CommitState::CutOff;
}

std::string CommitTaskOf(const std::filesystem::path& folder)
{
    CommitList list;
    static_cast<void>(readList(stagingOf(folder) / commitList, list));  // an unreadable list names no task
    return list.task;
}

bool FinishInterruptedCopy(kf::Session& session, const std::filesystem::path& folder, CopyFailure& failure,
                           InterruptedCommit* found)
{
    const std::filesystem::path staging = stagingOf(folder);
    std::error_code ec;
    if (!std::filesystem::exists(staging, ec)) return true;
    FolderLock lock;
    bool busy = false;
    if (!holdStaging(session, folder, lock, false, busy)) {
        // A station still copying, before its commit, has moved nothing: the folder is whole.
        if (busy && !kf::Session::exists(staging / commitList)) return session.ok() == kf::Ok;
        failure = {session.error(), folder, {}};
        return false;
    }
    if (!lock.held()) return true;
    if (!finishHeld(session, folder, failure, found)) return false;
    // Held and empty: nobody's any more.
    std::filesystem::remove(staging, ec);
    lock.release();
    session.ok();
    return true;
}

std::string KeptFilesText(const CopyFailure& failure)
{
    if (failure.keptIn.empty()) return {};
    if (failure.inPlace)
        return "Every file is in place, but the folder could not be synced; the files they replaced are kept in " +
               failure.keptIn.string() + " until the next start";
    return "Files that could not be put back are kept in " + failure.keptIn.string() +
           ": the next start puts them back";
}

FolderNames::FolderNames(const std::filesystem::path& folder) : folder_(folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        byLowerName_.emplace(lowerName(name), name);
    }
}

std::filesystem::path FolderNames::find(const std::string& name) const
{
    const auto [first, last] = byLowerName_.equal_range(lowerName(name));
    for (auto it = first; it != last; ++it)
        if (it->second == name) return folder_ / name;
    for (auto it = first; it != last; ++it)
        if (kf::Session::exists(folder_ / it->second)) return folder_ / it->second;
    return folder_ / name;
}

bool FolderNames::has(const std::string& name) const { return kf::Session::exists(find(name)); }

StagedCopy::StagedCopy(kf::Session& session, std::filesystem::path folder, std::string task)
    : session_(session),
      folder_(std::move(folder)),
      staging_(stagingOf(folder_)),
      setAside_(setAsideOf(folder_)),
      task_(std::move(task))
{
}

StagedCopy::~StagedCopy()
{
    // Old files that could not be put back stay in the staging folder, with their list, for the
    // next start to put back.
    if (!begun_ || !failure_.keptIn.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(staging_, ec);
}

bool StagedCopy::begin()
{
    bool busy = false;
    if (!holdStaging(session_, folder_, held_, true, busy)) return failed(folder_);
    // A commit that was interrupted is finished first: the folder then holds the earlier copy whole.
    if (!finishHeld(session_, folder_, failure_, nullptr)) return false;
    std::error_code ec;
    std::filesystem::create_directories(setAside_, ec);
    if (ec) return failedFileSystem(ec, folder_);
    begun_ = true;
    return true;
}

std::filesystem::path StagedCopy::staged(const std::string& name) const { return staging_ / name; }

bool StagedCopy::copy(const std::filesystem::path& from, const std::string& name)
{
    // Named by the file that failed: the source (missing, damaged, locked), or the target when
    // the copy could not be written there (a full or failing disk).
    if (session_.copy(from, staged(name)) != kf::Ok)
        return failed(session_.copyFailedOnTarget() ? folder_ / name : from);
    names_.push_back(name);
    return true;
}

void StagedCopy::adopt(const std::string& name) { names_.push_back(name); }

void StagedCopy::leaveOut(const std::string& name) { leftOut_.push_back(name); }

bool StagedCopy::commit()
{
    // The old files of every name go aside first: those of the copies and those left out.
    std::vector<std::string> aside = names_;
    aside.insert(aside.end(), leftOut_.begin(), leftOut_.end());
    const std::size_t n = names_.size();
    std::vector<bool> hadOld(aside.size(), false);
    for (std::size_t i = 0; i < aside.size(); ++i) hadOld[i] = kf::Session::exists(folder_ / aside[i]);
    // Whether the folder had each file is written down, so a finish that must give the commit
    // up knows which old files it has to find.
    std::vector<CommitEntry> entries;
    for (std::size_t i = 0; i < aside.size(); ++i)
        if (i < n || hadOld[i]) entries.push_back({i >= n ? "drop" : hadOld[i] ? "copy" : "fill", aside[i]});
    if (int osError = 0; !writeDurably(staging_ / commitList, listText(task_, entries), osError)) {
        session_.failFileSystem(osError, std::strerror(osError));
        std::error_code ec;
        std::filesystem::remove(staging_ / commitList, ec);
        return failed(staging_ / commitList);
    }
    for (std::size_t i = 0; i < aside.size(); ++i) {
        const std::filesystem::path target = folder_ / aside[i];
        if (hadOld[i] && session_.rename(target, setAside_ / aside[i]) != kf::Ok) {
            failed(target);
            giveUp(0, aside, i, hadOld);
            return false;
        }
    }
    // The old files are set aside durably, in both folders, before any copy moves in: a move's
    // two halves can reach the disk apart (FAT), and a copy gone from staging while an old file
    // still stood in its place would read as moved in, leaving that old file among the new.
    if (std::filesystem::path failedOn; !syncFolders(session_, {setAside_, folder_}, failedOn)) {
        failed(failedOn);
        giveUp(0, aside, aside.size(), hadOld);
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::filesystem::path target = folder_ / names_[i];
        if (session_.rename(staged(names_[i]), target) != kf::Ok) {
            failed(target);
            giveUp(i, aside, aside.size(), hadOld);
            return false;
        }
    }
    // Every copy is in place once the folder says so durably: the old files go now, not later,
    // so a crash cannot leave them looking like an interrupted commit. One that cannot be
    // removed only costs room: the next copy into the folder removes it again.
    if (!SyncFolder(folder_)) {
        const int e = errno;
        session_.failFileSystem(e, std::strerror(e));
        failure_.keptIn = staging_;  // the list stays with the object: the next start finishes the commit
        failure_.inPlace = true;
        return failed(folder_);
    }
    std::error_code ec;
    static_cast<void>(clearStaging(folder_, ec));
    session_.ok();
    return true;
}

void StagedCopy::giveUp(std::size_t installed, const std::vector<std::string>& aside, std::size_t setAside,
                        const std::vector<bool>& hadOld)
{
    // The put-back list replaces the commit's before anything moves back, so a kill on the way
    // leaves a list the next start finishes: the commit can no longer be finished forwards.
    std::vector<CommitEntry> entries;
    for (std::size_t i = 0; i < setAside; ++i)
        if (hadOld[i]) entries.push_back({"back", aside[i]});
    for (std::size_t i = 0; i < installed; ++i)
        if (!hadOld[i]) entries.push_back({"gone", names_[i]});
    const kf::Error error = session_.error();
    int osError = 0;
    if (!writeDurably(staging_ / commitList, listText(task_, entries), osError)) {
        // The commit's own list is still there and would finish the commit: that is whole too.
        failure_.keptIn = staging_;
        session_.fail(error);
        return;
    }
    std::filesystem::path failedOn;
    std::error_code ec;
    if (applyEntries(session_, folder_, entries, failedOn) && everyFileInPlace(session_, folder_, entries, failedOn) &&
        clearStaging(folder_, ec)) {
        session_.fail(error);
        return;
    }
    failure_.keptIn = staging_;
    session_.fail(error);
}

bool StagedCopy::failed(const std::filesystem::path& file)
{
    failure_.error = session_.error();
    failure_.file = file;
    return false;
}

bool StagedCopy::failedFileSystem(const std::error_code& ec, const std::filesystem::path& file)
{
    session_.failFileSystem(ec.value(), ec.message());
    return failed(file);
}

}  // namespace core
