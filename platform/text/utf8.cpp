/*
 * Counts, cuts, decodes, encodes and strictly checks UTF-8 by its bit patterns. Counting and
 * cutting look only for bytes that are not continuation bytes, while next() takes malformed bytes
 * too and moves on by at least one, so a loop over it ends. Refusing malformed text is left to
 * isUtf8, which toUtf8 asks before it turns to the fallback reading.
 */
#include "text/utf8.h"

#include <array>
#include <cstdint>

namespace text {

std::size_t length(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view prefix(std::string_view s, std::size_t n)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut waits for the start of character n + 1, so the nth keeps its continuation
            // bytes: "éa" (C3 A9 61) with n = 1 gives C3 A9.
            if (chars == n) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

// `at` must be below s.size(): the lead byte is read unchecked.
char32_t next(std::string_view s, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(at);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        ++at;
        return lead;
    }
    // The mask drops the length bits: C3 & 1F is 3, and A9 then makes it 3 << 6 | 29 = E9, "é".
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char follow = byte(at + i);
        if ((follow & 0xC0) != 0x80) {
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

bool isUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    auto continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
    while (i < n) {
        std::uint8_t b = at(i);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and code points above
        // U+10FFFF (the table of well-formed sequences in the Unicode standard).
        std::size_t length;
        std::uint8_t low = 0x80, high = 0xBF;
        // C0 and C1 could begin only overlong forms of ASCII, so two-byte leads start at C2.
        if (b >= 0xC2 && b <= 0xDF) length = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else return false;
        if (i + 1 >= n || at(i + 1) < low || at(i + 1) > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (!continuation(i + k)) return false;
        i += length;
    }
    return true;
}

std::string toUtf8(std::string_view bytes, Fallback fallback)
{
    // One malformed byte sends the whole text, its valid sequences included, through the fallback.
    if (isUtf8(bytes)) return std::string(bytes);
    return fromFallback(bytes, fallback);
}

}  // namespace text
