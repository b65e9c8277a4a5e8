// File > Backup/Restore > Backup.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Copies the shared data files and the five files of every tournament in Misc, whole, into a
// folder the user chooses, replacing an earlier backup there only when every copy succeeded.
// Ends with no tournament open, unless the user cancelled the folder dialog.
void BackupTourney(core::App& app);

}  // namespace tourney
