// What an exported place winner carries in his comment: the place and the tourney identifier
// the user typed for the export, so the next tournament sees where he placed.
#pragma once

#include <string>
#include <string_view>

namespace entries {

// "1st" .. "8th" for places 1 to 8.
std::string_view PlaceText(int place);

// In the team/wrestler file pair: the place text filled to four characters, a blank and the
// identifier ("1st  ST"), for the 25 characters of the wrestler's comment.
std::string PairPlaceComment(int place, std::string_view identifier);
// In the comma-delimited pair: the place text, a blank and the identifier ("1st ST").
std::string CsvPlaceComment(int place, std::string_view identifier);

}  // namespace entries
