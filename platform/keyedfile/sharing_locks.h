// Sharing modes between programs: what one open of a data file grants and denies to others.
//
// SQLite has no sharing modes, so each open claims lock bytes far beyond the range SQLite uses,
// with open-file-description locks: a byte each for "reads", "writes", "denies reading" and
// "denies writing". One descriptor per file is kept for the whole process, because closing any
// descriptor of a file drops the process's POSIX locks on it, SQLite's included; the registry
// closes it only when no open of this process is left on that file.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace kf {

struct Error;

class SharingClaim {
public:
    SharingClaim() = default;
    ~SharingClaim() { release(); }
    SharingClaim(SharingClaim&& o) noexcept { *this = std::move(o); }
    SharingClaim& operator=(SharingClaim&& o) noexcept;
    SharingClaim(const SharingClaim&) = delete;
    SharingClaim& operator=(const SharingClaim&) = delete;

    // Claims the file in the given sharing mode, retrying for up to `wait` while another open
    // conflicts. Returns 0, 2 (no such file), 32 (conflict) or 90 (with the OS error in err).
    int acquire(const std::filesystem::path& file, int mode, std::chrono::milliseconds wait, Error& err);
    void release();
    bool held() const { return key_ != nullptr; }

    // Whether any program (this one included) has the file open in any mode.
    static bool inUse(const std::filesystem::path& file);
    // Whether an open of this program holds the file.
    static bool heldHere(const std::filesystem::path& file);

private:
    void* key_ = nullptr;  // the registry entry
    unsigned bytes_ = 0;   // which of the four claims this open holds
};

}  // namespace kf
