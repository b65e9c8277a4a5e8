// Print > Results > Match Results > By Round: the results of one round, or of every round,
// grouped by weight class, one line a result (winner, how it ended, loser, score), in one of
// the six outputs of "Output To".
#pragma once

#include "core/app/app.h"

namespace reports {

// "Results by Round ...": the rounds of the weight class in the Weights buffer (else the first
// one) in the scratch list Seeds, which is removed however the window closes. "&Print" (a
// double-click) prints the highlighted round, "Print &All" every round of every weight class;
// the window stays open for the next output.
void ResultsByRoundWindow(core::App& app);

// Runs the output of app.OutputChoice for every round of every weight class, each under the
// name its class gives it (RequestCode core::PrintAll), or the session in the Seeds buffer of
// every class under the list's name (core::PrintSelected).
void ResultsByRoundOutput(core::App& app);

// The six outputs. Each round is headed by its name; under it each weight class in
// the text order of its class name, with the class's matches of that round in stored order. A
// class whose format does not use the round has its heading and no matches.
void ResultsByRoundToPrinter(core::App& app);
void ResultsByRoundToHtml(core::App& app);
void ResultsByRoundToText(core::App& app);
void ResultsByRoundToPrinterAp(core::App& app);
void ResultsByRoundToTextAp(core::App& app);
void ResultsByRoundToCsv(core::App& app);

// The spool of the Printer output: a page per round (SHO:LINE[1] its name under the
// tournament's name, location and date), the lines of each weight class under SHO:LINE[9].
void PrintResultsByRoundReport(core::App& app);

}  // namespace reports
