// What a stored text may hold and what shows nothing in it: the characters every import and
// loaded file is checked for, so a name prints as it was written or is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// C0, DEL and C1 controls, the line and paragraph separators (which lay out as a line break and
// split a list's row) and the bidirectional controls (marks, embeddings, overrides and
// isolates), which reorder what prints around them without showing themselves.
bool isControl(char32_t c);

// Characters that show nothing, by Unicode's properties: white space (the blank, the no-break
// and every other space), the default-ignorable code points (zero-width spaces and joiners, the
// soft hyphen, the byte-order mark, variation selectors, the Hangul fillers), and the few that
// draw as a blank cell without either property (the Braille blank).
bool isInvisible(char32_t c);

// s without the invisible characters at either end and without any byte-order mark inside it
// (left where files were joined): a text of nothing else is empty. A variation selector or tag
// after a character that shows stays with it (a flag's tags, an emoji's presentation).
std::string trimInvisible(std::string_view s);

// s as a text field keeps it: trimInvisible, and empty when what is left holds nothing but
// combining marks with no letter to sit on and private-use characters, which draw only as a
// font's guess (a dotted circle, a box, or a logo no other computer has): no name is made of
// them.
std::string storedText(std::string_view s);

// s without any byte-order mark: what a memo, whose blanks and line breaks count, loses.
std::string withoutByteOrderMarks(std::string_view s);

// The first control character of s and its place, counted in characters from 1; the
// characters listed in `allowed` (a memo's line breaks and tabs) pass.
struct CharacterAt {
    char32_t c;
    std::size_t number;
};
std::optional<CharacterAt> firstControl(std::string_view s, std::u32string_view allowed = {});

// "U+0007": how a message names a character that does not show.
std::string codePointName(char32_t c);

}  // namespace text
