/*
 * Feeds a report's records to it in batches behind a progress window, and shows and prints
 * finished pages. RunReportBatches tells by its result whether the run completed. PreviewAndPrint
 * passes PrintPages to the preview as a callback, so printing happens while the preview is still
 * open.
 */
#include "core/output/report_run.h"

#include "core/output/print_preview.h"
#include "ui/progress_window.h"

namespace core {

bool RunReportBatches(App& app, print::ReportRun& run, std::size_t perTick, const std::function<bool()>& prepare,
                      std::string_view caption)
{
    ui::ProgressWindow progress(app.rt, std::string(caption), "0% Completed");
    progress.open();
    // A false here ends the run before any batch is fed.
    if (prepare && !prepare()) return false;
    print::BatchDriver driver(run, perTick);
    while (!driver.over()) {
        if (!progress.nextTick()) {
            driver.cancel();
            break;
        }
        if (driver.tick().percentChanged) progress.setText(driver.text());
    }
    // A cancelled run also gets here, through the break, so the driver's outcome decides and not
    // the end of the loop.
    return driver.outcome() == print::RunOutcome::Completed;
}

bool PreviewAndPrint(App& app, const print::Document& pages)
{
    return PrintPreview(app, pages, [&] { return PrintPages(app, pages); }) == PreviewChoice::Print;
}

bool PrintPages(App& app, const print::Document& pages)
{
    if (print::OutputResult printed = app.rt.printDocument(pages, app.Printer); !printed) {
        app.rt.message("Print Report", printed.message);
        return false;
    }
    if (!app.Printer.pdfFile.empty())
        app.rt.message("Print Report", "The report was written to the PDF file|" + app.Printer.pdfFile.string(),
                       ui::Icon::Information);
    return true;
}

}  // namespace core
