/*
 * Raises ASCII letters byte by byte, and maps by Unicode only valid UTF-8 that holds more.
 */
#include "letter_case.h"

#include "utf8.h"

#include <QChar>

namespace text {

std::string upper(std::string_view s)
{
    std::string out(s);
    bool ascii = true;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // Bytes that are not UTF-8 leave with just their ASCII letters raised.
    if (ascii || !isUtf8(s)) return out;
    out.clear();
    for (std::size_t at = 0; at < s.size();) append(out, char32_t(QChar::toUpper(uint(next(s, at)))));
    return out;
}

}  // namespace text
