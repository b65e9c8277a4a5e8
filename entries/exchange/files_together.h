// Putting several finished files in place in one folder at once, or taking several away, all or
// nothing: an export's pair never mixes an old file with a new one, and clearing the pre-entry
// files never leaves one of them behind. The files wait in the folder's staging folder and move
// through the staged copy's commit list, so a kill at any step is finished (or undone) by the
// next start, export or import there, and what the move left goes with it.
#pragma once

#include "core/staged_copy/staged_copy.h"
#include "entries/exchange/exchange_failure.h"

#include <filesystem>
#include <string>

namespace entries {

class FilesTogether {
public:
    // `task` names the move in what a start tells after finishing it ("export", "Clear Data").
    FilesTogether(core::App& app, const std::filesystem::path& folder, std::string task);

    // Holds the folder's staging folder, once a move cut off there is finished.
    bool begin(ExchangeFailure& failure);
    // Where the file that is to replace `target` (a file of the folder) is written.
    std::filesystem::path replacement(const std::filesystem::path& target);
    // `target` goes at the commit, if it is there.
    void remove(const std::filesystem::path& target);
    // Sets every existing target aside, moves the replacements in and only then drops what was
    // set aside. When a step fails (a file another program holds, a target that is a folder)
    // every file is put back as it was and the failure names the file.
    bool commit(ExchangeFailure& failure);

private:
    bool failed(ExchangeFailure& failure);

    core::App& app_;
    core::StagedCopy staged_;
};

}  // namespace entries
