// UTF-8 text as every layer handles it: counted and cut by characters, decoded and encoded,
// checked strictly, and read from Windows-1252 when it is not UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Characters in s (continuation bytes are not counted).
std::size_t length(std::string_view s);
// The first n characters of s, never cut inside a character.
std::string_view prefix(std::string_view s, std::size_t n);

// The character starting at s[at], advancing at past it. An invalid byte reads as itself (so
// Windows-1252 text still measures and draws something).
char32_t next(std::string_view s, std::size_t& at);
void append(std::string& out, char32_t c);

bool isUtf8(std::string_view bytes);                  // strict: no overlong forms, no surrogates
std::string fromWindows1252(std::string_view bytes);  // every byte to its UTF-8 character
std::string toUtf8(std::string_view bytes);           // kept when valid UTF-8, else from Windows-1252

}  // namespace text
