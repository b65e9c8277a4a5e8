/*
 * Works out both file names of a pair from the one path a person picked: the extension comes off,
 * for comma files a final "-wr" or "-tm" too, and each file's ending is added in the same folder.
 * Names to read need an extension in the pick and are absent without one; names to write do not.
 * FoundWithoutCase looks a finished pair up in its folder.
 */
#include "entries/exchange/exchange_names.h"

#include "core/staged_copy/staged_copy.h"
#include "keyedfile/fields.h"

#include <string>

namespace entries {
namespace {

std::string filePart(const std::filesystem::path& chosen) { return chosen.filename().string(); }

// Where the picked file part's extension begins (its last "."), or npos. What follows a dot
// and holds a blank is part of the name ("St. Marys"), not an extension.
std::size_t extensionDot(std::string_view file)
{
    // Blanks at the end go first: the one in "club.csv " would otherwise turn the extension into
    // part of the name.
    file = kf::clip(file);
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.find(' ', dot) != std::string_view::npos) return std::string_view::npos;
    return dot;
}

bool hasExtension(const std::filesystem::path& chosen) { return extensionDot(filePart(chosen)) != std::string::npos; }

// The base less a final "-wr" or "-tm": either file of a comma pair names the pair.
std::string commaBase(const std::filesystem::path& chosen)
{
    std::string base = ExchangeBaseName(chosen).filename().string();
    // Only this copy is upper-cased, so "Club-Wr.csv" gives "Club" with its case kept; a base
    // under three characters has no ending to compare.
    const std::string ending = kf::upper(base.size() >= 3 ? base.substr(base.size() - 3) : std::string());
    if (ending == "-WR" || ending == "-TM") base = std::string(kf::clip(base.substr(0, base.size() - 3)));
    return base;
}

ExchangePair named(const std::filesystem::path& chosen, const std::string& base, const std::string& teamEnding,
                   const std::string& wrestlerEnding)
{
    const std::filesystem::path folder = chosen.parent_path();
    return {folder / (base + teamEnding), folder / (base + wrestlerEnding)};
}

}  // namespace

std::filesystem::path ExchangeBaseName(const std::filesystem::path& chosen)
{
    const std::string file = filePart(chosen);
    // Without an extension the position is npos, and substr keeps the whole name.
    return chosen.parent_path() / std::string(kf::clip(std::string_view(file).substr(0, extensionDot(file))));
}

ExchangePair PairNamesToWrite(const std::filesystem::path& chosen)
{
    const std::string base = ExchangeBaseName(chosen).filename().string();
    return named(chosen, base, ".xTm", ".xWr");
}

std::optional<ExchangePair> PairNamesToRead(const std::filesystem::path& chosen)
{
    if (!hasExtension(chosen)) return std::nullopt;
    const std::string base = ExchangeBaseName(chosen).filename().string();
    return named(chosen, base, ".xtm", ".xwr");
}

ExchangePair MakeExportFileNames(const std::filesystem::path& chosen)
{
    return named(chosen, commaBase(chosen), "-tm.CSV", "-wr.CSV");
}

std::optional<ExchangePair> CsvNamesToRead(const std::filesystem::path& chosen)
{
    if (!hasExtension(chosen)) return std::nullopt;
    const std::string file(kf::clip(filePart(chosen)));
    // The check above rules out npos, to which adding 1 would give 0 and take the whole name as
    // extension. "club-wr.txt" gives "club-tm.txt" and "club-wr.txt".
    const std::string extension = file.substr(extensionDot(file) + 1);
    return named(chosen, commaBase(chosen), "-tm." + extension, "-wr." + extension);
}

ExchangePair FoundWithoutCase(const ExchangePair& pair)
{
    auto found = [](const std::filesystem::path& file) {
        // Each file is looked up by itself, so the two may differ in case.
        return core::FolderNames(file.parent_path()).find(file.filename().string());
    };
    return {found(pair.team), found(pair.wrestler)};
}

}  // namespace entries
