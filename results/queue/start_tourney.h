// Starting a seeded tournament: every match whose two wrestlers are known is queued, every
// match with a bye is completed and its wrestler moved on, and the tournament's status becomes
// "Entering Results".
#pragma once

#include "results/advancing/step_files.h"

namespace results {

// The open tournament's Misc record is in its buffer (OpenTourneyPointer finds it stored).
// Returns 1 when the tournament is started: the queue built and MIS:STATUS 3 stored and in the
// buffer. Returns 0 when the tournament is not seeded yet (a notice), when the director cancels
// the confirmation, or when a file fails: one transaction over Misc, Results and xRef then
// leaves them as they were, status 2 included, after a message.
kf::Byte StartTourney(core::App& app, const WriteProbe& probe = {});

}  // namespace results
