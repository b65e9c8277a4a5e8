// The one guard every roster change of a weight class passes (turning a wrestler into a bye,
// filling a bye), and the turning of a wrestler into a bye.
#pragma once

#include "core/app/app.h"

namespace entries {

// What the guard (and MakeWrestlerBye) answers.
enum RosterChangeVerdict : kf::Byte {
    ChangeRefused = 0,     // the roster stays as it was
    ChangeMustReseed = 1,  // the user agreed: the weight class must be seeded again
    ChangeFree = 2,        // no seeding is affected
};

// Refuses ("Must Restart") once the weight class has begun: the tournament is started or
// finished, or a bout of the class is wrestled or queued, whatever the tournament's status
// (a single-weight restart or a reseed asked for elsewhere lowers it while this class keeps
// its results); asks "Must Reseed" when the tournament is at status 2 or the weight class is
// seeded; lets anything else through. The caller has made the wrestler's weight class current
// in the Weights buffer and has the open tournament's record in the Misc buffer. Results is
// given back before any message; a match that cannot be read is reported (message 35) and
// refuses.
kf::Byte CheckWeightChangeAllowed(core::App& app);

// Turns the wrestler in the wrestlers buffer into a bye after the guard (clearTeam 1: the bye
// loses its team). On a verdict of 1 or 2 the record is rewritten in place, its weight class
// marked for reseeding when it was seeded and the tournament set to status 1 (file and
// buffer), all in one transaction, and ResponseCode is 1; on 0, or when a write failed (after
// its message, with nothing written), ResponseCode is 2 and the answer 0.
[[nodiscard]] kf::Byte MakeWrestlerBye(core::App& app, kf::Byte clearTeam);

}  // namespace entries
