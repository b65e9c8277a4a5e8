#include "core/staged_copy/staged_copy.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace core {

namespace {

std::string lowerName(const std::string& name)
{
    std::string s = name;
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The commit's list, written before the first file moves: "copy NAME" for a file that replaces
// the folder's, "drop NAME" for an old file that goes. While it is there the commit has begun
// and must be finished.
const char* const commitList = "committing";

std::filesystem::path stagingOf(const std::filesystem::path& folder) { return folder / ".krv7-staging"; }
std::filesystem::path setAsideOf(const std::filesystem::path& folder) { return stagingOf(folder) / "replaced"; }

// Once every copy is in place: the old files go before the list, so a kill between the two
// leaves a list that finishes nothing more, never old files set aside without one.
bool dropStaging(const std::filesystem::path& folder, std::error_code& ec)
{
    std::filesystem::remove_all(setAsideOf(folder), ec);
    if (!ec) std::filesystem::remove_all(stagingOf(folder), ec);
    return !ec;
}

// Written beside it and renamed, so a list is there whole or not at all.
bool writeDurably(const std::filesystem::path& file, const std::string& text, int& osError)
{
    std::filesystem::path temp = file;
    temp += ".writing";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        osError = errno;
        return false;
    }
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    if (!ok) osError = errno ? errno : EIO;
    if (::close(fd) != 0 && ok) {
        osError = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        osError = errno;
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool FinishInterruptedCopy(kf::Session& session, const std::filesystem::path& folder, CopyFailure& failure)
{
    const std::filesystem::path staging = stagingOf(folder), aside = setAsideOf(folder);
    auto fail = [&](const std::filesystem::path& file) {
        failure = {session.error(), file, {}};
        return false;
    };
    std::error_code ec;
    if (!kf::Session::exists(staging / commitList)) {
        if (std::filesystem::exists(aside, ec) && !std::filesystem::is_empty(aside, ec)) {
            session.failFileSystem(EEXIST, "An interrupted copy left files in " + aside.string());
            return fail(aside);
        }
        return true;
    }
    std::ifstream list(staging / commitList);
    if (!list) {
        const int e = errno ? errno : EIO;
        session.failFileSystem(e, std::strerror(e));
        return fail(staging / commitList);
    }
    std::string line;
    while (std::getline(list, line)) {
        if (line.size() < 6) continue;
        const std::string how = line.substr(0, 4), name = line.substr(5);
        const std::filesystem::path target = folder / name;
        // A copy still waiting has an old file (or none) in its place; a dropped name never
        // gets a new file, so what is there is old.
        if (how == "copy" && !kf::Session::exists(staging / name)) continue;
        if (kf::Session::exists(target) && session.rename(target, aside / name) != kf::Ok) return fail(target);
        if (how == "copy" && session.rename(staging / name, target) != kf::Ok) return fail(target);
    }
    list.close();
    if (!dropStaging(folder, ec)) {
        session.failFileSystem(ec.value(), ec.message());
        return fail(staging);
    }
    session.ok();
    return true;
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

StagedCopy::StagedCopy(kf::Session& session, std::filesystem::path folder)
    : session_(session),
      folder_(std::move(folder)),
      staging_(stagingOf(folder_)),
      setAside_(setAsideOf(folder_))
{
}

StagedCopy::~StagedCopy()
{
    // Old files that could not be put back stay in the staging folder for the user to rescue.
    if (!begun_ || !failure_.keptIn.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(staging_, ec);
}

bool StagedCopy::begin()
{
    // A commit that was interrupted is finished first: the folder then holds the earlier copy whole.
    if (!FinishInterruptedCopy(session_, folder_, failure_)) return false;
    std::error_code ec;
    if (std::filesystem::exists(staging_, ec)) {
        std::filesystem::remove_all(staging_, ec);
        if (ec) return failedFileSystem(ec, staging_);
    }
    std::filesystem::create_directories(setAside_, ec);
    if (ec) return failedFileSystem(ec, folder_);
    begun_ = true;
    return true;
}

std::filesystem::path StagedCopy::staged(const std::string& name) const { return staging_ / name; }

bool StagedCopy::copy(const std::filesystem::path& from, const std::string& name)
{
    // A copy fails through its source in practice (missing, damaged, locked): name that one.
    if (session_.copy(from, staged(name)) != kf::Ok) return failed(from);
    names_.push_back(name);
    return true;
}

void StagedCopy::leaveOut(const std::string& name) { leftOut_.push_back(name); }

bool StagedCopy::commit()
{
    // The old files of every name go aside first: those of the copies and those left out.
    std::vector<std::string> aside = names_;
    aside.insert(aside.end(), leftOut_.begin(), leftOut_.end());
    const std::size_t n = names_.size();
    std::vector<bool> hadOld(aside.size(), false);
    std::string list;
    for (const std::string& name : names_) list += "copy " + name + "\n";
    for (const std::string& name : leftOut_) list += "drop " + name + "\n";
    if (int osError = 0; !writeDurably(staging_ / commitList, list, osError)) {
        session_.failFileSystem(osError, std::strerror(osError));
        std::error_code ec;
        std::filesystem::remove(staging_ / commitList, ec);
        return failed(staging_ / commitList);
    }
    for (std::size_t i = 0; i < aside.size(); ++i) {
        const std::filesystem::path target = folder_ / aside[i];
        hadOld[i] = kf::Session::exists(target);
        if (hadOld[i] && session_.rename(target, setAside_ / aside[i]) != kf::Ok) {
            failed(target);
            putBack(0, aside, i, hadOld);
            return false;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::filesystem::path target = folder_ / names_[i];
        if (session_.rename(staged(names_[i]), target) != kf::Ok) {
            failed(target);
            putBack(i, aside, aside.size(), hadOld);
            return false;
        }
    }
    // Every copy is in place: the old files go now, not later, so a crash cannot leave them
    // looking like an interrupted commit. One that cannot be removed only costs room: the
    // next copy into the folder removes it again.
    std::error_code ec;
    static_cast<void>(dropStaging(folder_, ec));
    session_.ok();
    return true;
}

void StagedCopy::putBack(std::size_t installed, const std::vector<std::string>& aside, std::size_t setAside,
                         const std::vector<bool>& hadOld)
{
    // The commit is given up: nothing may finish it later.
    std::error_code ec;
    std::filesystem::remove(staging_ / commitList, ec);
    for (std::size_t i = 0; i < installed; ++i) {
        const std::filesystem::path target = folder_ / names_[i];
        // An old file renamed back replaces the copy anyway; one that was new must go.
        if (session_.rename(target, staged(names_[i])) != kf::Ok && !hadOld[i] && session_.remove(target) != kf::Ok)
            failure_.keptIn = staging_;
    }
    for (std::size_t i = 0; i < setAside; ++i)
        if (hadOld[i] && session_.rename(setAside_ / aside[i], folder_ / aside[i]) != kf::Ok)
            failure_.keptIn = staging_;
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
