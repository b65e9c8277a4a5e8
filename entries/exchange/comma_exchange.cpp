#include "entries/exchange/comma_exchange.h"

#include "core/output/comma_fields.h"
#include "entries/exchange/imported_values.h"

#include <optional>
#include <vector>

namespace entries {
namespace {

std::string_view column(const std::vector<std::string>& fields, std::size_t number)
{
    return number <= fields.size() ? std::string_view(fields[number - 1]) : std::string_view();
}

std::optional<kf::Byte> readCount(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return kf::Byte(0);
    text = kf::clip(text.substr(first));
    if (text.size() > 3) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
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
CsvRead split(std::string_view line, bool ended, std::size_t columns, std::vector<std::string>& fields,
              std::string& fault)
{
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

bool blank(std::string_view text) { return kf::clip(text).empty(); }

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

CsvRead ReadCsvTeamLine(std::string_view line, records::TeamLayout& team, std::string& fault, bool ended)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, ended, 2, fields, fault);
    if (read != CsvRead::Record) return read;
    // The abbreviation links a team to its wrestlers; the forms refuse a team without one.
    if (blank(column(fields, 2))) return refused(fault, "column 2 is empty: a team needs an abbreviation");
    team = records::TeamLayout{};
    team.NAME = column(fields, 1);
    team.ABBRV = column(fields, 2);
    team.ABBRV = kf::upper(team.ABBRV.view());
    return CsvRead::Record;
}

CsvRead ReadCsvWrestlerLine(std::string_view line, records::WrestlerLayout& wrestler, std::string& fault, bool ended)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, ended, 7, fields, fault);
    if (read != CsvRead::Record) return read;
    if (blank(column(fields, 1))) return refused(fault, "column 1 is empty: a wrestler needs a weight class");
    if (blank(column(fields, 2))) return refused(fault, "column 2 is empty: a wrestler needs a name");
    const std::optional<kf::Byte> wins = readCount(column(fields, 6));
    const std::optional<kf::Byte> losses = readCount(column(fields, 7));
    if (!wins || !losses) {
        const std::size_t number = wins ? 7 : 6;
        fault = "column " + std::to_string(number) + " holds \"" + std::string(column(fields, number)) +
                "\", not a count from 0 to 255";
        return CsvRead::Fault;
    }
    wrestler = records::WrestlerLayout{};
    wrestler.WEIGHT = column(fields, 1);
    wrestler.NAME = column(fields, 2);
    wrestler.TEAM = column(fields, 3);
    wrestler.TEAM = kf::upper(wrestler.TEAM.view());
    wrestler.YEAR = column(fields, 4);
    wrestler.COMMENT = column(fields, 5);
    wrestler.WINLOSE(1, 1) = *wins;
    wrestler.WINLOSE(2, 1) = *losses;
    wrestler.SCORER = 1;
    return CsvRead::Record;
}

}  // namespace entries
