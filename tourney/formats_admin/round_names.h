// File > Formats > Round Names: renaming the sessions (rounds) of a format in the catalogue.
// A weight class keeps the names of its copy of the format until the format is applied to it
// again.
#pragma once

#include "core/app/app.h"

namespace tourney {

// "Select Format ...": the catalogue in record order; Select lists the chosen format's rounds.
void SelectFormatForRoundNames(core::App& app);

// "Select Round ...": the round list in Seeds (BuildRoundList) for the format in the Formats
// buffer; Select renames the chosen round.
void SelectRoundToRename(core::App& app);

// "Update Round Name ...": a new name for the round in the Seeds buffer, written into that
// session of the format in the Formats buffer and into the round list. Answers 1 when it
// saved, 2 otherwise.
void UpdateRoundName(core::App& app);

}  // namespace tourney
