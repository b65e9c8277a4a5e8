// Saving a weight class's format with its adjusted loser drops into the format catalogue,
// under a new name, so that weight classes can be given it.
#pragma once

#include "brackets/cross_bracketing/loser_drop_table.h"
#include "core/app/app.h"

#include <string>
#include <string_view>

namespace brackets {

// The name Save Format proposes for an adjusted copy of `formatName`: its size prefix
// (characters 1 to 3, as "16:") and the rest, clipped, followed by "(adj)", cut to 27.
struct ProposedFormatName {
    std::string prefix;
    std::string name;
};
ProposedFormatName ProposeAdjustedFormatName(std::string_view formatName);

// Reads the catalogue format of the weight class in the Weights buffer (Formats open), gives
// it the table's loser destinations and offers it to SaveFormatAs. A format that is no longer
// in the catalogue, or that the adjustment left unsound, is refused with a notice. Neither
// the weight class nor its buffer changes.
void SaveAdjustedFormat(core::App& app, const LoserDropTable& table);

// "Save Format ...": adds the format in the Formats buffer to the catalogue as `prefix`
// followed by the name the user gives (at most 27 characters, `name` proposed). A blank name
// or one the catalogue already holds keeps the window open for another.
void SaveFormatAs(core::App& app, const std::string& prefix, const std::string& name);

}  // namespace brackets
