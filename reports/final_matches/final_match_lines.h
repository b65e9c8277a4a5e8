// The lines of the final round matches, the same reads for every output kind.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

#include <string>

namespace reports {

// Which bout of the weight class in the Weights buffer holds the final of `section` (1
// championship, 2 consolation, 3 5th place, 4 7th place): the bout whose winner takes the
// section's place (1st, 3rd, 5th, 7th) by the format's place slots. 0 when the format awards
// that place to no bout.
int FinalMatchNumber(const records::Weights& weight, int section);

// The how-ended abbreviation of this list: "Dflt" for a default and "Frft" for a forfeit.
std::string FinalHowEndedAbbreviation(int howEnded, std::string_view userAbbreviation);

// Writes every section the tournament keeps and some class's format awards, each with the
// final of every weight class but the round robins in class-name order. A bout or slot that is not there gives no line; any
// other failed read is reported (message 35) and ends the output without result.
void WriteFinalMatchLines(core::App& app, core::ListOutput& out);

}  // namespace reports
