// The label report: whatever labels stand in the spool ShowBrackets, one per record (SHO:LINE 1
// to 4, the first in bold), on sheets of labels 2.75 by 1 inch, three across and ten down.
#pragma once

#include "core/app/app.h"

namespace printing {

// Asks "Insert labels & click Ok" first (Cancel prints nothing), then reads the spool in
// SHO:SHOWKEY order behind the progress window, 25 labels a tick, and shows the pages in the
// preview; they reach the printer when the user chooses Print there. The caller has filled the
// spool and removes it afterwards. Takes RequestCode; ResponseCode := 1 when the labels went to
// the preview, 2 when the run was cancelled or the spool was empty, 0 when the prompt was
// cancelled.
void PrintLabelsReport(core::App& app);

}  // namespace printing
