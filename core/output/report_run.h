// The two ends every printed report shares: its records fed to the report in batches behind
// the "Generating Report" progress window (so Cancel works), and its pages shown in the print
// preview and printed when the user chooses Print there.
#pragma once

#include "print/document.h"
#include "print/report_progress.h"
#include "core/app/app.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace core {

// Runs `run` a batch of `perTick` records per timer tick until it is over; true when it
// completed, false when it was cancelled or failed. `prepare` runs once the window is open
// (placing the read, reading the first record); false from it ends the report at once. The
// window's caption says where the pages go: the preview, or the printer at once.
bool RunReportBatches(App& app, print::ReportRun& run, std::size_t perTick,
                      const std::function<bool()>& prepare = {},
                      std::string_view caption = print::generatingReportCaption);

// The preview; on Print the pages go to the chosen printer (PrintPages). A refused print
// leaves the preview open where it was. Returns true when the pages were printed.
bool PreviewAndPrint(App& app, const print::Document& pages);

// The pages straight to the chosen printer: a failure is reported in a box, and a print on
// the PDF file printer names the file it wrote, since each such print replaces that file.
// True when the pages were printed.
bool PrintPages(App& app, const print::Document& pages);

}  // namespace core
