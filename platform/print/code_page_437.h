// Texts written for the old DOS character sets, turned into Unicode.
//
// Bracket and list lines may carry code-page-437 line-drawing bytes (0xC4 is a
// horizontal line, 0xDA a top-left corner), and the bout cards' marks were characters
// of the Symbol font (0xDD a double arrow up). Each becomes its Unicode character, which
// font_map.h sends to a face that has it:
//
//   print::fromCodePage437("\xDA\xC4\xBF");   // "┌─┐"
//   print::fromSymbolFont("\xDD");             // "⇑"
#pragma once

#include <string>
#include <string_view>

namespace print {

// The Unicode character of a code-page-437 byte (bytes below 0x80 are ASCII).
char32_t codePage437Character(unsigned char byte);
// A code-page-437 text as UTF-8.
std::string fromCodePage437(std::string_view bytes);

// The Unicode character of a Symbol-font byte: its arrows (0xAB to 0xAF, 0xDB to 0xDF);
// every other byte keeps its own value.
char32_t symbolFontCharacter(unsigned char byte);
std::string fromSymbolFont(std::string_view bytes);

}  // namespace print
