// The generic line report behind every "Printer (AP)" output: the lines a procedure spooled
// into ShowBrackets, printed through the preview.
#pragma once

#include "core/app/app.h"

namespace core {

// Prints every ShowBrackets record in SHO:SHOWKEY order, one line each, behind the progress
// window "Generating Report" and then the preview; the pages go to the printer chosen in
// print setup (App::Printer) when the user chooses Print there. The caller has created and filled ShowBrackets and removes it
// afterwards. ResponseCode := 1 when the lines were previewed to the end, 2 when the run was
// cancelled, failed or found no line.
void PrintSpoolLines(App& app);

}  // namespace core
