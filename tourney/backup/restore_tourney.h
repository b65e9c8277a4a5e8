// File > Backup/Restore > Restore.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Copies a backup back over the data folder: all of it or, after a failure, none of it. A
// backup without the catalogue, the bout card, Misc or a file of one of its tournaments is
// refused before anything is copied. Ends with no tournament open, unless the user cancelled
// the first question.
void RestoreTourney(core::App& app);

}  // namespace tourney
