// The small text rules every report shares: a column cut or padded to its width, a number
// through its picture, points kept to whole cents.
#pragma once

#include <string>
#include <string_view>

namespace reports {

// Text padded with blanks (or cut) to `width` characters.
std::string Padded(std::string_view text, std::size_t width);
// A number formatted by a picture such as "n-5.1".
std::string PictureText(const char* picture, double value);
// Points rounded to whole cents, so sums of them print as the decimals stored and tests of
// zero are exact.
double RoundedToCents(double points);

}  // namespace reports
