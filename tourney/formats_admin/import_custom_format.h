// File > Formats > Load Custom: adding the format of a custom format file (".CUS") to the
// catalogue.
#pragma once

#include "core/app/app.h"

namespace tourney {

// Asks for the file (CustomFormatFileName), reads its format at record position 2 and adds it
// to the catalogue, creating the catalogue when there is none, then packs it. The name is
// stored without blanks or other characters that show nothing at its ends. A file that cannot
// be read, holds no format, or whose format has no name (or one of nothing that shows), a
// control character in its name, or is not sound, and a name the catalogue already holds in
// any letter case, are refused with a message naming the file and leave the catalogue
// untouched.
void ImportCustomFormat(core::App& app);

}  // namespace tourney
