// The one rule every team form keeps for its abbreviation: a team without one is in no list
// that follows the abbreviation, so it could be neither seen nor deleted, nor given wrestlers.
#pragma once

#include "core/browse/update_form.h"

#include <string_view>

namespace core {

// False when the abbreviation is blank, after telling the user so with the field selected:
// the form's check of its abbreviation field.
bool TeamAbbreviationGiven(UpdateForm& f, ui::Id field, std::string_view abbreviation);

}  // namespace core
