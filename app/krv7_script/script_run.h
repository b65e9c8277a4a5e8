// Running a read script on krv7: its own start-up and frame on the scripted runtime. The
// splash and the closing notice pass by themselves.
#pragma once

#include "script_runner.h"

namespace krv7script {

// Runs krv7 in the folder (the current folder while it runs; the one before is restored)
// until its frame closes.
RunOutcome RunScript(const Script& script, const RunOptions& options);

}  // namespace krv7script
