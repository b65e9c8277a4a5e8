// Which of the two single-byte encodings wrote text that is not UTF-8, told from its bytes: each
// byte above 0x7F is read both ways, and a reading gains where it gives a letter inside a word
// and loses where it gives a symbol or punctuation between letters, a capital inside a small
// word ("CafŽ"), or a control or private character no text holds. Line ends tell nothing: a
// Mac file gains an LF line the moment an editor adds a row.
#pragma once

#include "text/utf8.h"

#include <optional>
#include <string_view>

namespace text {

struct FallbackScore {
    long windows1252 = 0;
    long macRoman = 0;

    FallbackScore& operator+=(const FallbackScore& other)
    {
        windows1252 += other.windows1252;
        macRoman += other.macRoman;
        return *this;
    }
    // The reading that scores higher; none when both score the same, or when the better one
    // still reads worse than plain text ("AlÅ" beats "Al" and a control, but is no name either).
    std::optional<Fallback> favoured() const;
};

// The two readings of `bytes` (text that is not UTF-8) scored.
FallbackScore scoreFallbacks(std::string_view bytes);

// "Windows-1252" or "Mac OS Roman", as a message names it.
const char* fallbackName(Fallback fallback);

}  // namespace text
