// Taking pre-entry teams over into the open tournament: the window "Teams for Import ..."
// and the move itself.
#pragma once

#include "core/app/app.h"

namespace entries {

// The pre-entry teams beside the tournament's teams, with "Move &One >" and "Move &All >>",
// which act when they receive the focus. Ends with ResponseCode 2.
void SelectImportTeams(core::App& app);

// The requests MoveImportTeams takes.
enum MoveRequest : long { MoveCurrentTeam = 2, MoveEveryTeam = 3 };

// RequestCode 2 moves the pre-entry team current in Imp_Team, 3 every pre-entry team in
// record order. A team whose abbreviation the tournament has stays where it is, with a
// message. Each team is added to Team (its scoring fields cleared, as a new team's are) and
// deleted from Imp_Team in one transaction; a failure is reported (message 14 or 17), leaves
// both files as they were and stops the moving.
void MoveImportTeams(core::App& app);

}  // namespace entries
