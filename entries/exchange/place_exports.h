// File > Export > Place Winners: the first places of every weight class of a finished
// tournament, under a tourney identifier, for the next level of the competition to import.
#pragma once

#include "core/app/app.h"

#include <string>

namespace entries {

// "Number of places to export ...": the tourney identifier (neither blank nor longer than
// `length`) and the number of places, 1 to 8 (4 when it opens). Ok sets both; Cancel sets
// 0 places and a blank identifier; closing the window otherwise leaves them as they were.
void AskPlacesToExport(core::App& app, kf::Byte& places, std::size_t length, std::string& identifier);

// Each asks for the places and a name, recounts the tournament's wins and losses, and writes
// the winners with their place and the identifier in their comment and their season records
// with this tournament's added in: the pair with the winners' teams, the comma-delimited pair
// with every team. A failure is reported instead and leaves an earlier pair as it was.
void ExportPlaceWinnersKrv(core::App& app);
void ExportPlaceWinnersCsv(core::App& app);

}  // namespace entries
