// Setup > Tourney Info: the open tournament's name, location and date, bracket options, rest
// time, contact block with its logo, championship facts with a picture, and notes.
#pragma once

#include "core/app/app.h"

#include <filesystem>
#include <string>

namespace tourney {

// Expects request 2 and the open tournament current in Misc. Changing a bracket-filling
// option once weight classes are seeded asks "Must Reseed"; accepted, the saved record has
// status 1 and every weight class is then made unseeded. While a weight class holds results
// (a bout wrestled or queued) such a change is refused ("Must Restart", naming the classes)
// and the option goes back. ResponseCode 1 when saved (or nothing changed), 2 when cancelled.
void TourneyInfo(core::App& app);

// Where a stored picture name points: a relative name lies in web/images of the program
// folder. Blank for a blank name.
std::filesystem::path TourneyPicturePath(const core::App& app, const std::string& stored);

}  // namespace tourney
