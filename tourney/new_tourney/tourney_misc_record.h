// The Misc record of a tournament being made (New Tourney, Change Formats): added once the
// user confirmed it and its files are built under their pending names, which then move into
// place. From the add on the tournament is made: files that cannot move now wait under their
// pending names for the next start, which puts them in place.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Adds the record in the Misc buffer. False after message 24 (a duplicate of a key, named as
// the user knows it) or 14.
bool AddTourneyMiscRecord(core::App& app);

// The tournament `number`, whose Misc record was just added, is made visible: its pending files
// move into place and its files are named. When one cannot move: message 30 naming it, saying
// that the files are kept for the next start; false, with no tournament open.
bool MakeTourneyVisible(core::App& app, short number);

}  // namespace tourney
