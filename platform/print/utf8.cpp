/*
 * Decodes and encodes UTF-8 one character at a time; the decoder moves the caller's index at least
 * one byte per call, so a loop over a text ends.
 */
#include "print/utf8.h"

namespace print::utf8 {

// at must be below s.size(): the lead byte is read unchecked.
char32_t next(std::string_view s, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        ++at;
        return lead;
    }
    // The mask keeps the lead's payload bits: for 0xC3 0xA9, 0xC3 & 0x1F is 3, then (3 << 6) |
    // 0x29 gives 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char follow = byte(at + i);
        if ((follow & 0xC0) != 0x80) {
            // Passes the lead alone, so the byte that broke the sequence is read next as its own
            // character.
            ++at;
            return lead;
        }
        c = (c << 6) | (follow & 0x3F);
    }
    at += length;
    return c;
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace print::utf8
