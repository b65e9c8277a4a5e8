/*
 * Names a file by its first bytes: a known signature settles it, and failing that the zero bytes
 * decide, none at all meaning text.
 */
#include "text/file_kind.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

struct Signature {
    // A start that holds a zero byte is given with its length, as a bare literal would end at its
    // first zero.
    std::string_view start;
    const char* kind;
};

// clang-format off
constexpr std::array<Signature, 8> signatures = {{
    {{"\xFF\xFE\0\0", 4}, "UTF-32 text"},
    {{"\0\0\xFE\xFF", 4}, "UTF-32 text"},
    {"\xFF\xFE", "UTF-16 text (a spreadsheet's \"Unicode Text\")"},
    {"\xFE\xFF", "UTF-16 text (a spreadsheet's \"Unicode Text\")"},
    {"PK\x03\x04", "a zip archive, such as an Excel workbook (.xlsx)"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "an Office document, such as an Excel 97-2003 workbook (.xls)"},
    {"%PDF-", "a PDF document"},
    {{"SQLite format 3\0", 16}, "a keyed data file, such as a team/wrestler file pair"},
}};
// clang-format on

}  // namespace

std::string notTextKind(std::string_view head)
{
    // The first match wins, so UTF-32's FF FE 00 00 has to stand before UTF-16's FF FE, which
    // begins it.
    for (const Signature& s : signatures)
        if (head.starts_with(s.start)) return s.kind;
    const auto zeros = std::count(head.begin(), head.end(), '\0');
    if (zeros == 0) return {};
    // UTF-16 without its byte-order mark: ASCII text with a zero beside every character.
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (head[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
    const std::size_t half = head.size() / 2;
    // Nine tenths of one side is enough: in 512 bytes, 231 zeros of 256 pass.
    if (half > 0 && (evenZeros * 10 >= half * 9 || oddZeros * 10 >= half * 9))
        return "UTF-16 text (a spreadsheet's \"Unicode Text\")";
    return "a binary file";
}

}  // namespace text
