// The family reports of the results lists: the spool ShowBrackets read in SHO:SHOWKEY order
// behind the "Generating Report" progress window, 25 lines a tick, into a band report, then the
// preview; the pages go to the printer when the user chooses Print there. A spool without
// lines shows nothing. ResponseCode := 1 when the lines went to the preview, 2 otherwise.
#pragma once

#include "core/app/app.h"
#include "print/report.h"

#include <functional>

namespace reports {

// One spool record as the report reads it.
struct SpoolLine {
    long group = 0;             // SHO:PAGEBREAK
    std::string line[16];       // SHO:LINE[1..15]
    std::string text;           // SHO:BIG:LINE
};

void PrintSpoolReport(core::App& app, print::Report<SpoolLine>& report);

}  // namespace reports
