// Setup > Seed Tourney: the weight classes with their seed state, the seed method, and the
// seeding of the highlighted weight class in the window of its method.
#pragma once

#include "core/app/app.h"

namespace brackets {

// The counts the window shows: weight classes in the file, and how many are not seeded,
// seeded and to be reseeded (WT:HASSEEDED 0, 1, 2; other values count nowhere).
struct SeedCounts {
    short weights = 0;
    short notSeeded = 0;
    short seeded = 0;
    short reseed = 0;
};

// The window "Select Weight ...". Refused ("Must Restart") before anything opens once the
// tournament is started or finished. The seed method chosen in it changes MIS:AUTOSEED in the
// Misc buffer only, so it holds until the tournament's record is read again. Leaves
// ResponseCode 2.
void SelectWeightToSeed(core::App& app);

// Recounts the three seed states over Weights (in file order), keeping the current weight
// class current. False after message 35 when the file cannot be read.
bool CountSeedStates(core::App& app, SeedCounts& counts);

// Whether the weight class in the Weights buffer may be seeded (again): not once the tournament
// is started, nor while a bout of the class is queued or wrestled, whatever the tournament's
// status or the class's seed state, until the class is restarted. A refusal shows "Must
// Restart" (a match that cannot be read, message 35) and returns false.
bool CheckWeightReseedAllowed(core::App& app);

// Seeds the weight class in the Weights buffer in the window of its method and recounts. The
// seed method in the Misc buffer is the one chosen before, even when the seeding read the
// tournament's record again.
void SeedSelectedWeight(core::App& app, SeedCounts& counts);

}  // namespace brackets
