// Setup > Scoring: the open tournament's bonus, place and advancement points and its scoring
// switches.
#pragma once

#include "core/app/app.h"

#include <array>

namespace tourney {

// Expects request 2 and the open tournament current in Misc. Choosing a new number of
// places writes that number's place points. ResponseCode 1 when saved (or nothing changed),
// 2 when cancelled.
void TeamScoringSetup(core::App& app);

// The place points (1st to 8th) written when MIS:NUMPLACES becomes `numPlaces` as the form
// stores it: 1 for four places, 2 for six, 3 (and any other value) for eight. The six-place
// points are those of a new tournament.
const std::array<int, 8>& PlacePointsPreset(kf::Byte numPlaces);

}  // namespace tourney
