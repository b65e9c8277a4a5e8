// A plain-text preview of a format's bracket sheet, for whoever authors the catalogue: the
// lines laid out by the rules the bracket sheet follows, with stand-in texts. Every drawn
// slot names itself ("M3t" is match 3's top slot), a first-round wrestler carries "(yr rec)"
// to the line below, and every bout shows "Bout: m" and "Result m" where the sheet would put
// its bout number and, once it is wrestled, its result; the vertical connectors are drawn as
// the sheet draws them.
#pragma once

#include "core/records/format_layout.h"

#include <string>
#include <vector>

namespace formats {

struct PreviewLine {
    bool newPage = false;                // the sheet starts a new page with this line
    std::vector<std::string> text;       // columns 1 .. MAXWIDE + 1 at [0] .. [MAXWIDE]
    std::vector<bool> connector;         // a vertical connector at the right of the column
};

std::vector<PreviewLine> PreviewSheetLines(const records::FormatLayout& format);

std::string SheetPreview(const records::FormatLayout& format);

}  // namespace formats
