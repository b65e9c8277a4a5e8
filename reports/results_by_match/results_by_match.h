// Print > Results > Match Results > By Match #: the results of a range of bout numbers in the
// order their matches are stored, each run of one weight class under its heading, in one of
// the six outputs of "Output To". Its lines are those of the results by round.
#pragma once

#include "core/app/app.h"

namespace reports {

// "Results by Match # ...". Opens only with team scoring on (else the notice), on a started
// tournament (a seeded one is started first; declined, nothing opens) that has results (else
// "No Results to Print "). Start and End Match begin at the lowest and highest bout numbers;
// "&Print" runs the output chosen and closes the window. Results is held while it is open.
void ResultsByMatchWindow(core::App& app);

// The six outputs of the bouts from start to end (none when start is above end).
void ResultsByMatchToPrinter(core::App& app, int start, int end);
void ResultsByMatchToHtml(core::App& app, int start, int end);
void ResultsByMatchToText(core::App& app, int start, int end);
void ResultsByMatchToPrinterAp(core::App& app, int start, int end);
void ResultsByMatchToTextAp(core::App& app, int start, int end);
void ResultsByMatchToCsv(core::App& app, int start, int end);

// The spool of the Printer output under the title "Results by Match": each run of a weight
// class (SHO:LINE[9]) headed by the class, each line led by its bout number.
void PrintResultsByMatchReport(core::App& app);

}  // namespace reports
