// The place winners list: for one weight class or all of them, who holds each scoring place,
// with his team, year and season record, through any of the six "Output To" kinds.
#pragma once

#include "core/app/app.h"

namespace reports {

// The window "Place Winners ...": the weight classes by name, "&Print" (or a double-click) for
// the highlighted class, "Print &All", "Output To" and "Close"; it stays open between outputs.
void PrintPlaceWinners(core::App& app);

// Recounts the won-lost records, then runs the output of OutputChoice. RequestCode (PrintScope):
// 1 every weight class in weight-number order, 2 the class in the Weights buffer.
void PlaceWinnersOutput(core::App& app);

void PlaceWinnersToPrinter(core::App& app);
void PlaceWinnersToHtml(core::App& app);
void PlaceWinnersToText(core::App& app);
void PlaceWinnersToPrinterAP(core::App& app);
void PlaceWinnersToTextAP(core::App& app);
void PlaceWinnersToCsv(core::App& app);

// The "Printer" report over the filled spool: the place lines under a heading per weight class.
void PrintPlaceWinnersReport(core::App& app);

}  // namespace reports
