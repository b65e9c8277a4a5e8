// The printed road of the rosters and the team names: the spool ShowBrackets read into a band
// report behind "Generating Report", 25 lines a tick unless told, then the preview.
#pragma once

#include "core/app/app.h"
#include "print/report.h"

#include <string>

namespace reports {

// What the reports read of one spool line.
struct SpoolLine {
    long group = 0;         // SHO:PAGEBREAK
    std::string heading;    // SHO:LINE[1]
    std::string text;       // SHO:BIG:LINE
};

// Reads the filled spool in SHO:SHOWKEY order into `report` and shows the pages in the preview;
// they go to the printer when the user chooses Print there. A spool without lines, a
// cancelled run and a failed read (message 35 for "ShowBrackets") show no preview.
// ResponseCode := 1 when the pages were previewed, else 2.
void PrintSpoolPages(core::App& app, print::Report<SpoolLine>& report, std::size_t perTick = 25);

// MIS:NAME, MIS:LOCATION and MIS:DATE on the page header, each where the report puts it.
struct HeadingPlaces {
    print::Rect name, location, date;
};
void LayOutTourneyHeading(core::App& app, print::Band<SpoolLine>& header, const HeadingPlaces& places);

}  // namespace reports
