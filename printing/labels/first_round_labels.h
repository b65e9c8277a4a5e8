// Print > Labels > 1st Round Bouts: labels for the first-round bouts of one weight class or of
// all of them: a label with the class, then per bout a label with its number and one per
// wrestler (name, team, and as the tournament's options ask his year and the record he
// brought in). Forced byes are not looked at: every first-round bout gets its labels.
#pragma once

#include "core/app/app.h"
#include "core/output/spool_file.h"

namespace printing {

// "1st Round Bouts ...": prints once and closes. ResponseCode := 2.
void PrintFirstRoundLabels(core::App& app);

// Recounts the won-lost records, then spools and prints the labels of PrintScope `scope`.
void FirstRoundLabelsOutput(core::App& app, long scope);

// Spools the labels (PrintAll: every weight class by number; else the class in the Weights
// buffer) and prints them with PrintLabelsReport; the spool is removed afterwards.
void SpoolFirstRoundLabels(core::App& app, long scope);

}  // namespace printing
