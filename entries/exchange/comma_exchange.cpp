#include "entries/exchange/comma_exchange.h"

#include "core/output/comma_fields.h"
#include "entries/exchange/imported_values.h"
#include "text/stored_text.h"
#include "text/utf8.h"

#include <optional>
#include <vector>

namespace entries {
namespace {

std::string_view column(const std::vector<std::string>& fields, std::size_t number)
{
    return number <= fields.size() ? std::string_view(fields[number - 1]) : std::string_view();
}

std::optional<kf::Byte> readCount(std::string_view column)
{
    const std::string digits = text::trimInvisible(column);
    if (digits.empty()) return kf::Byte(0);
    if (digits.size() > 3) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    if (value > 255) return std::nullopt;
    return kf::Byte(value);
}

CsvRead refused(std::string& fault, std::string text)
{
    fault = std::move(text);
    return CsvRead::Fault;
}

// The fields of a line that carries a record; Empty or Fault otherwise. Each of the first
// `columns` fields (those read) must hold text a record can keep, and a last line that no line
// end closes must hold every one of them: fewer is a file cut off in the middle of a record.
CsvRead split(std::string_view read, bool ended, std::size_t columns, std::vector<std::string>& fields,
              std::string& fault)
{
    // A byte-order mark where files were joined would stand before a field's opening quote.
    const std::string line = text::withoutByteOrderMarks(read);
    if (core::IsEmptyCommaLine(line)) return CsvRead::Empty;
    core::CommaLine split = core::SplitCommaLine(line);
    if (!split.fault.empty()) return refused(fault, split.fault);
    fields = std::move(split.fields);
    for (std::size_t number = 1; number <= columns && number <= fields.size(); ++number)
        if (const std::string f = ImportedTextFault(fields[number - 1]); !f.empty())
            return refused(fault, "column " + std::to_string(number) + " holds " + f);
    if (!ended && fields.size() < columns)
        return refused(fault, "the file ends inside this line, after " + std::to_string(fields.size()) + " of its " +
                                  std::to_string(columns) + " columns");
    return CsvRead::Record;
}

// A text column and the field it fills. An abbreviation longer than its field is refused: cut,
// it could name another team, and the forms cannot take it; any other text is cut to fit.
struct TextColumn {
    std::size_t number;
    const char* name;
    std::size_t width;
    bool abbreviation;
};

// clang-format off
constexpr TextColumn teamName{1, "name", 40, false}, teamAbbreviation{2, "abbreviation", 8, true};
constexpr TextColumn wrestlerWeight{1, "weight class", 5, false}, wrestlerName{2, "name", 22, false},
                     wrestlerTeam{3, "team", 8, true}, wrestlerYear{4, "year", 4, false},
                     wrestlerComment{5, "comment", 25, false};
// clang-format on

// The column's text as its field keeps it: blanks and what else shows nothing gone from both
// ends, an abbreviation upper-cased; false, with the fault, when it is too long to keep.
bool textOf(const std::vector<std::string>& fields, const TextColumn& c, std::string& kept, std::string& fault,
            std::vector<std::string>* cut)
{
    kept = text::storedText(column(fields, c.number));
    if (c.abbreviation) kept = kf::upper(kept);
    const std::size_t length = text::length(kept);
    if (length <= c.width) return true;
    const std::string where = "column " + std::to_string(c.number) + " (" + c.name + ")";
    if (c.abbreviation) {
        fault = where + " holds " + std::to_string(length) + " characters: an abbreviation has at most " +
                std::to_string(c.width);
        return false;
    }
    kept = text::storedText(text::prefix(kept, c.width));
    if (cut) cut->push_back(where + " cut to " + std::to_string(c.width) + " characters");
    return true;
}

}  // namespace

std::string CsvTeamLine(const records::TeamLayout& team)
{
    return core::JoinCommaFields({team.NAME.view(), team.ABBRV.view()});
}

std::string CsvWrestlerLine(const records::WrestlerLayout& wrestler, std::string_view comment, long wins, long losses)
{
    const std::string w = core::CommaCount(wins), l = core::CommaCount(losses);
    return core::JoinCommaFields({wrestler.WEIGHT.view(), wrestler.NAME.view(), wrestler.TEAM.view(),
                                  wrestler.YEAR.view(), kf::clip(comment), w, l});
}

CsvRead ReadCsvTeamLine(std::string_view line, records::TeamLayout& team, std::string& fault, bool ended,
                        std::vector<std::string>* cut)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, ended, 2, fields, fault);
    if (read != CsvRead::Record) return read;
    std::string name, abbreviation;
    std::vector<std::string> cuts;
    if (!textOf(fields, teamName, name, fault, &cuts) || !textOf(fields, teamAbbreviation, abbreviation, fault, &cuts))
        return CsvRead::Fault;
    // The abbreviation links a team to its wrestlers; the forms refuse a team without one.
    if (abbreviation.empty()) return refused(fault, "column 2 is empty: a team needs an abbreviation");
    team = records::TeamLayout{};
    team.NAME = name;
    team.ABBRV = abbreviation;
    if (cut) cut->insert(cut->end(), cuts.begin(), cuts.end());
    return CsvRead::Record;
}

CsvRead ReadCsvWrestlerLine(std::string_view line, records::WrestlerLayout& wrestler, std::string& fault, bool ended,
                            std::vector<std::string>* cut)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, ended, 7, fields, fault);
    if (read != CsvRead::Record) return read;
    std::string weight, name, team, year, comment;
    std::vector<std::string> cuts;
    if (!textOf(fields, wrestlerWeight, weight, fault, &cuts) || !textOf(fields, wrestlerName, name, fault, &cuts) ||
        !textOf(fields, wrestlerTeam, team, fault, &cuts) || !textOf(fields, wrestlerYear, year, fault, &cuts) ||
        !textOf(fields, wrestlerComment, comment, fault, &cuts))
        return CsvRead::Fault;
    if (weight.empty()) return refused(fault, "column 1 is empty: a wrestler needs a weight class");
    if (name.empty()) return refused(fault, "column 2 is empty: a wrestler needs a name");
    const std::optional<kf::Byte> wins = readCount(column(fields, 6));
    const std::optional<kf::Byte> losses = readCount(column(fields, 7));
    if (!wins || !losses) {
        const std::size_t number = wins ? 7 : 6;
        fault = "column " + std::to_string(number) + " holds \"" + std::string(column(fields, number)) +
                "\", not a count from 0 to 255";
        return CsvRead::Fault;
    }
    wrestler = records::WrestlerLayout{};
    wrestler.WEIGHT = weight;
    wrestler.NAME = name;
    wrestler.TEAM = team;
    wrestler.YEAR = year;
    wrestler.COMMENT = comment;
    wrestler.WINLOSE(1, 1) = *wins;
    wrestler.WINLOSE(2, 1) = *losses;
    wrestler.SCORER = 1;
    if (cut) cut->insert(cut->end(), cuts.begin(), cuts.end());
    return CsvRead::Record;
}

}  // namespace entries
