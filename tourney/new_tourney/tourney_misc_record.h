// The Misc record of a tournament being made (New Tourney, Change Formats): added once the
// user confirmed it, and taken back when its files could not be built, so a tournament is
// either whole or not there at all.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Adds the record in the Misc buffer. False after message 24 (a duplicate of a key, named as
// the user knows it) or 14.
bool AddTourneyMiscRecord(core::App& app);

// Deletes the Misc record at `position` again; a failure is reported and may be retried.
void WithdrawTourneyMiscRecord(core::App& app, long position);

}  // namespace tourney
