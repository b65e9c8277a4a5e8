// File > Import: filling the pre-entry files from a team/wrestler file pair or a
// comma-delimited pair, and emptying them.
#pragma once

#include "core/app/app.h"

namespace entries {

// What "Select Option" returns.
enum AppendOrReplace : kf::Byte { ReplaceData = 0, AppendToFile = 1, OptionCancelled = 255 };

// "Select Option": append to the pre-entry files (chosen when it opens) or replace their
// contents. Cancel gives OptionCancelled; closing the window otherwise gives the choice made.
kf::Byte AskAppendOrReplace(core::App& app);

// Each reads both files of the picked pair before writing anything, then adds to the
// pre-entry files (or replaces them) in one transaction and tells how many teams and
// wrestlers were added, and what was cut to fit its field. Teams already there are left out,
// each with a notice. A pair that holds neither a team nor a wrestler is refused. With no
// pre-entry team file they replace without asking.
// A pair's folder is read only once a move into it cut off there (the roster program's transfer,
// an export: `writer`) is finished; false after telling why it cannot be.
bool PairFolderWhole(core::App& app, const std::filesystem::path& folder, const std::string& writer);

void ImportKrvFiles(core::App& app);
void ImportCsvFiles(core::App& app);

// Removes both pre-entry files, after asking, both or neither.
void ClearImportData(core::App& app);

}  // namespace entries
