// File > Import > Print Import Files: the pre-entry teams, the pre-entry wrestlers by weight
// class and by team, three reports in a row. Each reads its file in its key order behind its
// own "Generating Report" window and ends in its own preview; no tournament need be open.
#pragma once

#include "core/app/app.h"

namespace reports {

// The three reports one after the other, whatever each ended with (cancelled, empty).
void PrintImportFiles(core::App& app);

// "Import Teams": abbreviation and name, by abbreviation (a blank abbreviation is left out).
void PrintImportTeams(core::App& app);
// "Import Wrestlers" "By Weight": every pre-entry wrestler, a blank weight class included.
void PrintImportWrestlersByWeight(core::App& app);
// "Import Wrestlers" "By Team": the wrestlers with a team, by team.
void PrintImportWrestlersByTeam(core::App& app);

}  // namespace reports
