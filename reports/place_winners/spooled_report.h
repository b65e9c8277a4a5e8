// The reading end of a spooled list's "Printer" report: ShowBrackets in SHO:SHOWKEY order fed
// to the list's band report behind "Generating Report", then the preview.
#pragma once

#include "core/app/app.h"
#include "print/report.h"

#include <cstddef>
#include <string>

namespace reports {

// One spooled line as a report reads it.
struct SpooledLine {
    std::string group;     // SHO:PAGEBREAK, as text
    std::string heading;   // the SHO:LINE entry that heads the group
    std::string text;      // SHO:BIG:LINE
};

// Reads the spool (`headingEntry` names the SHO:LINE entry of the group heading) into
// `report`, `perTick` lines a timer tick; shows the pages when there are any.
// ResponseCode := 1 when they were shown, 2 otherwise.
void PrintSpooledReport(core::App& app, print::Report<SpooledLine>& report, int headingEntry,
                        std::size_t perTick = 25);

}  // namespace reports
