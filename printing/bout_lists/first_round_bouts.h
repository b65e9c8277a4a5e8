// Print > Bout List > 1st Round Bout List: the first-round bouts of one weight class or of all
// of them, with names, teams, years and records. A class whose format has forced byes gets two
// sections: "Preliminary Round" with the bouts that are wrestled, and "2nd Round" with each
// bye wrestler's second-round bout and whom he meets there.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

namespace printing {

// "1st Round Bouts ...": prints once and closes. ResponseCode := 2.
void PrintFirstRoundBouts(core::App& app);

// Recounts the won-lost records, then runs the output chosen in OutputChoice for PrintScope
// `scope` (PrintAll: every weight class by number; else the class in the Weights buffer). The
// six outputs (printer through "First Round Bouts", HTML, text, printer and text in AP form,
// comma delimited) are the roads of WriteListOutput over WriteFirstRoundLines.
void FirstRoundBoutsOutput(core::App& app, long scope);

// The lines of the weight classes in scope. xRef, wrestlers and Team are open.
void WriteFirstRoundLines(core::App& app, core::ListOutput& out, long scope);

}  // namespace printing
