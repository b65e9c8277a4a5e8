// UTF-8 text as every layer handles it: counted and cut by characters, decoded and encoded,
// checked strictly, and read from a single-byte encoding when it is not UTF-8.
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

bool isUtf8(std::string_view bytes);  // strict: no overlong forms, no surrogates

// The single-byte encodings spreadsheets save text in when it is not UTF-8: Windows-1252 (a
// Western Windows), Mac OS Roman (a Mac's "CSV (Macintosh)"), Windows-1254 (a Turkish Windows),
// Windows-1258 (a Vietnamese Windows). Every byte reads as one character, as ICU maps it
// (Windows-1252's five undefined bytes as their C1 controls, Mac OS Roman's 0xF0 as the Apple
// logo in the private use area); Windows-1258's tone marks come as combining marks, which the
// reading joins to their letters (NFC), as text typed elsewhere holds them.
// Utf8 stands beside them for a text that is all valid UTF-8 and is judged all the same: a Mac's
// "L’Écuyer" is D5 83 where ’É stand, which is valid UTF-8 too (Ճ); it reads as it is.
enum class Fallback { Utf8, Windows1252, MacRoman, Windows1254, Windows1258 };
inline constexpr Fallback AllFallbacks[] = {Fallback::Windows1252, Fallback::MacRoman, Fallback::Windows1254,
                                            Fallback::Windows1258};
std::string fromFallback(std::string_view bytes, Fallback fallback);
// One character per byte (per UTF-8 sequence for Utf8), marks not joined: what a reading makes
// of each byte.
std::u32string fallbackCharacters(std::string_view bytes, Fallback fallback);
inline std::string fromWindows1252(std::string_view bytes) { return fromFallback(bytes, Fallback::Windows1252); }
inline std::string fromMacRoman(std::string_view bytes) { return fromFallback(bytes, Fallback::MacRoman); }

// Kept when valid UTF-8, else read in the fallback encoding.
std::string toUtf8(std::string_view bytes, Fallback fallback = Fallback::Windows1252);

}  // namespace text
