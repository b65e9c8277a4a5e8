// Which single-byte encoding wrote text that is not UTF-8, told from its bytes: each reading
// (text::Fallback) makes one character of each byte, and gains where it gives a letter inside a
// word and loses where it gives a symbol or punctuation between letters, a capital inside a
// small word ("CafŽ"), a letter in a place its language never writes it ("Joăo"), beside a
// letter of another script ("LՃcuyer") or of the phonetic alphabet, a mark on no letter, or a
// control or private character no text holds. Readings that give the same text are one. Line
// ends tell nothing: a Mac file gains an LF line the moment an editor adds a row.
#pragma once

#include "text/utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// What the bytes of a text say: the reading they settle, or the readings left to choose from.
struct FallbackJudgement {
    std::optional<Fallback> settled;
    // When nothing is settled: each reading that gives another text and that the bytes do not
    // rule out, the likeliest first; a reading that gives the same text as one before it is
    // left out. Empty when the bytes settle.
    std::vector<Fallback> choices;
};

// The lines of one text (one file, or both files of a pair, which one program wrote) that are
// not ASCII, judged together, UTF-8 among the readings when `utf8` says all of the text is valid
// UTF-8 (settled at once when no character of it reads amiss): a reading is settled when it scores higher than every other that reads the lines
// differently, reads no worse than plain text, and reads no line worse than another reading
// does; a reading that gives a control or private character is ruled out while another does
// not. When the best reading still reads worse than plain text, every reading is left to the
// choice, also a lone one.
FallbackJudgement judgeFallbacks(const std::vector<std::string_view>& lines, bool utf8 = false);

// "UTF-8", "Windows-1252", "Mac OS Roman", "Windows-1254", "Windows-1258", as a message names it.
const char* fallbackName(Fallback fallback);

}  // namespace text
