// UTF-8 steps shared by the print library's text code (internal).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace print::utf8 {

// The character starting at s[at], advancing at past it. An invalid byte reads as
// itself (so Windows-1252 text still measures and draws something).
char32_t next(std::string_view s, std::size_t& at);

void append(std::string& out, char32_t c);

}  // namespace print::utf8
