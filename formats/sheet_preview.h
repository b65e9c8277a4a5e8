// A plain-text preview of a format's bracket-sheet drawing, for whoever authors the catalogue:
// every drawn cell names its slot, and the vertical connectors are drawn as the sheet draws them.
#pragma once

#include "core/records/format_layout.h"

#include <string>

namespace formats {

std::string SheetPreview(const records::FormatLayout& format);

}  // namespace formats
