/*
 * Refuses a blank team abbreviation: the text is clipped before the test, so blanks alone count as
 * missing, and refusal reselects the field.
 */
#include "core/browse/team_abbreviation.h"

#include "keyedfile/fields.h"

namespace core {

bool TeamAbbreviationGiven(UpdateForm& f, ui::Id field, std::string_view abbreviation)
{
    if (!kf::clip(abbreviation).empty()) return true;
    f.app.rt.beep();
    f.app.rt.message("N O T I C E", "A team needs an abbreviation:|it is what links the team to its wrestlers.",
                     ui::Icon::Exclamation, ui::Ok, ui::Ok);
    f.window().select(field);
    return false;
}

}  // namespace core
