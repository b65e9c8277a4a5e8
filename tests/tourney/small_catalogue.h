// Two sound bracket formats built from catalogue source, for the tests of the catalogue's
// own windows and of custom format files.
#pragma once

#include "formats/catalogue.h"

#include <gtest/gtest.h>

#include <string_view>

namespace testing_support {

inline constexpr std::string_view SmallCatalogueSource = R"(
format "08:Single Elim 3rd"
  lines 8
  session "Quarterfinals"    championship: first round
  session "Semifinals"       championship: winners of "Quarterfinals"
  session "Finals"           places:
    3rd: losers of "Semifinals"
    1st: winners of "Semifinals"

format "04:WB 3rd"
  lines 4
  session "Semifinals"       championship: first round
  session "Finals"           places:
    3rd: losers of "Semifinals"
    1st: winners of "Semifinals"
)";

// The two formats, "08:Single Elim 3rd" first.
inline std::vector<records::FormatLayout> SmallCatalogue()
{
    formats::BuiltCatalogue built = formats::BuildCatalogue(SmallCatalogueSource, "small catalogue");
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    EXPECT_EQ(built.formats.size(), 2u);
    return built.formats;
}

}  // namespace testing_support
