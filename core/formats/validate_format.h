// Checking a bracket format before anything is built from it: the delivered catalogue, an
// imported custom format and a format about to be applied all pass through ValidateFormat.
#pragma once

#include "core/records/format_layout.h"

#include <string>
#include <vector>

namespace core {

// What is wrong with the format, one sentence per fault, worded for the tournament director
// ("Match 12's winner goes to match 9, which is not later."). An empty list: the format is sound.
std::vector<std::string> ValidateFormat(const records::FormatLayout& format);

}  // namespace core
