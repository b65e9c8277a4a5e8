// The comma form of a line: its fields joined by ",", every output and export the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The fields joined by single commas. A field that holds a comma, a double quote or a line
// break is written between double quotes with each quote doubled, so "Smith, Jones" or a
// bout number with a thousands comma stays one field; any other field is written as it is,
// blanks included.
std::string JoinCsvFields(const std::vector<std::string>& fields);

// One field as JoinCsvFields writes it.
std::string CsvField(std::string_view field);

}  // namespace core
