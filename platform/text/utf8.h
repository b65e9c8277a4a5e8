// UTF-8 text as every layer handles it: counted and cut by characters, decoded and encoded,
// checked strictly, and read from Windows-1252 (or Mac OS Roman) when it is not UTF-8.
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
std::string fromMacRoman(std::string_view bytes);     // every byte to its UTF-8 character

// The encoding of text that is not UTF-8: Windows-1252, or Mac OS Roman for what a Mac wrote.
enum class Fallback { Windows1252, MacRoman };
// Kept when valid UTF-8, else read in the fallback encoding.
std::string toUtf8(std::string_view bytes, Fallback fallback = Fallback::Windows1252);

}  // namespace text
