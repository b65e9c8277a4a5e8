// Running a read script on a program: the program's own start-up and frame on the scripted
// runtime, with the script's lines loaded as the runtime's actions, checks and answers. krv7
// (script_run.h) and the roster program each say how they start.
#pragma once

#include "script_language.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace krv7script {

struct RunOptions {
    std::filesystem::path folder;   // the program folder; it exists
    std::filesystem::path shipped;  // where the program's delivered files lie (beside the executable)
    bool transcript = false;        // keep one
    // Handed each transcript line as it is added (folders written as in the transcript); it
    // answers false when the line could not be kept, which fails the run.
    std::function<bool(const std::string&)> live{};
};

struct RunOutcome {
    bool passed = false;
    // Why not: the failure with the window it concerns, a halt, or the actions never used.
    std::string failure;
    // Every window, message, dialog and answer in order, the folders written {folder} and
    // {shipped}.
    std::vector<std::string> transcript;
};

// What a run needs of the program it runs.
struct ScriptedProgram {
    std::string frameCaption;  // the frame's caption as it opens: where `frame` lines go
    // Scripts the windows that pass by themselves (a splash, a closing notice).
    std::function<void(ui::ScriptedRuntime&)> passing;
    // The program from its entry until its frame closes, through ui::runProgram.
    std::function<void(ui::ScriptedRuntime&, const std::filesystem::path& shipped)> run;
};

// Runs the program in the folder (the current folder while it runs; the one before is
// restored) until its frame closes.
RunOutcome RunProgramScript(const Script& script, const RunOptions& options, const ScriptedProgram& program);

}  // namespace krv7script
