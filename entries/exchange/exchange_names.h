// The names of an exchange pair, derived from the one name the user picked in a file dialog.
// Only the file part of the picked name counts: a dot in a folder name never cuts it. Files
// are found without regard to letter case, since the pairs travel between systems that do
// not keep it (the writers spell ".xTm", the reader asks for ".xtm").
#pragma once

#include <filesystem>
#include <optional>

namespace entries {

struct ExchangePair {
    std::filesystem::path team;
    std::filesystem::path wrestler;
};

// The picked name's folder and its file part less its extension (what follows the last ".",
// unless that holds a blank), without trailing blanks: "St. Marys-tm.csv" is "St. Marys-tm".
std::filesystem::path ExchangeBaseName(const std::filesystem::path& chosen);

// The team/wrestler file pair the exports write: the base with ".xTm" and ".xWr".
ExchangePair PairNamesToWrite(const std::filesystem::path& chosen);
// The pair the import reads: the base with ".xtm" and ".xwr"; nothing when the picked file
// part has no extension ("Invalid File Name").
std::optional<ExchangePair> PairNamesToRead(const std::filesystem::path& chosen);

// The comma-delimited pair the exports write: the base less a final "-wr" or "-tm" (in any
// letter case), then "-tm.CSV" and "-wr.CSV". Picking either file of a pair, or its base with
// any extension, gives the same pair.
ExchangePair MakeExportFileNames(const std::filesystem::path& chosen);
// The comma-delimited pair the import reads: the same base, then "-tm." and "-wr." and the
// picked name's extension; nothing when it has none.
std::optional<ExchangePair> CsvNamesToRead(const std::filesystem::path& chosen);

// Each file as its folder spells it: an existing file of that name in another letter case is
// the file meant; otherwise the name stays as given.
ExchangePair FoundWithoutCase(const ExchangePair& pair);

}  // namespace entries
