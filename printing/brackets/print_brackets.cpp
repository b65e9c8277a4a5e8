/*
 * Draws the chosen weight classes into a scratch file, commits those lines, then has the sheet
 * reports read them back. A failure at any step ends the print before the next begins.
 */
#include "printing/brackets/print_brackets.h"

#include "core/browse/handshake.h"
#include "printing/brackets/bracket_sheet_layout.h"
#include "printing/brackets/sheet_print_run.h"

namespace printing {

void PrintBrackets(core::App& app, long copies)
{
    core::Handshake call(app);
    // Declared at function level so that it outlives the reports, which read the file its
    // destructor removes.
    SheetScratchFile scratch(app);
    if (!scratch.ok()) return;

    const bool screen = app.BracketDisplayMode == 1;
    const WeightClassSheet bracketSheet{
        .draw = BuildBracketSheet,
        .sheetFor =
            [screen](const records::Weights& w) {
                // Any PORTRAIT but "0", a blank one included, passes true.
                return core::BracketSheetVariantFor(w.MAXWIDE, !(w.PORTRAIT == "0"), screen);
            },
        .streamed = true,
    };
    std::optional<std::vector<SheetRun>> runs;
    {
        // The tournament's files only for the drawing: free again while the sheets print.
        SheetDataFiles files(app);
        if (!files.ok()) return;
        runs = DrawWeightClasses(app, bracketSheet);
    }
    if (!runs || !scratch.flush()) return;
    RunBracketSheetReports(app, copies, *runs);
}

}  // namespace printing
