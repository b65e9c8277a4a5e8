#include "entries/exchange/imported_values.h"

#include "text/stored_text.h"
#include "text/utf8.h"

namespace entries {
namespace {

// Every text field of a record, its elements of arrays included: checked until one is at fault,
// or, when `trim` says so, trimmed (a memo, whose blanks and line breaks count, only loses its
// byte-order marks).
class TextFields {
public:
    explicit TextFields(bool trim) : trim_(trim) {}
    std::string fault;

    template <std::size_t N>
    void operator()(const char* name, kf::Str<N>& f) { visit(name, f); }
    template <std::size_t N>
    void operator()(const char* name, kf::Memo<N>& f)
    {
        if (trim_)
            f = text::withoutByteOrderMarks(f.str());
        else
            check(name, f.str(), true);
    }
    template <std::size_t N, std::size_t... Dims>
    void operator()(const char* name, kf::Array<kf::Str<N>, Dims...>& a)
    {
        for (kf::Str<N>& e : a) visit(name, e);
    }
    template <class T>
    void operator()(const char*, T&) {}
    void group(const char*) {}
    void endGroup() {}

private:
    template <std::size_t N>
    void visit(const char* name, kf::Str<N>& f)
    {
        if (trim_)
            f = text::storedText(f.view());
        else
            check(name, f.view(), false);
    }
    void check(const char* name, std::string_view text, bool memo)
    {
        if (fault.empty())
            if (std::string f = ImportedTextFault(text, memo); !f.empty()) fault = std::string(name) + " holds " + f;
    }
    bool trim_;
};

// The control characters first, on the record as the file holds it; then every text trimmed.
template <class R>
std::string prepareText(R& record)
{
    TextFields check(false);
    record.fields(check);
    if (!check.fault.empty()) return check.fault;
    TextFields trim(true);
    record.fields(trim);
    return {};
}

// A number the forms would not let the user type: they keep each within these bounds.
template <class T>
std::string outside(const char* name, T value, long low, long high)
{
    if (value >= low && value <= high) return {};
    return std::string(name) + " holds " + std::to_string(long(value)) + ", not a number from " + std::to_string(low) +
           " to " + std::to_string(high);
}

}  // namespace

std::string ImportedTextFault(std::string_view text, bool memo)
{
    if (!text::isUtf8(text)) return "bytes that are not UTF-8 text";
    // A memo's lines may be broken by a line or paragraph separator as by CR and LF.
    if (const auto c = text::firstControl(text, memo ? U"\n\r\t\u2028\u2029" : U""))
        return "a control character (" + text::codePointName(c->c) + ") at character " + std::to_string(c->number);
    return {};
}

std::string PrepareImportedTeam(records::TeamLayout& team)
{
    if (std::string fault = prepareText(team); !fault.empty()) return fault;
    // The abbreviation links a team to its wrestlers; the forms refuse a team without one.
    if (team.ABBRV.blank()) return "ABBRV is empty: a team needs an abbreviation";
    return outside("ENROLLMENT", team.ENROLLMENT, 0, 32767);
}

std::string PrepareImportedWrestler(records::WrestlerLayout& wrestler)
{
    if (std::string fault = prepareText(wrestler); !fault.empty()) return fault;
    if (wrestler.NAME.blank()) return "NAME is empty: a wrestler needs a name";
    // A check box: a team scorer or not.
    return outside("SCORER", wrestler.SCORER, 0, 1);
}

}  // namespace entries
