// What an action killed half-way (New Tourney, Change Formats, the format sample, a restore, a
// result's commit, the web site) left behind, finished or removed when the program starts, so
// the data folder holds whole tournaments and nothing that belongs to none.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Run at start, once the data folder is known and before any data file is opened. A restore
// interrupted in the data folder that cannot be finished halts the program, saying why.
void CleanUpInterruptedActions(core::App& app);

}  // namespace tourney
