// Print > Labels > Place Winners: a label per place winner of a weight class (name, team,
// place, and his year or record as the tournament's options ask), after a heading label for
// the class, printed on the label sheets.
#pragma once

#include "core/app/app.h"

namespace reports {

// "Place Winners ...": the weight classes by name, "&Print" (or a double-click), "Print &All"
// and "Close"; the window stays open after each print. ResponseCode := 2.
void PrintPlaceWinnerLabels(core::App& app);

// Recounts the won-lost records, then spools the labels of PrintScope `scope` (every class by
// weight number, or the class in the Weights buffer) and prints them through the label report.
void PlaceWinnerLabelsOutput(core::App& app, long scope);

}  // namespace reports
