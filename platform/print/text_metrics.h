// Approximate text sizes for layout decisions (does a name fit its column?), without Qt.
// Widths of printable ASCII are the Liberation faces' own; other characters count as an
// average letter. The renderer measures exactly when it draws.
//
//   if (print::textWidth(print::narrowSans(8), name) > print::inches(1.25)) ...
#pragma once

#include "print/font.h"
#include "print/geometry.h"

#include <string_view>

namespace print {

// Advance width of a UTF-8 text in mils.
Mils textWidth(const Font& font, std::string_view text);

// Distance between two baselines of the font in mils (ascent plus descent).
Mils lineHeight(const Font& font);

}  // namespace print
