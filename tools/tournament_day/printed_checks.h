// Checks of what the tournament day printed, read back against the tournament's own files: every
// result of the results by round under its own class's round name, the score sheet by round
// holding every bout line of the sheet by bout number, and every bout number of the bracket
// sheets printed whole inside its column. PDF files are read with pdftotext.
#pragma once

#include "tourney_invariants.h"

#include <filesystem>
#include <vector>

namespace day {

// The Text File of the results by round (Print All): each printed result under the round name
// its own class gives the bout's session and under its class, each once, and none missing.
std::vector<Fault> CheckResultsByRound(const std::filesystem::path& programFolder, short number,
                                       const std::filesystem::path& textFile);

// The score sheet by round (Print All) against the score sheet by bout number of every bout:
// the same bout lines, each once, each under its own class's round name.
std::vector<Fault> CheckScoreSheetRounds(const std::filesystem::path& programFolder, short number,
                                         const std::filesystem::path& byRoundPdf, const std::filesystem::path& byBoutPdf);

// Bracket sheets (brackets or score sheets on the bracket) of every class: the number of every
// bout the sheets draw beside a slot is there whole ("Bout: N" followed by a blank or the end of
// the line), and no word of the page crosses the right edge of the column it starts in.
std::vector<Fault> CheckBracketBouts(const std::filesystem::path& programFolder, short number,
                                     const std::filesystem::path& pdf);

}  // namespace day
