// What an import refuses in a value it would store, and how it stores the rest: the record must
// hold what the file means, so a control character, a wrestler without a name, a number the
// forms would not take, or text that is not UTF-8 stops the import before anything is written,
// as an unclosed quote does; blanks and other characters that show nothing are taken from both
// ends of every text, so a name of nothing else is blank. (A blank weight class is a weight the
// roster program lets a coach keep; only the comma-delimited files, which krv7's exports alone
// write, refuse it.)
#pragma once

#include "core/records/team_layout.h"
#include "core/records/wrestler_layout.h"

#include <string>
#include <string_view>

namespace entries {

// What is wrong with a text an import would store, or blank: bytes that are not UTF-8, or a
// control character (C0, DEL, C1, a line or paragraph separator or a bidirectional control:
// the bytes Windows-1252 leaves undefined read as C1) other than the line breaks and tabs a
// memo may hold.
std::string ImportedTextFault(std::string_view text, bool memo = false);

// Makes a team or wrestler of a team/wrestler pair what the import stores (every text without
// a byte-order mark and, but for the comment memo, without what shows nothing at its ends; the
// abbreviations keep their case, as the team form gives them), then tells the first field that cannot be imported, as "NAME is empty: ..." or
// "COMMENT holds ..."; blank when every field can. A team name may be blank: krv7's team form
// keeps one; its abbreviation may not.
std::string PrepareImportedTeam(records::TeamLayout& team);
std::string PrepareImportedWrestler(records::WrestlerLayout& wrestler);

}  // namespace entries
