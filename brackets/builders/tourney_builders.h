// The two builders that turn a tournament's weight classes into its matches, bracket slots,
// "Bye" bracket lines and (for a team tournament) teams, numbering every bout.
#pragma once

#include "core/app/app.h"

#include <string>

namespace brackets {

// At the end of New Tourney: the per-tournament names point at the new tournament's pending
// files, its Weights file is complete and MIS:OPENTRNY holds its kind. Creates Results, Team,
// wrestlers and xRef under those names and fills them. Returns false, after a message, when the tournament cannot be
// built or a write failed; the four files are then removed again.
bool CreateNewTourneyFiles(core::App& app, short start);

// At the end of Change Formats: Weights is the new tournament's and open, wrestlers and Team
// still name the old tournament's files, MIS:TOURNEYNUM is the new number. Copies the teams,
// moves the old wrestlers into the new weight classes through the pre-entry wrestler file and
// creates the matches, all under the new tournament's pending names, with the pre-entry
// wrestler file's new contents (what it held, and the wrestlers no class took) pending too;
// afterwards the five names point at the pending files. Returns false after a message when it
// could not finish; what it made is removed again.
bool BuildTourneyFiles(core::App& app, const std::string& nnn, short start);

}  // namespace brackets
