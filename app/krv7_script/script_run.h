// Running a read script: krv7's own start-up and frame on the scripted runtime, with the
// script's lines loaded as the runtime's actions, checks and answers.
#pragma once

#include "script_language.h"

#include <filesystem>
#include <string>
#include <vector>

namespace krv7script {

struct RunOptions {
    std::filesystem::path folder;   // the program folder; it exists
    std::filesystem::path shipped;  // where krv7's delivered files lie (beside the executable)
    bool transcript = false;        // keep one
};

struct RunOutcome {
    bool passed = false;
    // Why not: the failure with the window it concerns, a halt, or the actions never used.
    std::string failure;
    // Every window, message, dialog and answer in order, the folders written {folder} and
    // {shipped}.
    std::vector<std::string> transcript;
};

// Runs the program in the folder (the current folder while it runs; the one before is
// restored) until its frame closes. The splash and the closing notice pass by themselves.
RunOutcome RunScript(const Script& script, const RunOptions& options);

}  // namespace krv7script
