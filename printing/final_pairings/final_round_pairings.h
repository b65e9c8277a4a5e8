// Print > Bout List > Final Round List: who meets whom in the last round of one weight class
// or of all of them, under the place each bout decides. The last round is found from the
// weight class's session table alone: a last session of one bout is the bout for 2nd place,
// listed first, and the round before it is then the final round.
#pragma once

#include "core/app/app.h"
#include "core/output/list_output.h"

namespace printing {

// "Final Round Pairings ...": prints once and closes. ResponseCode := 2.
void PrintFinalRoundPairings(core::App& app);

// Recounts the won-lost records, then runs the output chosen in OutputChoice for PrintScope
// `scope` (PrintAll: every weight class by number; else the class in the Weights buffer). The
// six outputs (printer through "Final Round Bouts", HTML, text, printer and text in AP form,
// comma delimited) are the roads of WriteListOutput over FinalRoundPairingsOfWeight.
void FinalRoundPairingsOutput(core::App& app, long scope);

// The block of the weight class in the Weights buffer: its heading, then under each place
// heading the two sides of the bout. False after a reported read failure.
bool FinalRoundPairingsOfWeight(core::App& app, core::ListOutput& out);

}  // namespace printing
