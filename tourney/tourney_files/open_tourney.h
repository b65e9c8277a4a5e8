// Opening a tournament: the list of every tournament in Misc, from which the user opens one,
// deletes one with its files, or closes the open one; and the data-version stamp.
#pragma once

#include "core/app/app.h"

namespace tourney {

// File > Open Tourney. Select makes the highlighted tournament the open one (pointer, Misc
// buffer, file names); Cancel leaves none open ("Untitled", status 0, pointer 0); Delete
// removes one after ConfirmDeleteTourney. Always runs as a select list.
void OpenTourney(core::App& app);

// Brings MIS:VERSIONNUM[1] of the tournament in the Misc buffer up to DataVersion when it is
// 0 .. DataVersion-1, saving the record; a stamp below 0 or above DataVersion is left alone.
// The caller holds Misc open with that record current. Returns the save's result (its
// failure was reported), RecordSaved when nothing needed saving.
kf::Byte StampDataVersion(core::App& app);

}  // namespace tourney
