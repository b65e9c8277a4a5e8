// File > Export > All Wrestlers: the open tournament's teams and wrestlers as a team/wrestler
// file pair or a comma-delimited pair, for another tournament to import.
#pragma once

#include "entries/exchange/exchange_failure.h"
#include "entries/exchange/exchange_names.h"

#include <string>

namespace entries {

// Each asks for a name, writes the pair (replacing one of those names) and names its two
// files; a failure is reported instead and leaves an earlier pair as it was.
void ExportAllKrv(core::App& app);
void ExportAllCsv(core::App& app);

// "Save Export File", starting in the program's "export" folder (made when missing, so the
// dialog opens where exports belong); blank when cancelled.
std::filesystem::path ChooseExportFile(core::App& app, const std::string& filter);
// The notice that ends an export: the heading, then the two files' names.
void ShowExportFilesCreated(core::App& app, const std::string& heading, const ExchangePair& pair);
// The notice of an export that failed: what failed and on which file.
void ShowExportFailure(core::App& app, const ExchangeFailure& failure);

}  // namespace entries
