// Deleting a tournament: its Misc record, then its five files.
#pragma once

#include "core/app/app.h"

namespace tourney {

// The confirmation window of a deletion, called with request 3 and the tournament in the
// Misc buffer (current in Misc). Ok deletes the Misc record first and only then removes the
// five files, so a failed delete leaves the tournament whole. ResponseCode 1 when deleted.
void ConfirmDeleteTourney(core::App& app);

// Closes and removes the five files of tournament `number` (a missing one is passed over) and
// zeroes their use counters; the names are left pointing
// at that tournament. A file that cannot be removed is reported. False when one was left behind.
bool RemoveTourneyFiles(core::App& app, short number);

}  // namespace tourney
