#include "core/staged_copy/staged_copy.h"

#include <cctype>
#include <cerrno>

namespace core {

namespace {

std::string lowerName(const std::string& name)
{
    std::string s = name;
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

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
      staging_(folder_ / ".krv7-staging"),
      setAside_(staging_ / "replaced")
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
    std::error_code ec;
    if (std::filesystem::exists(staging_, ec)) {
        // A commit that was interrupted may have set old files aside: never throw them away.
        if (std::filesystem::exists(setAside_, ec) && !std::filesystem::is_empty(setAside_, ec)) {
            session_.failFileSystem(EEXIST, "An interrupted copy left files in " + setAside_.string());
            return failed(setAside_);
        }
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
    // looking like an interrupted commit.
    std::error_code ec;
    std::filesystem::remove_all(staging_, ec);
    session_.ok();
    return true;
}

void StagedCopy::putBack(std::size_t installed, const std::vector<std::string>& aside, std::size_t setAside,
                         const std::vector<bool>& hadOld)
{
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
