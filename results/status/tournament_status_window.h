// Display > Tourney Status: "Tournament Status ...", the open tournament's settings as a list
// of labels and values, which can be printed.
#pragma once

#include "core/app/app.h"

#include <string>
#include <utility>
#include <vector>

namespace results {

// The lines of the list, label and value, each cut at 40 characters: the settings of the Misc
// buffer and the bout-card layout in the BoutCard buffer, then the weight classes (Weights
// held open) in list order.
std::vector<std::pair<std::string, std::string>> TournamentStatusLines(core::App& app);

// Spools the lines into the scratch file ShowBrackets and lists them; "&Print" prints them
// through PrintShowFile, "Ok" closes. The scratch file is removed on every way out.
void TournamentStatusWindow(core::App& app);

}  // namespace results
