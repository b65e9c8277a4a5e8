// The sheet reports: the ShowBrackets lines of a drawing printed in columns under the
// tournament's name, date and weight class, each slot's underline and each connector drawn as
// a line. One layout serves every sheet of the variant tables (core/formats/bracket_sheet_rules.h);
// each weight class prints on the sheet chosen for its own drawing, so a print of every class
// keeps each one's columns.
#pragma once

#include "core/app/app.h"
#include "core/formats/bracket_sheet_rules.h"
#include "print/document.h"
#include "print/report.h"

#include <string>
#include <string_view>
#include <vector>

namespace printing {

// The lines of one weight class from `firstLine` (its first SHO:NUM) on, up to the next run's,
// and the sheet they print on (nullptr: no sheet takes the drawing; its lines print nothing).
struct SheetRun {
    int firstLine = 0;
    const core::BracketSheetVariant* variant = nullptr;
};

// How the sheets look beyond their variant.
struct SheetStyle {
    std::string_view title;        // the print job's name
    bool boldClass = false;        // the weight class in bold in the header
    std::string_view footNote{};   // a note at the foot of every page
    bool wholeClassName = false;   // the class as @s60 (screen sheets) rather than @s5
};

// What a column's text has on a sheet: the font it prints in and the room right of its inset.
struct SheetColumnRoom {
    print::Font font;
    print::Mils width = 0;
};
SheetColumnRoom ColumnRoom(const core::BracketSheetVariant& sheet, int column);
// Whether a column's text fits its room: at most 31 characters, no wider than the room.
bool FitsColumn(std::string_view text, const SheetColumnRoom& room);
// The text cut at a character boundary to what fits the room, so nothing of it runs into the
// next column.
std::string FittedColumnText(std::string_view text, const SheetColumnRoom& room);

// Lays out the report of one sheet.
void LayOutBracketSheet(print::Report<records::ShowBrackets>& report, const core::BracketSheetVariant& sheet,
                        const SheetStyle& style, const std::string& name, const std::string& date);

struct SheetReportOutcome {
    long response = core::RequestCancelled;  // 1 pages to print; 2 cancelled or nothing to print
    print::Document pages;
};

// One run of the sheet reports over the whole ShowBrackets file, in the order the lines were
// appended, behind the progress window "Printing Report" or "Generating Report" (Cancel prints
// nothing). A failed read is reported (message 35) and ends the lines there; a run that prints
// no page says so in a notice and answers 2. The caller holds ShowBrackets open, flushed.
SheetReportOutcome RunSheetReport(core::App& app, const std::vector<SheetRun>& runs, const SheetStyle& style,
                                  bool toPrinter);

// RunBracketSheetReports: the bracket sheet reports, `copies` times, each run printed at once
// (printer sheets) or shown in the preview and printed from there (screen sheets, by
// BracketDisplayMode). ResponseCode := the last run's response.
void RunBracketSheetReports(core::App& app, long copies, const std::vector<SheetRun>& runs);

}  // namespace printing
