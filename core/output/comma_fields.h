// Comma-delimited lines, as every comma-delimited file of the system writes and reads them:
// no header, a field holding a comma, a double quote or a line break in double quotes with
// its inner quotes doubled, every other field bare; counts right-aligned in two characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// One line from its fields: every comma-delimited output and export joins its fields here.
std::string JoinCommaFields(const std::vector<std::string_view>& fields);
std::string JoinCommaFields(const std::vector<std::string>& fields);

// One field as JoinCommaFields writes it.
std::string CommaField(std::string_view field);

// A count as its column shows it: right-aligned in at least two characters (" 5", "123").
std::string CommaCount(long count);

// The fields of one line. A field that starts with a double quote (after blanks, if any) runs
// to its closing quote ("" inside is one quote, commas inside stay) and may have blanks after
// it, nothing else; a quote inside a bare field is taken as it is. A line ending in a comma has
// an empty last field.
struct CommaLine {
    std::vector<std::string> fields;
    std::string fault;  // why the line cannot be read; empty when it can
};
CommaLine SplitCommaLine(std::string_view line);

// A line that holds nothing but blanks and commas carries no record.
bool IsEmptyCommaLine(std::string_view line);

}  // namespace core
