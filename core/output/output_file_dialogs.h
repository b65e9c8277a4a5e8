// Choosing the files that outputs are written to and imports are read from.
#pragma once

#include "core/app/app.h"

#include <filesystem>
#include <string>

namespace core {

// The file dialog of every output and import: it starts in `subfolder` of the program
// folder and leaves the current folder as it was. filter: "description|pattern" pairs;
// flags: 1 a save dialog (else an open dialog), 2 keep the folder, 16 long names (both
// always so here). Returns the chosen file with its folder, or blank when cancelled.
std::filesystem::path FileDialogInSubfolder(App& app, const std::string& subfolder, const std::string& filter,
                                            const std::string& title, int flags);

// TextFileName := the chosen name with the extension ".txt" (SelectTextFile) or ".CSV"
// (SelectCsvFile) in place of whatever followed the first dot of its file part; blank when
// the user cancelled.
void SelectTextFile(App& app);
void SelectCsvFile(App& app);
// The same for an HTML file: the dialog "Save HTML File" in the "web" folder, ".htm".
void AskHtmlFileName(App& app);

}  // namespace core
