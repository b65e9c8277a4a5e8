// The printed reports of the spooled bout lists ("Printer" output): each reads ShowBrackets in
// SHO:SHOWKEY order behind the progress window "Generating Report", 25 lines a tick, and shows
// the pages in the preview; they reach the printer when the user chooses Print there. A spool
// without lines shows nothing. The caller has filled the spool and removes it afterwards.
// Each takes RequestCode; ResponseCode := 1 when the lines went to the preview, 2 otherwise.
#pragma once

#include "core/app/app.h"

namespace printing {

// "Bout List": MIS:NAME, MIS:DATE and "Bout List" at the head of every page, then each
// SHO:BIG:LINE (its first 100 characters) in a fixed-pitch face.
void PrintBoutListReport(core::App& app);

// "First Round Bouts" and "Final Round Bouts": the same head with their title, the lines
// grouped by SHO:WTCLASS under a heading of the weight class, each line's first 80 characters.
void PrintFirstRoundBoutsReport(core::App& app);
void PrintFinalRoundBoutsReport(core::App& app);

}  // namespace printing
