// Scroll-thumb stops: a table of 100 key values in rising order, one per thumb position.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

// The alphabetic stops of the lists over a team abbreviation.
extern const std::array<const char*, 100> AlphabeticThumbStops;

// The thumb position for a key: the number (1..100) of the first stop that is not lower than
// the key in upper case, shown as 0 for the first stop; 100 when every stop is lower.
// Texts compare as if padded with blanks.
int ThumbForKey(const std::array<std::string, 100>& stops, std::string_view key);
int ThumbForKey(const std::array<double, 100>& stops, double key);

}  // namespace core
