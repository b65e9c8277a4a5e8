// Putting several finished files in place at once, or taking several away, all or nothing:
// an export's pair never mixes an old file with a new one, and clearing the pre-entry files
// never leaves one of them behind.
#pragma once

#include "entries/exchange/exchange_failure.h"

#include <filesystem>
#include <vector>

namespace entries {

struct FileMove {
    std::filesystem::path target;
    std::filesystem::path replacement;  // a finished file beside the target; empty: the target goes
};

// Sets every existing target aside, moves the replacements in and only then drops what was set
// aside. When a step fails (a file another program holds, a target that is a folder) every
// file is put back as it was and the failure names the file. A missing target without a
// replacement is nothing to do.
bool MoveFilesTogether(core::App& app, const std::vector<FileMove>& moves, ExchangeFailure& failure);

// Files being written, removed unless kept: what a failed export leaves behind.
class TemporaryFiles {
public:
    TemporaryFiles() = default;
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // A new empty file beside `target` under a name no other program uses; empty after a
    // failure, which then names the target.
    std::filesystem::path beside(core::App& app, const std::filesystem::path& target, ExchangeFailure& failure);

private:
    std::vector<std::filesystem::path> files_;
};

}  // namespace entries
