#include "entries/exchange/imported_values.h"

#include "text/utf8.h"

#include <cstdio>

namespace entries {
namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string codePoint(char32_t c)
{
    char out[16];
    std::snprintf(out, sizeof out, "U+%04X", unsigned(c));
    return out;
}

// Every text field of a record, its elements of arrays included, until one is at fault.
class TextFields {
public:
    std::string fault;

    template <std::size_t N>
    void operator()(const char* name, kf::Str<N>& f) { check(name, f.view(), false); }
    template <std::size_t N>
    void operator()(const char* name, kf::Memo<N>& f) { check(name, f.str(), true); }
    template <std::size_t N, std::size_t... Dims>
    void operator()(const char* name, kf::Array<kf::Str<N>, Dims...>& a)
    {
        for (const kf::Str<N>& e : a) check(name, e.view(), false);
    }
    template <class T>
    void operator()(const char*, T&) {}
    void group(const char*) {}
    void endGroup() {}

private:
    void check(const char* name, std::string_view text, bool memo)
    {
        if (fault.empty())
            if (std::string f = ImportedTextFault(text, memo); !f.empty()) fault = std::string(name) + " holds " + f;
    }
};

template <class R>
std::string textFault(R record)
{
    TextFields fields;
    record.fields(fields);
    return fields.fault;
}

}  // namespace

std::string ImportedTextFault(std::string_view text, bool memo)
{
    if (!text::isUtf8(text)) return "bytes that are not UTF-8 text";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = text::next(text, at);
        ++characters;
        if (isControl(c) && !(memo && (c == '\n' || c == '\r' || c == '\t')))
            return "a control character (" + codePoint(c) + ") at character " + std::to_string(characters);
    }
    return {};
}

std::string ImportedTeamFault(const records::TeamLayout& team)
{
    // The abbreviation links a team to its wrestlers; the forms refuse a team without one.
    if (team.ABBRV.blank()) return "ABBRV is empty: a team needs an abbreviation";
    return textFault(team);
}

std::string ImportedWrestlerFault(const records::WrestlerLayout& wrestler)
{
    if (wrestler.NAME.blank()) return "NAME is empty: a wrestler needs a name";
    return textFault(wrestler);
}

}  // namespace entries
