// Whether the first round of the current weight class has begun: what decides whether its
// entries may still change (a reseed) or whether it must be restarted first.
#pragma once

#include "core/app/app.h"

namespace core {

enum class FirstRound { Waiting, Begun, Unreadable };

// Whether a first-round match of the weight class in the Weights buffer is wrestled or queued,
// through the top slot of each of matches 1 to half the bracket size. A slot or match that is
// not on file tells nothing; any other failed read is kept for the message (SaveFileError),
// with the label of its file in `failedFile`. The files are given back on return.
FirstRound FirstRoundState(App& app, const char*& failedFile);

}  // namespace core
