// The comma-delimited exchange pair, one line per record (the field rules are those of every
// comma-delimited file, core/output/comma_fields.h):
//   team file:     name, abbreviation
//   wrestler file: weight class, name, team, year, comment, wins, losses
// The wins and losses are those a wrestler brings into a tournament.
#pragma once

#include "core/records/team_layout.h"
#include "core/records/wrestler_layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace entries {

std::string CsvTeamLine(const records::TeamLayout& team);
// The wrestler's weight class, name, team and year, with this comment, wins and losses.
std::string CsvWrestlerLine(const records::WrestlerLayout& wrestler, std::string_view comment, long wins, long losses);

enum class CsvRead {
    Record,  // the line gave a record
    Empty,   // nothing but blanks and commas: no record
    Fault,   // the line cannot be read; the fault says why
};

// Every column read must hold text a record keeps (no control character: the fault names the
// column); `ended` false says no line end closed the line, the last of its file, which must
// then hold every column read, or the file was cut off inside it. Byte-order marks are taken
// out of the line, and blanks and what else shows nothing from both ends of every text. A text
// longer than its field is cut to fit, and `cut` hears of it ("column 2 (name) cut to 22
// characters"); an abbreviation (a team's, a wrestler's team) that long is refused instead:
// cut, it could name another team.
//
// A pre-entry team from a line: name and abbreviation (upper-cased); every other field blank,
// the comment empty. Columns after the second are not read. The abbreviation is never empty.
CsvRead ReadCsvTeamLine(std::string_view line, records::TeamLayout& team, std::string& fault, bool ended = true,
                        std::vector<std::string>* cut = nullptr);
// A pre-entry wrestler from a line, a team scorer; missing columns leave their fields blank
// or 0, columns after the seventh are not read. A count is empty (0) or a whole number from
// 0 to 255, with blanks around it allowed. Weight class and name are never empty.
CsvRead ReadCsvWrestlerLine(std::string_view line, records::WrestlerLayout& wrestler, std::string& fault,
                            bool ended = true, std::vector<std::string>* cut = nullptr);

}  // namespace entries
