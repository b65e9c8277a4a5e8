// The Misc record of a tournament being made (New Tourney, Change Formats): added once the
// user confirmed it and its files are built under their pending names, which then move into
// place; taken back when they cannot, so a tournament is either whole or not there at all.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Adds the record in the Misc buffer. False after message 24 (a duplicate of a key, named as
// the user knows it) or 14.
bool AddTourneyMiscRecord(core::App& app);

// The tournament `number`, whose Misc record at `position` was just added, is made visible: its
// pending files move into place and its files are named. When they cannot move, after message
// 30, the record is taken back and its files removed: false, with no tournament open.
bool MakeTourneyVisible(core::App& app, short number, long position);

// Deletes the Misc record at `position` again; a failure is reported and may be retried.
void WithdrawTourneyMiscRecord(core::App& app, long position);

}  // namespace tourney
