#include "entries/exchange/comma_exchange.h"

#include "core/output/comma_fields.h"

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

// The fields of a line that carries a record; Empty or Fault otherwise.
CsvRead split(std::string_view line, std::vector<std::string>& fields, std::string& fault)
{
    if (core::IsEmptyCommaLine(line)) return CsvRead::Empty;
    core::CommaLine split = core::SplitCommaLine(line);
    if (!split.fault.empty()) {
        fault = split.fault;
        return CsvRead::Fault;
    }
    fields = std::move(split.fields);
    return CsvRead::Record;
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

CsvRead ReadCsvTeamLine(std::string_view line, records::TeamLayout& team, std::string& fault)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, fields, fault);
    if (read != CsvRead::Record) return read;
    team = records::TeamLayout{};
    team.NAME = column(fields, 1);
    team.ABBRV = column(fields, 2);
    team.ABBRV = kf::upper(team.ABBRV.view());
    return CsvRead::Record;
}

CsvRead ReadCsvWrestlerLine(std::string_view line, records::WrestlerLayout& wrestler, std::string& fault)
{
    std::vector<std::string> fields;
    const CsvRead read = split(line, fields, fault);
    if (read != CsvRead::Record) return read;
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
