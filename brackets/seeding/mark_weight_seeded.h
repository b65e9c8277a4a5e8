// The end of every seeding: the weight class is marked seeded, and the tournament becomes
// ready to enter results when it was the last one.
#pragma once

#include "core/app/app.h"

namespace brackets {

// Stores WT:HASSEEDED 1 for the weight class in the Weights buffer (the current record).
// When every weight class is then seeded, the tournament's Misc record is read from the file
// into its buffer and stored with MIS:STATUS 2. The weight class is read back as the current
// record. False after a message when a read or write failed (the caller rolls back).
bool MarkWeightSeeded(core::App& app);

}  // namespace brackets
