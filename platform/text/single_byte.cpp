// The readings of imported bytes: the single-byte ones through ICU's converters and its NFC
// normaliser.
#include "text/utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

namespace text {
namespace {

const char* converterName(Fallback fallback)
{
    switch (fallback) {
    case Fallback::MacRoman: return "macintosh";
    case Fallback::Windows1254: return "windows-1254";
    case Fallback::Windows1258: return "windows-1258";
    case Fallback::Utf8:
    case Fallback::Windows1252: break;
    }
    return "windows-1252";
}

icu::UnicodeString readWith(std::string_view bytes, Fallback fallback)
{
    UErrorCode e = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(converterName(fallback), &e),
                                                                       ucnv_close);
    // The converters are part of every ICU build's data; a single-byte table gives every byte a
    // character, so the reading cannot fail short of ICU's data missing altogether. Then each
    // byte reads as a control character: no judgement takes that reading, and no import stores it.
    if (!converter) return icu::UnicodeString(int32_t(bytes.size()), UChar32(0x1A), int32_t(bytes.size()));
    e = U_ZERO_ERROR;
    icu::UnicodeString out(bytes.data(), int32_t(bytes.size()), converter.get(), e);
    return out;
}

}  // namespace

std::u32string fallbackCharacters(std::string_view bytes, Fallback fallback)
{
    if (fallback == Fallback::Utf8) {
        std::u32string out;
        for (std::size_t at = 0; at < bytes.size();) out += next(bytes, at);
        return out;
    }
    const icu::UnicodeString read = readWith(bytes, fallback);
    std::u32string out;
    out.reserve(std::size_t(read.length()));
    for (int32_t i = 0; i < read.length(); i = read.moveIndex32(i, 1)) out += char32_t(read.char32At(i));
    return out;
}

std::string fromFallback(std::string_view bytes, Fallback fallback)
{
    if (fallback == Fallback::Utf8) return std::string(bytes);
    icu::UnicodeString read = readWith(bytes, fallback);
    UErrorCode e = U_ZERO_ERROR;
    if (const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(e); U_SUCCESS(e))
        if (icu::UnicodeString joined = nfc->normalize(read, e); U_SUCCESS(e)) read = joined;
    std::string out;
    read.toUTF8String(out);
    return out;
}

}  // namespace text
