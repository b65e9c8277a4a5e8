// Upper case as the system compares and stores abbreviations and weight classes: by Unicode's
// own mapping of each character, the same whatever locale the process runs in.
#pragma once

#include <string>
#include <string_view>

namespace text {

// Each character of UTF-8 text in upper case ("é" gives "É"); a character without a
// one-character upper case (such as "ß") stays as it is, and so do bytes that are not UTF-8.
std::string upper(std::string_view s);

}  // namespace text
