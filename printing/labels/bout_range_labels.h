// Print > Labels > Bout List: labels for the bouts of a bout-number range. Each bout gets a
// label with its number and one per wrestler (name, team, and how he won his way into the
// bout); a label with the weight class comes first whenever the class changes.
#pragma once

#include "core/app/app.h"
#include "core/output/spool_file.h"

namespace printing {

// "Select Bouts to Print ...": starts the tournament first when it is not started (and does
// not open when it is not then started); Start and End begin at the lowest and highest bout
// numbers. "&Print" prints the labels and ends the window. ResponseCode := 2.
void PrintBoutLabelsRange(core::App& app);

// Spools the labels of the bouts start to end and prints them with PrintLabelsReport; the
// spool is removed afterwards.
void PrintBoutRangeLabels(core::App& app, int start, int end);

// The labels of the bouts start to end, in bout-number order, appended to the spool (created
// and open, its buffer cleared). Results, wrestlers, xRef, Team and Weights are open. False
// after a reported failure.
bool SpoolBoutRangeLabels(core::App& app, int start, int end, core::SpoolFile& spool);

}  // namespace printing
