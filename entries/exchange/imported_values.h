// What an import refuses in a value it would store: the record must hold what the file means,
// so a control character, a wrestler without a name, or text that is not UTF-8 stops the
// import before anything is written, as an unclosed quote does. (A blank weight class is a
// weight the roster program lets a coach keep; only the comma-delimited files, which krv7's
// exports alone write, refuse it.)
#pragma once

#include "core/records/team_layout.h"
#include "core/records/wrestler_layout.h"

#include <string>
#include <string_view>

namespace entries {

// What is wrong with a text an import would store, or blank: bytes that are not UTF-8, or a
// control character (C0, DEL or C1: the bytes Windows-1252 leaves undefined read as C1) other
// than the line breaks and tabs a memo may hold.
std::string ImportedTextFault(std::string_view text, bool memo = false);

// The first field of a team or wrestler of a team/wrestler pair that cannot be imported as it
// stands, as "NAME is empty: ..." or "COMMENT holds ..."; blank when every field can. A team
// name may be blank: krv7's team form keeps one; its abbreviation may not.
std::string ImportedTeamFault(const records::TeamLayout& team);
std::string ImportedWrestlerFault(const records::WrestlerLayout& wrestler);

}  // namespace entries
