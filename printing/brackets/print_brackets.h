// The bracket sheets: printed, or shown in the preview, for one weight class or for all of them.
#pragma once

#include "core/app/app.h"

namespace printing {

// PrintBrackets: draws the bracket sheet of the current Weights record, or of every weight
// class in list order when app.PrintAllWeights is 1, and runs the sheet reports `copies` times
// (0: nothing is printed): the printer sheets print at once, the screen sheets
// (app.BracketDisplayMode 1) go through the preview, which prints them when asked. The
// won-lost records are counted from the results first. Each class prints on the sheet chosen
// for its own drawing.
//
// Before the call the caller sets PrintAllWeights and BracketDisplayMode, makes the class
// current for one class, and closes and removes a ShowBrackets file of its own. Afterwards the
// caller's weight class is current again, ResponseCode is 2 whatever happened, the scratch
// file is gone and the use counters are as before. Failures are reported here.
void PrintBrackets(core::App& app, long copies);

}  // namespace printing
