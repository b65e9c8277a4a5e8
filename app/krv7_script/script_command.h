// The command line of a script runner (krv7-script, roster-script):
//
//   NAME SCRIPT [--folder DIR] [--transcript FILE] [--clock "2024-03-02 08:30"] [--seed N]
//
// Exit codes: 0 the script ran whole and every check held; 1 it failed (what failed is
// printed); 2 the command, the script or a file it names could not be used.
#pragma once

#include "script_runner.h"

#include <functional>
#include <string>

namespace krv7script {

using ScriptRunner = std::function<RunOutcome(const Script&, const RunOptions&)>;

// Reads the command, the script and the options, runs the script with `run` in the program
// folder and writes the transcript; returns the exit code. `name` is the command's own name
// in what it prints.
int RunScriptCommand(int argc, char** argv, const std::string& name, const ScriptRunner& run);

}  // namespace krv7script
