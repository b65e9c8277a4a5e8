// The printed form of a two-column list that a window spooled into ShowBrackets (a label and
// its value on each line), under the tournament's name and date.
#pragma once

#include "core/app/app.h"

namespace printing {

// Prints every ShowBrackets record in SHO:SHOWKEY order, LINE[1] on the left and LINE[2] on
// the right, with MIS:NAME and MIS:DATE of the Misc buffer at the head of every page: behind
// the progress window "Generating Report", then through the preview, and to the printer only
// when the user chooses Print there. The caller has filled the spool; it stays as it was and
// remains the caller's to remove. Takes RequestCode; ResponseCode := 1 when the lines went to
// the preview, 2 when the run was cancelled or there was no line to print.
void PrintShowFile(core::App& app);

}  // namespace printing
