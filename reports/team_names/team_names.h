// Print > Team Names: every team of the open tournament, abbreviation and name, in abbreviation
// order, through any of the six outputs (a team without an abbreviation is not listed).
#pragma once

#include "core/app/app.h"

namespace reports {

// "Print Team Names ...": the "Output To" choice, "OK" (runs the output, then closes) and
// "Cancel".
void PrintTeamNamesWindow(core::App& app);

// Runs the output of OutputChoice; any other value runs nothing.
void TeamNamesOutput(core::App& app);

void TeamNamesPrintOutput(core::App& app);    // Printer: the columnar lines through TeamNamesReport
void TeamNamesHtmlOutput(core::App& app);     // HTML: the names under the page head
void TeamNamesTextOutput(core::App& app);     // Text File: heading, caption, columnar lines
void TeamNamesApPrintOutput(core::App& app);  // Printer (AP): heading and "ABBRV, Name" lines
void TeamNamesApTextOutput(core::App& app);   // Text File (AP): the same into a text file
// Comma Delimited: the Text File (AP) file itself, byte for byte, in a ".txt" file, as the
// team names have always been written.
void TeamNamesCsvOutput(core::App& app);

// The report of the Printer spool.
void TeamNamesReport(core::App& app);

}  // namespace reports
