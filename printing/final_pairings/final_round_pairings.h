// Print > Bout List > Final Round List: who meets whom in the place bouts of one weight class
// or of all of them, each under the place it decides. The bouts are read from the format's
// place slots: a true second place's bout first, then the championship, the consolation and
// the 5th and 7th place bouts the tournament keeps, as far as the format awards them.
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
// heading the two sides of the bout that decides it. False after a reported read failure.
bool FinalRoundPairingsOfWeight(core::App& app, core::ListOutput& out);

}  // namespace printing
