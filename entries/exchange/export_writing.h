// The exports as plain functions over the open tournament's files and the targets: each reads
// what it exports, then writes both files of its pair beside the targets and puts them in
// place together. False, with the failure, when anything could not be read or written: an
// earlier pair of those names is then as it was and no temporary file is left.
#pragma once

#include "entries/exchange/exchange_files.h"

#include <functional>
#include <string_view>

namespace entries {

// Every team, with its comment, and every wrestler but the byes, whole.
bool ExportAllToPair(core::App& app, const ExchangePair& targets, ExchangeFailure& failure);
// The same teams and wrestlers as comma-delimited lines.
bool ExportAllToCsv(core::App& app, const ExchangePair& targets, ExchangeFailure& failure);

// The winners of places 1 to `places` of every weight class with the place comments under
// `identifier`, and their teams.
bool ExportPlaceWinnersToPair(core::App& app, const ExchangePair& targets, int places, std::string_view identifier,
                              const std::function<void(long done, long total)>& progress, ExchangeFailure& failure);
// The winners as comma-delimited lines, and every team of the tournament.
bool ExportPlaceWinnersToCsv(core::App& app, const ExchangePair& targets, int places, std::string_view identifier,
                             ExchangeFailure& failure);

}  // namespace entries
