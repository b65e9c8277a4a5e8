// What a file is when it is no text that a spreadsheet saves as comma-delimited, told from its
// first bytes, so a message can say what was picked instead of naming a character in it.
#pragma once

#include <string>
#include <string_view>

namespace text {

// "UTF-16 text (a spreadsheet's \"Unicode Text\")", "a zip archive, such as an Excel workbook
// (.xlsx)", ..., "a binary file"; empty for text (UTF-8 or a single-byte encoding). `head` is
// the file's first bytes (a few hundred are enough).
std::string notTextKind(std::string_view head);

}  // namespace text
